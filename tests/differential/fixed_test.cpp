// console::fixed against the C library's printf("%.*f"), which also prints
// the exact binary value rounded with ties to even. The one difference
// meant is the NaN: "nan" whatever its sign, where glibc writes "-nan" for
// a negative one.
#include "random_cases.hpp"

#include "console/number/fixed.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace differential {
namespace {

// 2^exponent * m for an integer m below 2^53: exact.
double scaled(std::uint64_t m, int exponent)
{
    return std::ldexp(static_cast<double>(m), exponent);
}

double random_double(random& r, int decimals)
{
    switch (r.below(10)) {
    case 0:
    case 1: { // a tie at the last decimal: an odd multiple of 2^-(decimals + 1)
        const int fraction_bits = decimals + 1;
        const std::uint64_t m = r.significand(53 - fraction_bits) | 1;
        return scaled(m, -fraction_bits);
    }
    case 2: { // few fraction bits: often exact, sometimes a tie
        const int fraction_bits = r.between(0, 24);
        return scaled(r.significand(53), -fraction_bits) / (r.coin() ? 1 : 1 << r.between(0, 20));
    }
    case 3: // large: every integer digit
        return scaled(r.significand(53), r.between(0, 1023 - 52));
    case 4: { // small, rounding to zero or to the first unit of the last decimal
        const double unit = std::pow(10.0, -decimals);
        return unit * (static_cast<double>(r.below(2001)) / 2000.0) * (r.coin() ? 1 : 0.5);
    }
    case 5: // subnormal, or any bits at all
        return std::bit_cast<double>(r.coin() ? r.bits() >> 12 : r.bits());
    case 6: { // next to a tie or a carry
        const double tie = scaled(r.significand(40) | 1, -(decimals + 1));
        const double carry = std::pow(10.0, r.between(0, 15)) - std::pow(10.0, -decimals) / 2;
        const double at = r.coin() ? tie : carry;
        return std::nextafter(at, r.coin() ? 0.0 : HUGE_VAL);
    }
    case 7: {
        const double specials[] = {0.0,       HUGE_VAL,  std::nan(""),
                                   0x1p-1074, 0x1p-1022, 1.7976931348623157e308};
        return specials[r.below(std::size(specials))];
    }
    default: // an ordinary value
        return scaled(r.significand(53), r.between(-80, 30));
    }
}

int random_decimals(random& r)
{
    constexpr int choices[] = {0, 0, 0, 2, 2, 2, 6, 6, 6, 1, 3, 4, 5};
    return choices[r.below(std::size(choices))];
}

TEST(Fixed, AgreesWithPrintf)
{
    run_cases("Fixed.AgreesWithPrintf", 1000000, [](random& r) -> std::string {
        const int decimals = random_decimals(r);
        double value = random_double(r, decimals);
        if (r.coin()) {
            value = -value;
        }
        char want[400];
        std::snprintf(want, sizeof want, "%.*f", decimals, value);
        const std::string got(console::fixed(value, decimals).view());
        if (std::isnan(value) ? got == "nan" : got == want) {
            return {};
        }
        return hex(std::bit_cast<std::uint64_t>(value), 16) + " with " + std::to_string(decimals) +
               " decimals\n  printf: " + shown(want) + "\n  fixed:  " + shown(got);
    });
}

} // namespace
} // namespace differential
