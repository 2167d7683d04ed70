// Extended precision: a 64-bit significand and a 15-bit exponent, rounding
// to nearest with ties to even, with subnormals, infinities and NaN.
// Real-valued expressions are evaluated in it operation by operation and
// rounded once when stored in a float or double:
//
//     b = static_cast<float>(console::extended(a) * 3.14159 * a);
//
// An int, float or double converts to it exactly. Each +, - and * is the
// exact result rounded once; an infinity minus an infinity, and an infinity
// times zero, is a NaN. The arithmetic is the program's own, in integers,
// so it gives the same bits on every platform and compiler.
#pragma once

#include <cstdint>

namespace console {

class extended {
public:
    extended(int value);
    extended(float value);
    extended(double value);

    // The nearest float or double, ties to even: subnormal where it is that
    // small, an infinity where it is larger than the largest finite one.
    explicit operator float() const;
    explicit operator double() const;

    friend extended operator+(extended a, extended b);
    friend extended operator-(extended a, extended b);
    friend extended operator*(extended a, extended b);

    // The value in the x87 layout: the sign and a 15-bit biased exponent,
    // then the significand with its leading bit explicit. Only the encodings
    // of zeros, subnormals, normal values, infinities and NaNs are values.
    static extended from_bits(std::uint16_t sign_exponent, std::uint64_t significand);
    std::uint16_t sign_exponent() const { return sign_exponent_; }
    std::uint64_t significand() const { return significand_; }

private:
    extended(std::uint16_t sign_exponent, std::uint64_t significand)
        : sign_exponent_(sign_exponent), significand_(significand)
    {
    }

    std::uint16_t sign_exponent_;
    std::uint64_t significand_;
};

} // namespace console
