// scan_double against strtold on the same bytes, rounded to double: the
// text to the nearest 64-bit significand, then that to the nearest double.
#include "console/format/real_scan.hpp"
#include "real_rule.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::fuzz_stream in(data, size);
    const auto r = console::scan_double(in.get());
    fuzzing::check_real<double>(in, r, [](const char* text, char** end) {
        return static_cast<double>(std::strtold(text, end));
    });
    return 0;
}
