#include "console/number/text_to_binary.hpp"

#include "console/number/big_integer.hpp"
#include "console/number/powers_of_five.hpp"

#include <array>
#include <bit>

namespace console {

namespace {

unrounded from_hex(const number_digits& number)
{
    // 32 hexadecimal digits fill 128 bits; a later digit only makes it inexact.
    const std::size_t used = number.count < 32 ? number.count : 32;
    wide::u128 bits;
    for (std::size_t i = 0; i < used; ++i) {
        bits = wide::shift_left(bits, 4) | wide::u128{0, number.digits[i]};
    }
    const bool inexact = number.inexact || used < number.count; // the last digit is nonzero
    const long long exponent = number.exponent + 4 * static_cast<long long>(number.count - used);
    return normalize(number.negative, exponent + 127, bits, inexact);
}

constexpr std::array<std::uint64_t, 28> small_powers_of_five = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

// The largest numbers the exact path meets: 10^k for a k up to
// kept_digits + 4951, with 68 bits more.
using big = big_integer<56320>;

constexpr std::array<std::uint32_t, 10> powers_of_ten = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

void multiply_by_power_of_ten(big& value, long long exponent)
{
    for (; exponent >= 9; exponent -= 9) {
        value.multiply_add(powers_of_ten[9], 0);
    }
    value.multiply_add(powers_of_ten[static_cast<std::size_t>(exponent)], 0);
}

// Any decimal text within the range, in big integers: D * 10^e exactly, or
// the leading 68 bits of D / 10^k and whether a remainder is left.
void set_to_digits(big& d, const number_digits& number)
{
    d.clear();
    for (std::size_t i = 0; i < number.count; i += 9) {
        const std::size_t end = number.count - i < 9 ? number.count : i + 9;
        std::uint32_t chunk = 0;
        for (std::size_t j = i; j < end; ++j) {
            chunk = chunk * 10 + number.digits[j];
        }
        d.multiply_add(powers_of_ten[end - i], chunk);
    }
}

// Whether d / 5^k is whole, for k > 0; if so, d is that quotient, and
// otherwise no longer D. A tie, or a value of a format, written out in full
// is such a binary fraction, and then no long division is needed.
bool divide_by_power_of_five(big& d, long long k)
{
    for (; k > 0; k -= 13) { // 5^13 < 2^32
        const auto power = static_cast<std::uint32_t>(
            small_powers_of_five[static_cast<std::size_t>(k < 13 ? k : 13)]);
        if (d.divide(power) != 0) {
            return false;
        }
    }
    return true;
}

unrounded from_long_decimal(const number_digits& number)
{
    big d;
    set_to_digits(d, number);
    if (number.exponent < 0) {
        if (divide_by_power_of_five(d, -number.exponent)) { // D / 10^k = d * 2^-k
            bool inexact = false;
            const wide::u128 leading = d.leading_bits(inexact);
            return normalize(number.negative,
                             static_cast<long long>(d.bit_length()) - 1 + number.exponent, leading,
                             inexact || number.inexact);
        }
        set_to_digits(d, number);
    }
    if (number.exponent >= 0) {
        multiply_by_power_of_ten(d, number.exponent);
        bool inexact = false;
        const wide::u128 leading = d.leading_bits(inexact);
        return normalize(number.negative, static_cast<long long>(d.bit_length()) - 1, leading,
                         inexact || number.inexact);
    }
    big divisor(wide::u128{0, 1});
    multiply_by_power_of_ten(divisor, -number.exponent);
    // Scale one of them so that the quotient has 67 or 68 bits.
    const long long shift =
        static_cast<long long>(divisor.bit_length()) - static_cast<long long>(d.bit_length()) + 67;
    if (shift >= 0) {
        d.shift_left(static_cast<std::size_t>(shift));
    } else {
        divisor.shift_left(static_cast<std::size_t>(-shift));
    }
    divisor.shift_left(67);
    wide::u128 quotient;
    for (int bit = 67; bit >= 0; --bit) {
        if (!(d < divisor)) {
            d.subtract(divisor);
            quotient = quotient | wide::shift_left({0, 1}, bit);
        }
        divisor.shift_right_one();
    }
    return normalize(number.negative, 127 - shift, quotient, !d.is_zero() || number.inexact);
}

// Rounds to first, then to then.
struct target {
    binary_format first;
    binary_format then;

    rounded of(const unrounded& value) const
    {
        const rounded once = round_to(first, value);
        return first == then ? once : round_to(then, exact_value(first, once));
    }

