// How a program ends: its exit status, and the one place that reports a
// failure on standard error.
#pragma once

#include "console/format/gbk.hpp"

namespace console {

// Flushes standard output. 0 if everything written reached it; otherwise the
// write error is reported and the status is 1.
[[nodiscard]] int finish();

// Reports message, one line, on standard error, then finishes with status 1.
[[nodiscard]] int fail(gbk_text message);

} // namespace console
