// How a program ends: its exit status, and the one place that reports a
// failure on standard error. On Windows a run on a console window of its
// own then waits for Enter (keep_open.hpp).
#pragma once

#include <string_view>

namespace console {

// The streams' own failures, in GBK: "输入错误：无法读取标准输入" and
// "输出错误：无法写入标准输出" (format/messages.hpp checks the bytes against
// the text).
inline constexpr std::string_view cannot_read_input =
    "\xca\xe4\xc8\xeb\xb4\xed\xce\xf3\xa3\xba\xce\xde\xb7\xa8\xb6\xc1\xc8\xa1\xb1\xea\xd7\xbc\xca"
    "\xe4\xc8\xeb";
inline constexpr std::string_view cannot_write_output =
    "\xca\xe4\xb3\xf6\xb4\xed\xce\xf3\xa3\xba\xce\xde\xb7\xa8\xd0\xb4\xc8\xeb\xb1\xea\xd7\xbc\xca"
    "\xe4\xb3\xf6";

// Leaves standard input where the program stopped reading it (see
// input.hpp) and flushes standard output. 0 if everything written reached
// it; otherwise the write error is reported and the status is 1.
[[nodiscard]] int finish();

// As finish, and reports message, the bytes of one line without its
// newline, on standard error; the status is 1.
[[nodiscard]] int fail(std::string_view message);

} // namespace console
