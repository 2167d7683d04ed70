// to_binary against the C library on the same number, at binary64 against
// strtod and at extended80 against strtold's bits. The first byte's low
// bits say negative and hexadecimal, the next two are the exponent, each
// byte after them one digit. The digits go to to_binary as a reader hands
// them over, and to strto* as the text "[-]digits e exponent" (or
// "[-]0x digits p exponent").
#include "console/number/extended.hpp"
#include "console/number/rounding.hpp"
#include "console/number/text_to_binary.hpp"
#include "real_rule.hpp"
#include "tests/differential/numeral.hpp"
#include "tests/differential/x87.hpp"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    const bool negative = (data[0] & 1) != 0;
    const bool hex = (data[0] & 2) != 0;
    std::int16_t written_exponent;
    std::memcpy(&written_exponent, data + 1, sizeof written_exponent);
    const int base = hex ? 16 : 10;

    differential::numeral n{negative, hex, "", written_exponent};
    for (std::size_t i = 3; i < size; ++i) {
        n.digits += "0123456789abcdef"[data[i] % base];
    }
    const std::string text = std::string(negative ? "-" : "") + (hex ? "0x" : "") +
                             (n.digits.empty() ? "0" : n.digits) + (hex ? 'p' : 'e') +
                             std::to_string(written_exponent);
    std::vector<std::uint8_t> digits;
    const console::number_digits number = differential::digits_of(n, digits);

    char details[200];
    const double want = std::strtod(text.c_str(), nullptr);
    const auto got = std::bit_cast<double>(console::interchange_bits(
        console::binary64, console::to_binary(number, console::binary64)));
    std::snprintf(details, sizeof details, "binary64: strtod %a, to_binary %a", want, got);
    FUZZ_REQUIRE(std::memcmp(&want, &got, sizeof want) == 0 ||
                     fuzzing::c_library_slip(text.c_str(), want, got),
                 text.c_str(), details);

    const long double want_extended = std::strtold(text.c_str(), nullptr);
    const differential::x87_bits w = differential::bits_of(want_extended);
    const console::extended e =
        console::to_extended(console::to_binary(number, console::extended80));
    std::snprintf(details, sizeof details,
                  "extended80: strtold %04x:%016llx, to_binary %04x:%016llx", w.sign_exponent,
                  static_cast<unsigned long long>(w.significand), e.sign_exponent(),
                  static_cast<unsigned long long>(e.significand()));
    const differential::x87_bits g{e.sign_exponent(), e.significand()};
    FUZZ_REQUIRE(
        differential::agree(w, g) ||
            fuzzing::c_library_slip(text.c_str(), want_extended, differential::to_long_double(g)),
        text.c_str(), details);
    return 0;
}
