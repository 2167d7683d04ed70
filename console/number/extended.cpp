#include "console/number/extended.hpp"

#include "console/number/rounding.hpp"

#include <bit>
#include <utility>

namespace console {

namespace {

constexpr std::uint64_t leading_bit = std::uint64_t{1} << 63;
constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 62;
constexpr int infinity_exponent = extended80.infinity_exponent();

std::uint16_t sign_exponent(bool negative, int biased)
{
    return static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased);
}

extended infinity(bool negative)
{
    return extended::from_bits(sign_exponent(negative, infinity_exponent), leading_bit);
}

extended zero(bool negative)
{
    return extended::from_bits(sign_exponent(negative, 0), 0);
}

// The NaN of an invalid operation: the one the x87 unit makes too.
extended default_nan()
{
    return extended::from_bits(0xffff, leading_bit | quiet_bit);
}

extended from_unrounded(const unrounded& value)
{
    return to_extended(round_to(extended80, value));
}

enum class kind { zero, finite, infinity, nan };

// A value taken apart. A finite one is significand * 2^(exponent - 63),
// the significand's leading bit set, subnormals included.
struct parts {
    kind what;
    bool negative;
    int exponent;
    std::uint64_t significand;
};

parts unpack(extended value)
{
    const bool negative = (value.sign_exponent() >> 15) != 0;
    const int biased = value.sign_exponent() & 0x7fff;
    const std::uint64_t significand = value.significand();
    if (biased == infinity_exponent) {
        return {(significand << 1) == 0 ? kind::infinity : kind::nan, negative, 0, significand};
    }
    if (significand == 0) {
        return {kind::zero, negative, 0, 0};
    }
    const int zeros = std::countl_zero(significand);
    const int exponent = (biased == 0 ? 1 : biased) - extended80.max_exponent - zeros;
    return {kind::finite, negative, exponent, significand << zeros};
}

extended quiet(const parts& nan)
{
    return extended::from_bits(sign_exponent(nan.negative, infinity_exponent),
                               nan.significand | quiet_bit);
}

// magnitude * 2^(exponent - 63), a value that extended holds exactly: no
// rounding to do, only the leading bit to find.
extended exactly(bool negative, int exponent, std::uint64_t magnitude)
{
    if (magnitude == 0) {
        return zero(negative);
    }
    const int zeros = std::countl_zero(magnitude);
    return extended::from_bits(sign_exponent(negative, exponent - zeros + extended80.max_exponent),
                               magnitude << zeros);
}

extended from_int(int value)
{
    const bool negative = value < 0;
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    const std::uint64_t magnitude = negative ? 0 - bits : bits;
    return exactly(negative, 63, magnitude);
}

// A float or double, exactly: each of them is a normal extended value.
template <class Bits>
extended from_interchange(Bits bits, const binary_format& format)
{
    constexpr int width = sizeof(Bits) * 8;
    const int fraction_bits = format.precision - 1;
    const bool negative = (bits >> (width - 1)) != 0;
    const int biased = static_cast<int>(bits >> fraction_bits) & format.infinity_exponent();
    const std::uint64_t fraction = bits & ((Bits{1} << fraction_bits) - 1);
    if (biased == format.infinity_exponent()) {
        if (fraction == 0) {
            return infinity(negative);
        }
        // The payload stays at the top of the significand.
        const std::uint64_t payload = fraction << (63 - fraction_bits);
        return extended::from_bits(sign_exponent(negative, infinity_exponent),
                                   leading_bit | quiet_bit | payload);
    }
    const std::uint64_t integer_bit = biased == 0 ? 0 : std::uint64_t{1} << fraction_bits;
    // (integer_bit + fraction) * 2^(max(biased, 1) - max_exponent - fraction_bits)
    const int exponent = (biased == 0 ? 1 : biased) - format.max_exponent - fraction_bits + 63;
    return exactly(negative, exponent, integer_bit | fraction);
}

template <class Bits>
Bits to_interchange(extended value, const binary_format& format)
{
    const parts p = unpack(value);
    switch (p.what) {
    case kind::zero:
        return static_cast<Bits>(interchange_bits(format, {p.negative, 0, 0}));
    case kind::infinity:
        return static_cast<Bits>(
            interchange_bits(format, {p.negative, format.infinity_exponent(), 0}));
    case kind::nan: {
        // Quiet, with as much of the payload as fits.
        const std::uint64_t payload = (p.significand & ~leading_bit) >> (64 - format.precision);
        const std::uint64_t quiet_fraction = std::uint64_t{1} << (format.precision - 2);
        return static_cast<Bits>(interchange_bits(
            format, {p.negative, format.infinity_exponent(), payload | quiet_fraction}));
    }
    case kind::finite:
        break;
    }
    return static_cast<Bits>(interchange_bits(
        format, round_to(format, {p.negative, p.exponent, {p.significand, 0}, false})));
}

bool magnitude_less(const parts& a, const parts& b)
{
    return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

// a + b, where b already carries the sign it is added with. A NaN result
// is quiet, but its sign and payload need not be the x87 unit's (which of
// two NaNs, and a - NaN keeps the NaN's sign there): every NaN prints alike.
extended sum(extended a, extended b)
{
    parts x = unpack(a);
    parts y = unpack(b);
    if (x.what == kind::nan || y.what == kind::nan) {
        return quiet(x.what == kind::nan ? x : y);
    }
    if (x.what == kind::infinity || y.what == kind::infinity) {
        if (x.what == y.what && x.negative != y.negative) {
            return default_nan();
        }
        return x.what == kind::infinity ? a : b;
    }
    if (x.what == kind::zero || y.what == kind::zero) {
        if (x.what == y.what) {
            return zero(x.negative && y.negative);
        }
        return x.what == kind::zero ? b : a;
    }
    if (magnitude_less(x, y)) {
        std::swap(x, y);
    }
    // x's leading bit goes to bit 126, leaving bit 127 for a carry; y is
    // aligned to it, and the bits it loses still show as inexactness.
    const auto place = [](std::uint64_t significand) {
        return wide::u128{significand >> 1, significand << 63};
    };
    const wide::u128 larger = place(x.significand);
    const wide::u128 smaller =
        wide::shift_right_jamming(place(y.significand), x.exponent - y.exponent);
    const wide::u128 total =
        x.negative == y.negative ? wide::add(larger, smaller) : wide::subtract(larger, smaller);
    if (wide::is_zero(total)) {
        return zero(false); // an exact cancellation
    }
    return from_unrounded(normalize(x.negative, x.exponent + 1, total, false));
}

} // namespace

extended to_extended(const rounded& value)
{
    if (value.biased_exponent == infinity_exponent) {
        return infinity(value.negative);
    }
    return extended::from_bits(sign_exponent(value.negative, value.biased_exponent),
                               value.significand);
}

extended::extended(int value) : extended(from_int(value)) {}

extended::extended(float value)
    : extended(from_interchange(std::bit_cast<std::uint32_t>(value), binary32))
{
}

extended::extended(double value)
    : extended(from_interchange(std::bit_cast<std::uint64_t>(value), binary64))
{
}

extended::operator float() const
{
    return std::bit_cast<float>(to_interchange<std::uint32_t>(*this, binary32));
}

extended::operator double() const
{
    return std::bit_cast<double>(to_interchange<std::uint64_t>(*this, binary64));
}

extended extended::from_bits(std::uint16_t sign_exponent, std::uint64_t significand)
{
    return {sign_exponent, significand};
}

extended operator+(extended a, extended b)
{
    return sum(a, b);
}

extended operator-(extended a, extended b)
{
    return sum(a, extended::from_bits(static_cast<std::uint16_t>(b.sign_exponent_ ^ 0x8000),
                                      b.significand_));
}

extended operator*(extended a, extended b)
{
    const parts x = unpack(a);
    const parts y = unpack(b);
    const bool negative = x.negative != y.negative;
    if (x.what == kind::nan || y.what == kind::nan) {
        return quiet(x.what == kind::nan ? x : y);
    }
    if (x.what == kind::infinity || y.what == kind::infinity) {
        if (x.what == kind::zero || y.what == kind::zero) {
            return default_nan();
        }
        return infinity(negative);
    }
    if (x.what == kind::zero || y.what == kind::zero) {
        return zero(negative);
    }
    // Two 64-bit significands make 127 or 128 bits, exactly.
    const wide::u128 product = wide::multiply(x.significand, y.significand);
    return from_unrounded(normalize(negative, x.exponent + y.exponent + 1, product, false));
}

} // namespace console
