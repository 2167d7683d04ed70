// Rounding an exact binary value to a floating-point format, to nearest with
// ties to even: the one rounding step behind the extended arithmetic, its
// conversions to float and double, and the reading of real-number texts.
#pragma once

#include "console/number/wide.hpp"

#include <cstdint>

namespace console {

// A binary floating-point format with subnormals and infinities.
struct binary_format {
    int precision;    // significand bits, the leading one included
    int max_exponent; // of the leading bit of the largest finite value
    // The smallest normal value's leading bit is 2^(1 - max_exponent).

    constexpr int min_exponent() const { return 1 - max_exponent; }
    constexpr int infinity_exponent() const { return 2 * max_exponent + 1; } // biased

    friend bool operator==(const binary_format&, const binary_format&) = default;
};

inline constexpr binary_format binary32{24, 127};
inline constexpr binary_format binary64{53, 1023};
inline constexpr binary_format extended80{64, 16383};

// significand * 2^(exponent - 127), with bit 127 of significand set; or a
// zero, with significand zero. inexact says that the value is a little more
// than that: by less than one unit of significand's lowest bit.
struct unrounded {
    bool negative = false;
    int exponent = 0;
    wide::u128 significand;
    bool inexact = false;
};

// A value of a binary_format in its own fields. biased_exponent is 0 for a
// zero or a subnormal, infinity_exponent() for an infinity (significand 0),
// and otherwise exponent + max_exponent; significand holds precision bits,
// its leading bit set exactly for normal values.
struct rounded {
    bool negative = false;
    int biased_exponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const rounded&, const rounded&) = default;
};

// The value of the format nearest to value, ties to even; an infinity where
// the rounded value would exceed the largest finite one.
rounded round_to(const binary_format& format, const unrounded& value);

// The interchange encoding of a binary32 or binary64 value: the sign, the
// biased exponent, then the significand without its leading bit.
std::uint64_t interchange_bits(const binary_format& format, const rounded& value);

// A value of format, exactly, to be rounded again to a narrower format. An
// infinity becomes a finite value beyond every format's range.
unrounded exact_value(const binary_format& format, const rounded& value);

class extended;

// The extended value of a value rounded to extended80.
extended to_extended(const rounded& value);

// Normalizes significand * 2^(exponent - 127), which may have leading zero
// bits, to an unrounded value. Exponents are kept within +-2^20, which
// rounds the same in every format.
unrounded normalize(bool negative, long long exponent, wide::u128 significand, bool inexact);

} // namespace console
