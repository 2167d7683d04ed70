// console::extended against the x87 unit. The first byte picks what to do,
// the next twenty are two 80-bit values: each operation of the class, and
// each conversion into it and out of it, bit for bit (NaNs only as NaNs).
// Bytes that are no value (an exponent with the significand's leading bit
// clear, or a zero exponent with it set) are made into one by fixing that
// bit.
#include "console/number/extended.hpp"
#include "fuzz_stream.hpp"
#include "tests/differential/x87.hpp"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using differential::bits_of;
using differential::to_extended;
using differential::x87_bits;

constexpr std::uint64_t leading_bit = std::uint64_t{1} << 63;

x87_bits value_at(const std::uint8_t* bytes)
{
    x87_bits v;
    std::memcpy(&v.significand, bytes, 8);
    std::memcpy(&v.sign_exponent, bytes + 8, 2);
    if ((v.sign_exponent & 0x7fff) == 0) {
        v.significand &= ~leading_bit;
    } else {
        v.significand |= leading_bit;
    }
    return v;
}

void require(bool agrees, const char* what, x87_bits a, x87_bits b, unsigned long long want,
             unsigned long long got)
{
    if (agrees) {
        return;
    }
    char details[200];
    std::snprintf(details, sizeof details,
                  "%s, a %04x:%016llx, b %04x:%016llx\nx87      %llx\nextended %llx", what,
                  a.sign_exponent, static_cast<unsigned long long>(a.significand), b.sign_exponent,
                  static_cast<unsigned long long>(b.significand), want, got);
    fuzzing::broken("the same bits as the x87 unit", "", details);
}

void require(x87_bits want, x87_bits got, const char* what, x87_bits a, x87_bits b)
{
    // The sign and exponent above the significand's bits, for the message.
    require(differential::agree(want, got), what, a, b,
            want.significand ^ (std::uint64_t{want.sign_exponent} << 48),
            got.significand ^ (std::uint64_t{got.sign_exponent} << 48));
}

template <class T, class Bits>
void require_same(T want, T got, const char* what, x87_bits a, x87_bits b)
{
    const bool agrees =
        std::isnan(want) ? std::isnan(got) : std::bit_cast<Bits>(want) == std::bit_cast<Bits>(got);
    require(agrees, what, a, b, std::bit_cast<Bits>(want), std::bit_cast<Bits>(got));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[21] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const x87_bits a = value_at(bytes + 1);
    const x87_bits b = value_at(bytes + 11);
    const long double x = differential::to_long_double(a);
    const long double y = differential::to_long_double(b);
    const console::extended p = to_extended(a);
    const console::extended q = to_extended(b);
    switch (bytes[0] % 8) {
    case 0:
        require(differential::bits_of(x + y), bits_of(p + q), "a + b", a, b);
        break;
    case 1:
        require(differential::bits_of(x - y), bits_of(p - q), "a - b", a, b);
        break;
    case 2:
        require(differential::bits_of(x * y), bits_of(p * q), "a * b", a, b);
        break;
    case 3:
        require_same<float, std::uint32_t>(static_cast<float>(x), static_cast<float>(p), "float(a)",
                                           a, b);
        break;
    case 4:
        require_same<double, std::uint64_t>(static_cast<double>(x), static_cast<double>(p),
                                            "double(a)", a, b);
        break;
    case 5: { // the float of a's first four bytes
        float f;
        std::memcpy(&f, bytes + 1, sizeof f);
        require(differential::bits_of(f), bits_of(console::extended(f)), "extended(float)", a, b);
        break;
    }
    case 6: { // the double of a's significand bytes
        double d;
        std::memcpy(&d, bytes + 1, sizeof d);
        require(differential::bits_of(d), bits_of(console::extended(d)), "extended(double)", a, b);
        break;
    }
    default: {
        int i;
        std::memcpy(&i, bytes + 1, sizeof i);
        require(differential::bits_of(i), bits_of(console::extended(i)), "extended(int)", a, b);
        break;
    }
    }
    return 0;
}
