// Exact decimal and hexadecimal expansions of binary values, worked out
// here in plain base-10^9 arithmetic, apart from the code under test.
#pragma once

#include "console/number/text_to_binary.hpp"

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

namespace differential {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 u128;
#else
// Where the compiler has no 128-bit integer (32-bit targets): the operations
// the expansions here use, on two 64-bit halves, worked out bit by bit.
class u128 {
public:
    constexpr u128(std::uint64_t value = 0) : lo_(value) {}

    template <std::integral T>
    explicit operator T() const
    {
        return static_cast<T>(lo_);
    }

    friend bool operator==(const u128&, const u128&) = default;
    friend bool operator<(const u128& a, const u128& b)
    {
        return a.hi_ < b.hi_ || (a.hi_ == b.hi_ && a.lo_ < b.lo_);
    }

    friend u128 operator+(u128 a, u128 b)
    {
        const std::uint64_t lo = a.lo_ + b.lo_;
        return {a.hi_ + b.hi_ + (lo < a.lo_ ? 1u : 0u), lo};
    }
    friend u128 operator-(u128 a, u128 b)
    {
        return {a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1u : 0u), a.lo_ - b.lo_};
    }
    friend u128 operator*(u128 a, u128 b)
    {
        u128 product;
        for (int bit = 0; bit < 128; ++bit) {
            if (((b >> bit) & 1) != 0) {
                product = product + (a << bit);
            }
        }
        return product;
    }
    friend u128 operator/(u128 a, u128 b) { return divide(a, b, false); }
    friend u128 operator%(u128 a, u128 b) { return divide(a, b, true); }
    friend u128 operator|(u128 a, u128 b) { return {a.hi_ | b.hi_, a.lo_ | b.lo_}; }
    friend u128 operator&(u128 a, u128 b) { return {a.hi_ & b.hi_, a.lo_ & b.lo_}; }
    friend u128 operator<<(u128 a, int n)
    {
        if (n >= 64) {
            return {a.lo_ << (n - 64), 0};
        }
        return n == 0 ? a : u128{a.hi_ << n | a.lo_ >> (64 - n), a.lo_ << n};
    }
    friend u128 operator>>(u128 a, int n)
    {
        if (n >= 64) {
            return {0, a.hi_ >> (n - 64)};
        }
        return n == 0 ? a : u128{a.hi_ >> n, a.lo_ >> n | a.hi_ << (64 - n)};
    }

    u128& operator/=(u128 b) { return *this = *this / b; }
    u128& operator<<=(int n) { return *this = *this << n; }
    u128& operator>>=(int n) { return *this = *this >> n; }
    u128& operator++() { return *this = *this + 1; }

private:
    constexpr u128(std::uint64_t hi, std::uint64_t lo) : hi_(hi), lo_(lo) {}

    // Long division, a bit at a time; b > 0.
    static u128 divide(u128 a, u128 b, bool remainder)
    {
        u128 quotient, rest;
        for (int bit = 127; bit >= 0; --bit) {
            rest = rest << 1 | ((a >> bit) & 1);
            if (!(rest < b)) {
                rest = rest - b;
                quotient = quotient | (u128{1} << bit);
            }
        }
        return remainder ? rest : quotient;
    }

    std::uint64_t hi_ = 0;
    std::uint64_t lo_ = 0;
};
#endif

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
