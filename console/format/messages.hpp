// The failure messages that several programs share, one line each on
// standard error, and the failure of a run with a message of its own.
#pragma once

#include "console/format/gbk.hpp"
#include "console/stream/status.hpp"

namespace console {

inline constexpr gbk_text need_integer = u8"输入错误：需要一个整数";
inline constexpr gbk_text need_hex = u8"输入错误：需要一个十六进制数";
inline constexpr gbk_text need_real = u8"输入错误：需要一个实数";

static_assert(gbk_text(u8"输入错误：无法读取标准输入").view() == cannot_read_input);
static_assert(gbk_text(u8"输出错误：无法写入标准输出").view() == cannot_write_output);

// Reports message on standard error and finishes with status 1.
[[nodiscard]] inline int fail(gbk_text message)
{
    return fail(message.view());
}

} // namespace console
