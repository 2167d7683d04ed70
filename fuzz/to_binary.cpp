// to_binary against the C library on the same number, at binary64 against
// strtod and at extended80 against strtold's bits. The first byte's low
// bits say negative and hexadecimal, the next two are the exponent, each
// byte after them one digit. The digits go to to_binary as a reader hands
// them over, and to strto* as the text "[-]digits e exponent" (or
// "[-]0x digits p exponent").
#include "console/extended.hpp"
#include "console/rounding.hpp"
#include "console/text_to_binary.hpp"
#include "real_rule.hpp"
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
    const int scale = hex ? 4 : 1;

    std::string text = negative ? "-" : "";
    text += hex ? "0x" : "";
    std::vector<std::uint8_t> digits;
    for (std::size_t i = 3; i < size; ++i) {
        const int digit = data[i] % base;
        text += "0123456789abcdef"[digit];
        if (!digits.empty() || digit != 0) {
            digits.push_back(static_cast<std::uint8_t>(digit));
        }
    }
    if (size == 3) {
        text += '0';
    }
    text += hex ? 'p' : 'e';
    text += std::to_string(written_exponent);

    long long exponent = written_exponent;
    bool inexact = false;
    if (digits.size() > console::kept_digits) {
        for (std::size_t i = console::kept_digits; i < digits.size(); ++i) {
            inexact = inexact || digits[i] != 0;
        }
        exponent += scale * static_cast<long long>(digits.size() - console::kept_digits);
        digits.resize(console::kept_digits);
    }
    while (!digits.empty() && digits.back() == 0) {
        digits.pop_back();
        exponent += scale;
    }
    const console::number_digits number{negative,      hex,      digits.data(),
                                        digits.size(), exponent, inexact};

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
