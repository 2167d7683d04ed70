// The one conversion of a real-number text to binary, for any format up to
// a 64-bit significand: correctly rounded, ties to even, for decimal and
// hexadecimal texts of any length; and the same value rounded a second time,
// to a narrower format.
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

// The same for the two roundings the readers make, which need far fewer.
//
// Where the rounded value changes, the text lies on a boundary b = M * 2^-k,
// M odd, whose decimal digits are those of M * 5^k: M * 5^k is odd, so none
// of them is a trailing zero. Two texts that agree on as many digits as the
// longest b of a rounding, and differ only after them, round alike.
//
// Rounded once to float, b is a midpoint between two floats. The lowest
// binade of 24-bit significands, from 2^-126 up, has the midpoints
// M * 2^-150 with M up to 2^25 - 1; those of the subnormals below, from
// 2^-150 up, have smaller M. So b has at most the 113 digits of
// (2^25 - 1) * 5^150.
inline constexpr std::size_t float_kept_digits = 113;

// Rounded to 64 bits and then to double, the value changes only where the
// 64-bit value moves onto or off a midpoint between two doubles, at the
// 64-bit midpoints m - 2^(e-64) and m + 2^(e-64) beside a midpoint m between
// doubles, 2^e <= m < 2^(e+1). The doubles' lowest midpoint is 2^-1075,
// between 0 and the smallest subnormal. Its upper neighbour
// (2^64 + 1) * 2^-1139 is a boundary: the 64-bit value at it ties to
// 2^-1075 and so to 0, and above it rounds to 2^-1075 + 2^-1138 and so to
// 2^-1074. Its lower neighbour (2^65 - 1) * 2^-1140 is none, as 0 lies on
// both sides. Every other boundary has a k of 1138 or less and an M below
// 2^65, so at most the 815 digits of (2^65 - 1) * 5^1138. The longest, with
// 816 digits, is (2^64 + 1) * 5^1139.
inline constexpr std::size_t double_kept_digits = 816;

rounded to_binary(const number_digits& number, const binary_format& format);

// The number rounded to first, then that value rounded to then, a format of
// fewer bits and no more range.
rounded to_binary(const number_digits& number, const binary_format& first,
                  const binary_format& then);

} // namespace console