    // x * 2^k, for x > 0.
    rounded of_exact(bool negative, std::uint64_t x, long long k) const
    {
        // A value of then, normal, is one of first too: nothing to round.
        const auto width = static_cast<int>(std::bit_width(x));
        const long long leading = k + width - 1;
        if (width <= then.precision && leading >= then.min_exponent() &&
            leading <= then.max_exponent) {
            return {negative, static_cast<int>(leading) + then.max_exponent,
                    x << (then.precision - width)};
        }
        return of(normalize(negative, k + 127, {0, x}, false));
    }
};

// floor(x * log10(2)) for the exponents of the formats, or one more for an
// x < 0 that comes within 10^-5 of a whole multiple.
long long floor_log10_of_power_of_two(long long x)
{
    return (x * 1292913986) >> 32;
}

// The rounded value where the number's magnitude alone decides it: a zero or
// an infinity of then. value < 10^position, and value >= 10^(position - 1).
bool beyond_range(const number_digits& number, const target& to, rounded& result)
{
    const long long position = number.exponent + static_cast<long long>(number.count);
    // Below half the smallest subnormal of then: 10^position <= 2^(min - precision).
    if (position < floor_log10_of_power_of_two(to.then.min_exponent() - to.then.precision)) {
        result = {number.negative, 0, 0};
        return true;
    }
    // From twice the largest power of two of then on: 10^(position - 1) > 2^(max + 1).
    if (position > floor_log10_of_power_of_two(to.then.max_exponent + 1) + 2) {
        result = {number.negative, to.then.infinity_exponent(), 0};
        return true;
    }
    return false;
}

// w * 10^q to 128 bits, for w > 0 and q within the table: the value is
// (bits + e) * 2^(exponent - 127) with 0 <= e < 2, and e = 0 where exact.
struct product {
    long long exponent;
    wide::u128 bits;
    bool exact;
    bool inexact; // where exact: whether bits below were dropped
};

product multiply_by_power_of_ten(std::uint64_t w, int q)
{
    // w at full width keeps 127 or 128 bits of the product.
    const int zeros = std::countl_zero(w);
    w <<= zeros;
    const wide::u128 t = powers_of_five[q - smallest_power_of_five];
    const wide::u128 high = wide::multiply(w, t.hi);
    const wide::u128 low = wide::multiply(w, t.lo);
    // w * T = bits * 2^64 + low.lo. With 5^q = (T + d) * 2^s the value is
    // (w * T + w * d) * 2^(s + q - zeros), and w * d < 2^64.
    const wide::u128 bits = wide::add(high, {0, low.hi});
    const long long s = ((152170LL * q) >> 16) - 127; // floor(q * log2(5)) - 127 for |q| < 643
    return {64 + s + q - zeros + 127, bits, q >= 0 && q <= largest_exact_power_of_five,
            low.lo != 0};
}

// Whether adding up to 2^error_bits - 1 units to bits, normalized, may carry
// into the round bit of a precision: then the value's rounding is not
// known from bits. Below the normal range the round bit is higher, which
// such a carry cannot reach either.
bool may_carry(const product& p, int precision, int error_bits)
{
    const wide::u128 bits = wide::shift_left(p.bits, wide::countl_zero(p.bits));
    const wide::u128 below_round_bit =
        wide::shift_right(wide::shift_left(bits, precision + 1), precision + 1);
    const wide::u128 top = wide::shift_left({0, 1}, 127 - precision);
    return !wide::less(wide::add(below_round_bit, wide::shift_left({0, 1}, error_bits)), top);
}

// The decision of the few multiplications, where they can make it: true, and
// the rounded value, if all the value can be rounds alike. The value is
// w * 10^q, or a little more where the digits go on after w's.
bool round_in_bounds(bool negative, std::uint64_t w, int q, bool truncated, const target& to,
                     rounded& result)
{
    const product lower = multiply_by_power_of_ten(w, q);
    if (lower.exact && !truncated) {
        result = to.of(normalize(negative, lower.exponent, lower.bits, lower.inexact));
        return true;
    }
    // Past the exact case the value is more than the lower bits: T, or w, fell short.
    result = to.of(normalize(negative, lower.exponent, lower.bits, true));
    if (!truncated) {
        // Less than 2 units more, 4 once normalized; the first rounding
        // decides, as the second only rounds its result.
        return !may_carry(lower, to.first.precision, 2);
    }
    const product upper = multiply_by_power_of_ten(w + 1, q);
    const rounded high =
        to.of(normalize(negative, upper.exponent, wide::add(upper.bits, {0, 2}), false));
    return result == high;
}

// w * 10^q as x * 2^q with x = w * 5^q, or w / 5^-q for q < 0, where that
// is a whole number of 64 bits: true, and the rounded value.
bool round_whole(bool negative, std::uint64_t w, int q, const target& to, rounded& result)
{
    if (q < -27 || q > 27) { // 5^28 > 2^64
        return false;
    }
    const std::uint64_t power = small_powers_of_five[static_cast<std::size_t>(q < 0 ? -q : q)];
    if (q >= 0 ? wide::multiply(w, power).hi != 0 : w % power != 0) {
        return false;
    }
    result = to.of_exact(negative, q >= 0 ? w * power : w / power, q);
    return true;
}

rounded from_decimal(const number_digits& number, const target& to)
{
    rounded result;
    if (beyond_range(number, to, result)) {
        return result;
    }
    // The leading 19 digits, w < 10^19, and whether any digit follows them.
    const std::size_t used = number.count < 19 ? number.count : 19;
    std::uint64_t w = 0;
    std::size_t i = 0;
    for (; i + 2 <= used; i += 2) {
        w = w * 100 + number.digits[i] * 10u + number.digits[i + 1];
    }
    if (i < used) {
        w = w * 10 + number.digits[i];
    }
    const bool truncated = used < number.count || number.inexact;
    const long long q = number.exponent + static_cast<long long>(number.count - used);
    if (q >= smallest_power_of_five && q <= largest_power_of_five) {
        const auto small_q = static_cast<int>(q);
        // A binary fraction can lie on a midpoint, or be a value of the
        // format, where bounds do not decide; and a whole number is quicker.
        if (!truncated && round_whole(number.negative, w, small_q, to, result)) {
            return result;
        }
        if (round_in_bounds(number.negative, w, small_q, truncated, to, result)) {
            return result;
        }
    }
    return to.of(from_long_decimal(number));
}

} // namespace

rounded to_binary(const number_digits& number, const binary_format& format)
{
    return to_binary(number, format, format);
}

rounded to_binary(const number_digits& number, const binary_format& first,
                  const binary_format& then)
{
    if (number.count == 0) {
        return {number.negative, 0, 0};
    }
    const target to{first, then};
    return number.hex ? to.of(from_hex(number)) : from_decimal(number, to);
}

} // namespace console
