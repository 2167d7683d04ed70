// The table of powers of five that the real-number conversion multiplies by,
// recomputed exactly with big integers: each entry and its binary exponent.
#include "console/number/big_integer.hpp"
#include "console/number/powers_of_five.hpp"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using big = console::big_integer<2048>;

const console::wide::u128& entry(int q)
{
    return console::powers_of_five[q - console::smallest_power_of_five];
}

// floor(q * log2(5)), as the conversion works it out.
long long floor_log2_of_power_of_five(int q)
{
    return (152170LL * q) >> 16;
}

TEST(PowersOfFive, AreTheLeading128BitsOfEachPositivePower)
{
    big power(console::wide::u128{0, 1});
    for (int q = 0; q <= console::largest_power_of_five; ++q) {
        bool dropped = false;
        EXPECT_EQ(power.leading_bits(dropped), entry(q)) << "5^" << q;
        // Exact, with nothing dropped, just as far as the conversion takes it to be.
        EXPECT_EQ(!dropped, q <= console::largest_exact_power_of_five) << "5^" << q;
        EXPECT_EQ(static_cast<long long>(power.bit_length()) - 1, floor_log2_of_power_of_five(q))
            << "5^" << q;
        power.multiply_add(5, 0);
    }
}

TEST(PowersOfFive, AreTheLeading128BitsOfEachReciprocal)
{
    big power(console::wide::u128{0, 1});
    for (int n = 1; n <= -console::smallest_power_of_five; ++n) {
        power.multiply_add(5, 0);
        // floor(2^k / 5^n) with 128 bits: 2^127 <= 2^k / 5^n < 2^128.
        const std::size_t k = 127 + power.bit_length();
        big quotient(console::wide::u128{0, 1});
        quotient.shift_left(k);
        for (int i = 0; i < n; ++i) {
            static_cast<void>(quotient.divide(5)); // floor(floor(x / a) / b) = floor(x / ab)
        }
        ASSERT_EQ(quotient.bit_length(), 128u) << "5^-" << n;
        bool dropped = true;
        EXPECT_EQ(quotient.leading_bits(dropped), entry(-n)) << "5^-" << n;
        // 5^-n = (T + d) * 2^-k, and the conversion takes k as 127 - floor(-n * log2(5)).
        EXPECT_EQ(-static_cast<long long>(k), floor_log2_of_power_of_five(-n) - 127) << "5^-" << n;
    }
}

} // namespace
