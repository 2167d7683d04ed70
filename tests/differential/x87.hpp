// The hardware's extended precision, as the x87 unit keeps it in memory: a
// long double's first ten bytes, the significand then the sign and exponent.
#pragma once

#include "console/number/extended.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace differential {

static_assert(std::numeric_limits<long double>::digits == 64, "x87 long double only");

struct x87_bits {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;

    bool is_nan() const { return (sign_exponent & 0x7fff) == 0x7fff && (significand << 1) != 0; }
    friend bool operator==(const x87_bits&, const x87_bits&) = default;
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

inline x87_bits bits_of(console::extended value)
{
    return {value.sign_exponent(), value.significand()};
}

inline console::extended to_extended(x87_bits bits)
{
    return console::extended::from_bits(bits.sign_exponent, bits.significand);
}

// The same bits, or NaNs both.
inline bool agree(x87_bits a, x87_bits b)
{
    return a.is_nan() ? b.is_nan() : a == b;
}

inline std::string show(x87_bits bits)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04x:%016llx", bits.sign_exponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

} // namespace differential
