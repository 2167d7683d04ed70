// console::extended against the x87 unit: each operation and conversion on
// the same operands, compared bit for bit (NaNs only as NaNs). The operands
// lean toward what is hard to get right: ties, cancellation, exponents far
// apart, subnormal results and the edges of overflow.
#include "random_cases.hpp"
#include "x87.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace differential {
namespace {

constexpr int bias = 16383;
constexpr int max_biased = 0x7ffe;
constexpr std::uint64_t leading_bit = std::uint64_t{1} << 63;

// A finite value from its unbiased exponent (of the leading bit) and a
// significand with its leading bit set; below the normal range it becomes a
// subnormal (or zero), above it the largest exponent.
x87_bits finite(bool negative, int exponent, std::uint64_t significand)
{
    const std::uint16_t sign = negative ? 0x8000 : 0;
    int biased = exponent + bias;
    if (biased > max_biased) {
        biased = max_biased;
    }
    if (biased < 1) {
        const int shift = 1 - biased;
        return {sign, shift >= 64 ? 0 : significand >> shift};
    }
    return {static_cast<std::uint16_t>(sign | biased), significand};
}

int exponent_of(x87_bits x)
{
    return (x.sign_exponent & 0x7fff) - bias;
}

std::uint64_t random_significand(random& r)
{
    switch (r.below(6)) {
    case 0:
        return r.bits() | leading_bit;
    case 1: // few bits, so that products and sums are often exact or ties
        return r.significand(r.between(1, 40));
    case 2:
        return ~std::uint64_t{0};
    case 3:
        return leading_bit | r.below(4);
    default:
        return r.significand(64);
    }
}

// The significand with its leading bit at bit 63.
std::uint64_t topped(std::uint64_t significand)
{
    return significand << std::countl_zero(significand);
}

x87_bits special(random& r)
{
    const std::uint16_t sign = r.coin() ? 0x8000 : 0;
    switch (r.below(4)) {
    case 0:
        return {sign, 0};
    case 1:
        return {static_cast<std::uint16_t>(sign | 0x7fff), leading_bit};
    case 2: // a quiet NaN
        return {static_cast<std::uint16_t>(sign | 0x7fff),
                leading_bit | (r.bits() >> 1) | (1ull << 62)};
    default: // a signalling one
        return {static_cast<std::uint16_t>(sign | 0x7fff), leading_bit | ((r.bits() >> 2) | 1)};
    }
}

x87_bits random_extended(random& r)
{
    const bool negative = r.coin();
    const std::uint64_t significand = topped(random_significand(r));
    switch (r.below(20)) {
    case 0:
        return special(r);
    case 1:
    case 2: // subnormal
        return finite(negative, -bias - r.between(0, 64), significand);
    case 3:
    case 4:
    case 5:
        return finite(negative, r.between(1, max_biased) - bias, significand);
    case 6:
    case 7: // near overflow
        return finite(negative, max_biased - bias - r.between(0, 70), significand);
    case 8:
    case 9: // near the smallest normal value
        return finite(negative, 1 - bias + r.between(0, 70), significand);
    default:
        return finite(negative, r.between(-80, 80), significand);
    }
}

// A second operand that meets the first where rounding is hard.
x87_bits partner(random& r, x87_bits a)
{
    const bool negative = r.coin();
    if ((a.sign_exponent & 0x7fff) == 0x7fff || a.significand == 0 || r.chance(20)) {
        return random_extended(r);
    }
    const int e = exponent_of(a) -
                  ((a.sign_exponent & 0x7fff) == 0 ? std::countl_zero(a.significand) - 1 : 0);
    const std::uint64_t significand = topped(random_significand(r));
    switch (r.below(6)) {
    case 0: { // close to a: cancellation in a - b, or in a + b of opposite signs
        std::uint64_t near = topped(a.significand);
        const int low = r.between(1, 64);
        const std::uint64_t mask = low == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << low) - 1;
        near = (near & ~mask) | (r.bits() & mask) | leading_bit;
        return finite(negative, e + r.between(-1, 1), near);
    }
    case 1: // exponents apart by about the significand's width
        return finite(negative, e - r.between(60, 68), significand);
    case 2: // a power of two or three at the rounding place: ties
        return finite(negative, e - r.between(62, 66),
                      r.coin() ? leading_bit : leading_bit | (leading_bit >> 1));
    case 3: // far apart
        return finite(negative, e - r.between(-200, 200), significand);
    case 4: { // a product near the bottom or the top of the range
        const int target =
            r.coin() ? 1 - bias - r.between(-4, 66) : max_biased - bias + r.between(-3, 1);
        return finite(negative, target - e, significand);
    }
    default:
        return finite(negative, e + r.between(-3, 3), significand);
    }
}

