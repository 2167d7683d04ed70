// 32-bit integer arithmetic that wraps around modulo 2^32.
//
// The programs' sums and products of `int` values are defined to wrap. Signed
// overflow is undefined in C++, so the arithmetic is done on the unsigned bits
// and read back as a two's-complement `int` at the end.
#pragma once

#include <cstdint>

namespace console {

class wrapping {
public:
    constexpr wrapping(int value) : bits_(static_cast<std::uint32_t>(value)) {} // NOLINT

    // Modulo 2^32 into the int range; well defined since C++20.
    constexpr int value() const { return static_cast<int>(bits_); }

    friend constexpr wrapping operator+(wrapping a, wrapping b)
    {
        return from_bits(a.bits_ + b.bits_);
    }
    friend constexpr wrapping operator-(wrapping a, wrapping b)
    {
        return from_bits(a.bits_ - b.bits_);
    }
    friend constexpr wrapping operator*(wrapping a, wrapping b)
    {
        return from_bits(a.bits_ * b.bits_);
    }

private:
    static constexpr wrapping from_bits(std::uint32_t bits)
    {
        wrapping w(0);
        w.bits_ = bits;
        return w;
    }

    std::uint32_t bits_;
};

constexpr wrapping wrap(int value)
{
    return wrapping(value);
}

} // namespace console
