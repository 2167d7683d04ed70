// scan_decimal against strtoll on the same bytes, its result clamped to the
// 32-bit range: the same value, and the stream left after the same bytes.
#include "console/format/integer_scan.hpp"
#include "fuzz_stream.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::fuzz_stream in(data, size);
    const auto r = console::scan_decimal(in.get());
    const std::size_t taken = in.taken();

    const char* text = in.text();
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    const auto accepted = static_cast<std::size_t>(end - text);
    const std::string details = "read " + std::string(r.ok ? "ok" : "failed") + " value " +
                                std::to_string(r.value) + " taken " + std::to_string(taken) +
                                "; strtoll " + std::to_string(value) + " accepted " +
                                std::to_string(accepted);
    if (accepted == 0) {
        // No number: white space and a sign stay taken.
        std::size_t skipped = fuzzing::leading_space(text);
        if (text[skipped] == '+' || text[skipped] == '-') {
            ++skipped;
        }
        FUZZ_REQUIRE(!r.ok, text, details.c_str());
        FUZZ_REQUIRE(taken == skipped, text, details.c_str());
        return 0;
    }
    const long long clamped = std::clamp(value, -2147483648LL, 2147483647LL);
    FUZZ_REQUIRE(r.ok, text, details.c_str());
    FUZZ_REQUIRE(r.value == clamped, text, details.c_str());
    FUZZ_REQUIRE(taken == accepted, text, details.c_str());
    return 0;
}
