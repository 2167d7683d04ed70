// What a person reads when a run differs from what was expected: the input
// as typed, standard output and standard error as text, the first byte that
// differs, the exit status, and the same bytes in hexadecimal.
#pragma once

#include "support/process.hpp"

#include <string>

namespace testing_support {

struct expected_run {
    std::string input;
    std::string out;
    std::string err;
    int status = 0;
    std::string setting = {}; // how the streams were set up, if not as usual
};

// Empty when the run gave exactly what was expected, otherwise the report,
// which begins with title.
std::string differences(const std::string& title, const launch& how, const expected_run& want,
                        const outcome& got);

} // namespace testing_support
