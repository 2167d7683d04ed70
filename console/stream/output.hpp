// Standard output and standard error, written by the layer itself rather
// than through the C library's streams: a write that would block waits until
// the stream takes bytes again, an interrupted one goes on, and nothing
// written is lost or reported as written when it was not.
#pragma once

#include <string_view>

namespace console {

enum class stream { out, err };

// Standard output is buffered until flush_output or a full buffer; standard
// error is written at once.
void write_bytes(stream to, std::string_view bytes);

// Writes out what standard output holds. False if any write to standard
// output has failed; what came after a failed write is dropped.
[[nodiscard]] bool flush_output();

// As flush_output, once the run has written everything: a console is also
// given what it was holding back, the first byte of a character whose
// second never came.
[[nodiscard]] bool finish_output();

} // namespace console