std::string check_operation(char op, x87_bits a, x87_bits b)
{
    const long double x = to_long_double(a);
    const long double y = to_long_double(b);
    const long double hardware = op == '+' ? x + y : op == '-' ? x - y : x * y;
    const console::extended p = to_extended(a);
    const console::extended q = to_extended(b);
    const console::extended own = op == '+' ? p + q : op == '-' ? p - q : p * q;
    const x87_bits want = bits_of(hardware);
    const x87_bits got = bits_of(own);
    if (agree(want, got)) {
        return {};
    }
    return show(a) + ' ' + op + ' ' + show(b) + "\n  x87:      " + show(want) +
           "\n  extended: " + show(got);
}

TEST(Extended, ArithmeticAgreesWithX87)
{
    run_cases("Extended.ArithmeticAgreesWithX87", 3000000, [](random& r) {
        const x87_bits a = random_extended(r);
        const x87_bits b = partner(r, a);
        // Both orders, so that either operand is the larger.
        for (const char op : {'+', '-', '*'}) {
            std::string failure = check_operation(op, a, b);
            if (failure.empty()) {
                failure = check_operation(op, b, a);
            }
            if (!failure.empty()) {
                return failure;
            }
        }
        return std::string();
    });
}

// An extended value next to a rounding decision of a format of precision
// bits whose normal values start at 2^min_exponent and end below
// 2^(max_exponent + 1): at a tie, just beside one, or anywhere.
x87_bits near_rounding(random& r, int precision, int min_exponent, int max_exponent)
{
    int e = 0;
    switch (r.below(5)) {
    case 0: // subnormal in the format, or just below that
        e = min_exponent - r.between(-2, precision + 2);
        break;
    case 1: // at the top
        e = max_exponent + r.between(-2, 1);
        break;
    case 2:
        e = r.between(1, max_biased) - bias;
        break;
    default:
        e = r.between(-70, 70);
        break;
    }
    // The bits kept where e is the leading bit's exponent.
    const int kept = e >= min_exponent ? precision : precision - (min_exponent - e);
    std::uint64_t significand = r.bits() | leading_bit;
    if (kept >= 0) {
        // Bit 63 - kept is the half bit; below it, rest bits.
        const int rest = 63 - kept;
        const std::uint64_t half = std::uint64_t{1} << rest;
        const std::uint64_t below = half - 1;
        const std::uint64_t head = significand & ~(half | below);
        switch (r.below(5)) {
        case 0: // the tie
            significand = head | half;
            break;
        case 1: // just above it
            significand = head | half | (rest > 0 ? 1 : 0);
            break;
        case 2: // just below it
            significand = head | below;
            break;
        case 3: // just below the next value
            significand = head | half | below;
            break;
        default:
            break;
        }
        significand |= leading_bit;
    }
    return finite(r.coin(), e, significand);
}

template <class T>
T from_bits(std::uint64_t bits)
{
    if constexpr (sizeof(T) == 4) {
        return std::bit_cast<T>(static_cast<std::uint32_t>(bits));
    } else {
        return std::bit_cast<T>(bits);
    }
}

