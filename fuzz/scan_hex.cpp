// scan_hex against strtoull in base 16 on the same bytes, with the 32-bit
// rules: a magnitude above 32 bits is all bits set whatever the sign, and
// otherwise a minus sign negates modulo 2^32. strtoull stops at the x of a
// "0x" that no hex digit follows; the reader takes that x as well.
#include "console/format/integer_scan.hpp"
#include "fuzz_stream.hpp"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::fuzz_stream in(data, size);
    const auto r = console::scan_hex(in.get());
    const std::size_t taken = in.taken();

    const char* text = in.text();
    std::size_t start = fuzzing::leading_space(text);
    const bool negative = text[start] == '-';
    if (text[start] == '+' || text[start] == '-') {
        ++start;
    }
    std::string details = "read " + std::string(r.ok ? "ok" : "failed") + " value " +
                          std::to_string(r.value) + " taken " + std::to_string(taken);
    // Without this test strtoull would skip white space or take a sign here.
    if (std::isxdigit(static_cast<unsigned char>(text[start])) == 0) {
        FUZZ_REQUIRE(!r.ok, text, details.c_str());
        FUZZ_REQUIRE(taken == start, text, details.c_str());
        return 0;
    }
    char* end = nullptr;
    const unsigned long long magnitude = std::strtoull(text + start, &end, 16);
    auto accepted = static_cast<std::size_t>(end - text);
    if (text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X') &&
        accepted == start + 1) {
        ++accepted;
    }
    std::uint32_t want = 0xffffffffu;
    if (magnitude <= 0xffffffffu) {
        const auto bits = static_cast<std::uint32_t>(magnitude);
        want = negative ? 0u - bits : bits;
    }
    details += "; strtoull " + std::to_string(magnitude) + " accepted " + std::to_string(accepted);
    FUZZ_REQUIRE(r.ok, text, details.c_str());
    FUZZ_REQUIRE(r.value == want, text, details.c_str());
    FUZZ_REQUIRE(taken == accepted, text, details.c_str());
    return 0;
}
