// An x87 long double's value bits, its first ten bytes: the significand,
// then the sign and the 15-bit exponent.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace fuzzing {

static_assert(std::numeric_limits<long double>::digits == 64, "x87 long double only");

struct x87_bits {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;

    bool is_nan() const { return (sign_exponent & 0x7fff) == 0x7fff && (significand << 1) != 0; }

    // The same bits, or NaNs both.
    bool agrees(const x87_bits& other) const
    {
        return is_nan() ? other.is_nan()
                        : sign_exponent == other.sign_exponent && significand == other.significand;
    }
};

inline long double to_long_double(x87_bits bits)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    std::memcpy(bytes + 8, &bits.sign_exponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline x87_bits bits_of(long double value)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    x87_bits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.sign_exponent, bytes + 8, 2);
    return bits;
}

} // namespace fuzzing
