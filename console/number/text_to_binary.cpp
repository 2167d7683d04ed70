#include "console/number/text_to_binary.hpp"

#include "console/number/big_integer.hpp"

#include <array>

namespace console {

namespace {

// A value that overflows, or underflows to zero, in every format.
unrounded beyond_range(bool negative, bool large)
{
    constexpr int far = 1 << 20;
    return {negative, large ? far : -far, {std::uint64_t{1} << 63, 0}, true};
}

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

constexpr std::array<std::uint64_t, 28> powers_of_five = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

// value / divisor, and whether it left a remainder.
wide::u128 divide(wide::u128 value, std::uint32_t divisor, bool& remainder)
{
    std::uint64_t rest = 0;
    std::uint64_t words[4] = {value.hi >> 32, value.hi & 0xffffffff, value.lo >> 32,
                              value.lo & 0xffffffff};
    for (std::uint64_t& word : words) {
        rest = rest << 32 | word;
        word = rest / divisor;
        rest %= divisor;
    }
    remainder = rest != 0;
    return {words[0] << 32 | words[1], words[2] << 32 | words[3]};
}

// Up to 19 digits and a small exponent: D * 5^e * 2^e, or D / 5^k * 2^-k with
// 5^k below 2^32, in 128 bits.
unrounded from_short_decimal(const number_digits& number)
{
    std::uint64_t d = 0;
    for (std::size_t i = 0; i < number.count; ++i) {
        d = d * 10 + number.digits[i];
    }
    const auto e = static_cast<int>(number.exponent);
    if (e >= 0) {
        const wide::u128 product = wide::multiply(d, powers_of_five[static_cast<std::size_t>(e)]);
        return normalize(number.negative, e + 127, product, number.inexact);
    }
    const int zeros = std::countl_zero(d);
    bool remainder = false;
    const auto divisor = static_cast<std::uint32_t>(powers_of_five[static_cast<std::size_t>(-e)]);
    const wide::u128 quotient = divide({d << zeros, 0}, divisor, remainder);
    return normalize(number.negative, 63 - zeros + e, quotient, remainder || number.inexact);
}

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
unrounded from_long_decimal(const number_digits& number)
{
    big d;
    for (std::size_t i = 0; i < number.count; i += 9) {
        const std::size_t end = number.count - i < 9 ? number.count : i + 9;
        std::uint32_t chunk = 0;
        for (std::size_t j = i; j < end; ++j) {
            chunk = chunk * 10 + number.digits[j];
        }
        d.multiply_add(powers_of_ten[end - i], chunk);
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

unrounded from_decimal(const number_digits& number)
{
    // value < 10^position: from 10^4933 up it overflows every format, and
    // below 10^-4952 it is less than half the smallest extended subnormal.
    const long long position = number.exponent + static_cast<long long>(number.count);
    if (position > 4933 || position < -4951) {
        return beyond_range(number.negative, position > 0);
    }
    if (number.count <= 19 && number.exponent >= -13 && number.exponent <= 27) {
        return from_short_decimal(number);
    }
    return from_long_decimal(number);
}

} // namespace

rounded to_binary(const number_digits& number, const binary_format& format)
{
    if (number.count == 0) {
        return {number.negative, 0, 0};
    }
    return round_to(format, number.hex ? from_hex(number) : from_decimal(number));
}

} // namespace console
