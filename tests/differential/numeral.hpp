// Exact decimal and hexadecimal expansions of binary values, worked out
// here in plain base-10^9 arithmetic, apart from the code under test.
#pragma once

#include "console/text_to_binary.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace differential {

__extension__ typedef unsigned __int128 u128;

// value = digits * 10^power, or * 2^power for hexadecimal digits. The
// digits are '0' to '9' (or 'a' to 'f'); they may have leading and trailing
// zeros, which change nothing.
struct numeral {
    bool negative = false;
    bool hex = false;
    std::string digits;
    long long power = 0;
};

// The numeral's digits as a reader hands them to to_binary: no leading or
// trailing zeros, at most kept_digits of them, and whether any nonzero
// digit was left out. values holds the digits the result points to.
console::number_digits digits_of(const numeral& n, std::vector<std::uint8_t>& values);

// n * 2^exponent exactly, for n > 0: a decimal numeral without trailing zeros.
numeral exact_decimal(u128 n, int exponent);

// n * 2^exponent as hexadecimal digits.
numeral exact_hex(u128 n, int exponent);

// The numeral's value less one unit of its last digit, for a nonzero value.
void decrement(numeral& n);

// A value rounded to a binary format, to nearest with ties to even: the
// significand with its leading bit (clear for a subnormal), and the biased
// exponent; an infinity has 2 * max_exponent + 1 and a zero significand.
struct binary_value {
    bool negative = false;
    int biased_exponent = 0;
    std::uint64_t significand = 0;
};

// A hexadecimal numeral rounded exactly to the format of precision bits
// whose normal values run from 2^(1 - max_exponent) to below
// 2^(max_exponent + 1).
binary_value round_hex(const numeral& n, int precision, int max_exponent);

} // namespace differential