// Random float or double bits: all kinds, subnormals and the ends of the range often.
template <class T>
T random_interchange(random& r)
{
    constexpr int width = sizeof(T) * 8;
    constexpr int fraction_bits = std::numeric_limits<T>::digits - 1;
    constexpr std::uint64_t top = (std::uint64_t{1} << (width - fraction_bits - 1)) - 1;
    std::uint64_t exponent = 0;
    switch (r.below(4)) {
    case 0:
        exponent = r.coin() ? 0 : top; // subnormal or zero; infinity or NaN
        break;
    case 1:
        exponent = r.coin() ? 1 + r.below(2) : top - 1 - r.below(2);
        break;
    default:
        exponent = r.below(top + 1);
        break;
    }
    const std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1;
    const std::uint64_t fraction =
        r.coin() ? r.bits() & fraction_mask : r.significand(fraction_bits) & fraction_mask;
    const std::uint64_t sign = r.coin() ? std::uint64_t{1} << (width - 1) : 0;
    return from_bits<T>(sign | exponent << fraction_bits | (r.chance(10) ? 0 : fraction));
}

int random_int(random& r)
{
    switch (r.below(4)) {
    case 0:
        return r.coin() ? INT_MIN : INT_MAX - static_cast<int>(r.below(3));
    case 1:
        return static_cast<int>(r.below(201)) - 100;
    default: {
        const auto magnitude = static_cast<std::uint32_t>(r.significand(32) >> r.below(32));
        return static_cast<int>(r.coin() ? magnitude : 0 - magnitude); // modulo 2^32
    }
    }
}

template <class T>
std::string show_value(T value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

TEST(Extended, ConversionsAgreeWithX87)
{
    run_cases("Extended.ConversionsAgreeWithX87", 1500000, [](random& r) -> std::string {
        const x87_bits x = r.chance(10) ? random_extended(r)
                           : r.coin()   ? near_rounding(r, 24, -126, 127)
                                        : near_rounding(r, 53, -1022, 1023);
        const long double hardware = to_long_double(x);
        const console::extended own = to_extended(x);
        const auto want_float = std::bit_cast<std::uint32_t>(static_cast<float>(hardware));
        const auto got_float = std::bit_cast<std::uint32_t>(static_cast<float>(own));
        if (want_float != got_float &&
            !(std::isnan(static_cast<float>(hardware)) && std::isnan(static_cast<float>(own)))) {
            return "to float: " + show(x) + "\n  x87:      " + hex(want_float, 8) +
                   "\n  extended: " + hex(got_float, 8);
        }
        const auto want_double = std::bit_cast<std::uint64_t>(static_cast<double>(hardware));
        const auto got_double = std::bit_cast<std::uint64_t>(static_cast<double>(own));
        if (want_double != got_double &&
            !(std::isnan(static_cast<double>(hardware)) && std::isnan(static_cast<double>(own)))) {
            return "to double: " + show(x) + "\n  x87:      " + hex(want_double, 16) +
                   "\n  extended: " + hex(got_double, 16);
        }

        const int i = random_int(r);
        if (!agree(bits_of(static_cast<long double>(i)), bits_of(console::extended(i)))) {
            return "from int " + std::to_string(i) +
                   "\n  x87:      " + show(bits_of(static_cast<long double>(i))) +
                   "\n  extended: " + show(bits_of(console::extended(i)));
        }
        const float f = random_interchange<float>(r);
        if (!agree(bits_of(static_cast<long double>(f)), bits_of(console::extended(f)))) {
            return "from float " + hex(std::bit_cast<std::uint32_t>(f), 8) +
                   "\n  x87:      " + show(bits_of(static_cast<long double>(f))) +
                   "\n  extended: " + show(bits_of(console::extended(f)));
        }
        const double d = random_interchange<double>(r);
        if (!agree(bits_of(static_cast<long double>(d)), bits_of(console::extended(d)))) {
            return "from double " + hex(std::bit_cast<std::uint64_t>(d), 16) +
                   "\n  x87:      " + show(bits_of(static_cast<long double>(d))) +
                   "\n  extended: " + show(bits_of(console::extended(d)));
        }
        return {};
    });
}

} // namespace
} // namespace differential
