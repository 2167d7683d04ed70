#include "console/number/rounding.hpp"

#include <bit>
#include <cassert>

namespace console {

rounded round_to(const binary_format& format, const unrounded& value)
{
    if (wide::is_zero(value.significand)) {
        return {value.negative, 0, 0};
    }
    if (value.exponent > format.max_exponent) {
        return {value.negative, format.infinity_exponent(), 0};
    }
    // Below the normal range the last significand bit keeps the weight of
    // the smallest subnormal, so fewer bits remain.
    const int shortfall = format.min_exponent() - value.exponent;
    const int kept_bits = shortfall > 0 ? format.precision - shortfall : format.precision;
    if (kept_bits < 0) { // less than half the smallest subnormal
        return {value.negative, 0, 0};
    }

    std::uint64_t kept = wide::shift_right(value.significand, 128 - kept_bits).lo;
    const wide::u128 rest = wide::shift_left(value.significand, kept_bits);
    const bool half = (rest.hi >> 63) != 0;
    const bool beyond_half = !wide::is_zero(wide::shift_left(rest, 1)) || value.inexact;
    int exponent = value.exponent;
    if (half && (beyond_half || (kept & 1) != 0)) {
        ++kept;
        if (kept_bits == format.precision && (kept >> (format.precision - 1)) != 1) {
            // Carried into a new leading bit: 1.11...1 became 10.00...0.
            kept = std::uint64_t{1} << (format.precision - 1);
            if (++exponent > format.max_exponent) {
                return {value.negative, format.infinity_exponent(), 0};
            }
        }
    }
    if (shortfall > 0) {
        // A subnormal that rounded up to the smallest normal value is one.
        const bool normal = (kept >> (format.precision - 1)) != 0;
        return {value.negative, normal ? 1 : 0, kept};
    }
    return {value.negative, exponent + format.max_exponent, kept};
}

std::uint64_t interchange_bits(const binary_format& format, const rounded& value)
{
    assert(format.precision <= binary64.precision);
    const int fraction_bits = format.precision - 1;
    const int width =
        1 + static_cast<int>(std::bit_width(static_cast<unsigned>(format.infinity_exponent()))) +
        fraction_bits;
    const std::uint64_t sign = value.negative ? std::uint64_t{1} << (width - 1) : 0;
    const auto exponent = static_cast<std::uint64_t>(value.biased_exponent) << fraction_bits;
    return sign | exponent | (value.significand & ((std::uint64_t{1} << fraction_bits) - 1));
}

unrounded exact_value(const binary_format& format, const rounded& value)
{
    if (value.biased_exponent == format.infinity_exponent()) {
        return normalize(value.negative, 1 << 20, {1, 0}, false);
    }
    if (value.biased_exponent != 0) { // normal: the leading bit is set already
        return {value.negative, value.biased_exponent - format.max_exponent,
                wide::shift_left({0, value.significand}, 128 - format.precision), false};
    }
    // A subnormal's leading bit has the weight of the smallest normal one.
    return normalize(value.negative, format.min_exponent() - (format.precision - 1) + 127,
                     {0, value.significand}, false);
}

unrounded normalize(bool negative, long long exponent, wide::u128 significand, bool inexact)
{
    if (wide::is_zero(significand)) {
        return {negative, 0, {}, false};
    }
    const int zeros = wide::countl_zero(significand);
    constexpr long long limit = 1 << 20;
    exponent -= zeros;
    exponent = exponent > limit ? limit : exponent < -limit ? -limit : exponent;
    return {negative, static_cast<int>(exponent), wide::shift_left(significand, zeros), inexact};
}

} // namespace console
