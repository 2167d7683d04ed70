// The one conversion of a real-number text to binary, for any format up to
// a 64-bit significand: correctly rounded, ties to even, for decimal and
// hexadecimal texts of any length.
#pragma once

#include "console/number/rounding.hpp"

#include <cstddef>
#include <cstdint>

namespace console {

// A number's significant digits, as a reader gathers them from its text:
// value = D * 10^exponent for a decimal text, D * 2^exponent for a
// hexadecimal one, where D is the integer the digits spell in base 10 or 16.
struct number_digits {
    bool negative = false;
    bool hex = false;
    const std::uint8_t* digits = nullptr; // digit values, none of them leading or trailing zeros
    std::size_t count = 0;                // 0 for a zero
    long long exponent = 0;
    bool inexact = false; // nonzero digits followed those kept
};

// A reader may drop the digits after this many and keep only whether any of
// them was nonzero. No midpoint between two neighbouring values of any
// format up to a 64-bit significand and a 15-bit exponent, subnormals
// included, has more significant decimal digits (11515), so what lies beyond
// them can only break a tie, never move the value past a midpoint.
inline constexpr std::size_t kept_digits = 11520;

rounded to_binary(const number_digits& number, const binary_format& format);

} // namespace console
