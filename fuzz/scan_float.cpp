// scan_float against strtof on the same bytes.
#include "console/format/real_scan.hpp"
#include "real_rule.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::fuzz_stream in(data, size);
    const auto r = console::scan_float(in.get());
    // T is written out because the lambda converts to check_real's function pointer, but T cannot
    // be deduced through that conversion.
    fuzzing::check_real<float>(in, r,
                               [](const char* text, char** end) { return std::strtof(text, end); });
    return 0;
}
