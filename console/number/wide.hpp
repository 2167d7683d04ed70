// Unsigned 128-bit integers, as much of them as the real-number conversions
// and the extended arithmetic need.
//
// Everything is plain C++ on 64-bit halves. Where the compiler has a 128-bit
// integer type, the 64 x 64-bit product uses it instead; building with
// CONSOLE_PORTABLE_ARITHMETIC defined keeps to the plain code everywhere.
#pragma once

#include <bit>
#include <cstdint>

#if !defined(CONSOLE_PORTABLE_ARITHMETIC) && defined(__SIZEOF_INT128__)
#define CONSOLE_NATIVE_128 1
#else
#define CONSOLE_NATIVE_128 0
#endif

namespace console::wide {

struct u128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend bool operator==(const u128&, const u128&) = default;
    friend u128 operator|(u128 a, u128 b) { return {a.hi | b.hi, a.lo | b.lo}; }
};

inline bool is_zero(u128 a)
{
    return (a.hi | a.lo) == 0;
}

inline bool less(u128 a, u128 b)
{
    return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
}

inline u128 add(u128 a, u128 b)
{
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}

// a - b, for b <= a.
inline u128 subtract(u128 a, u128 b)
{
    return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
}

inline int countl_zero(u128 a)
{
    return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

// a << n and a >> n for any n >= 0; bits shifted out are lost.
inline u128 shift_left(u128 a, int n)
{
    if (n >= 128) {
        return {};
    }
    if (n >= 64) {
        return {a.lo << (n - 64), 0};
    }
    if (n == 0) {
        return a;
    }
    return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

inline u128 shift_right(u128 a, int n)
{
    if (n >= 128) {
        return {};
    }
    if (n >= 64) {
        return {0, a.hi >> (n - 64)};
    }
    if (n == 0) {
        return a;
    }
    return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}

// a >> n with every bit shifted out or-ed into the lowest bit that stays, so
// that the result is still known to be inexact.
inline u128 shift_right_jamming(u128 a, int n)
{
    const u128 kept = shift_right(a, n);
    const bool lost = !(shift_left(kept, n) == a);
    return {kept.hi, kept.lo | (lost ? 1u : 0u)};
}

inline u128 multiply(std::uint64_t a, std::uint64_t b)
{
#if CONSOLE_NATIVE_128
    __extension__ typedef unsigned __int128 native;
    const native product = static_cast<native>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    constexpr std::uint64_t half = 0xffffffff;
    const std::uint64_t ll = (a & half) * (b & half);
    const std::uint64_t lh = (a & half) * (b >> 32);
    const std::uint64_t hl = (a >> 32) * (b & half);
    const std::uint64_t hh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (ll >> 32) + (lh & half) + (hl & half);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & half)};
#endif
}

} // namespace console::wide
