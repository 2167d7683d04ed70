#include "console/number/fixed.hpp"

#include "console/number/big_integer.hpp"
#include "console/number/wide.hpp"

#include <bit>
#include <cassert>
#include <cstdint>

namespace console {

namespace {

// The integer part of a double: below 2^1024, with room to shift into.
using integer_digits = big_integer<1024 + 64>;

constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

class text_builder {
public:
    explicit text_builder(char* out) : out_(out) {}

    void put(char c) { out_[size_++] = c; }

    void put(std::string_view text)
    {
        for (const char c : text) {
            put(c);
        }
    }

    // value in decimal, with leading zeros to width digits. The digits are
    // worked out last first and put in a loop of single bytes: a copy here
    // would be a call of the C library's memcpy, which costs a run more to
    // bind than it saves.
    void put_number(std::uint64_t value, int width = 1)
    {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 || count < width);
        while (count > 0) {
            put(digits[--count]);
        }
    }

    // The digits of a number of up to 1024 bits.
    void put_number(integer_digits value)
    {
        std::uint32_t groups[35]; // of nine digits, the lowest first
        std::size_t count = 0;
        do {
            groups[count++] = value.divide(1000000000);
        } while (!value.is_zero());
        put_number(groups[--count]);
        while (count > 0) {
            put_number(groups[--count], 9);
        }
    }

    std::size_t size() const { return size_; }

private:
    char* out_;
    std::size_t size_ = 0;
};

} // namespace

fixed_text fixed(double value, int decimals)
{
    assert(decimals >= 0 && decimals <= 6);
    fixed_text text;
    text_builder out(text.bytes_.data());
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7ff && fraction != 0) {
        out.put("nan");
        text.size_ = out.size();
        return text;
    }
    if (negative) {
        out.put('-');
    }
    if (biased == 0x7ff) {
        out.put("inf");
        text.size_ = out.size();
        return text;
    }

    // value = significand * 2^exponent
    const std::uint64_t significand = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    std::uint64_t scaled_fraction = 0; // the fraction times 10^decimals, rounded
    if (exponent >= 0) {
        integer_digits integer({0, significand});
        integer.shift_left(static_cast<std::size_t>(exponent));
        out.put_number(integer);
    } else {
        const int shift = -exponent;
        const std::uint64_t integer = shift < 64 ? significand >> shift : 0;
        const std::uint64_t rest = shift < 64 ? significand - (integer << shift) : significand;
        // rest / 2^shift is the fraction; times 10^decimals it has fewer than
        // 53 + 20 bits, so from a shift of 128 on it is below one half.
        const wide::u128 product = wide::multiply(rest, powers_of_ten[decimals]);
        if (shift < 128) {
            scaled_fraction = wide::shift_right(product, shift).lo;
            const wide::u128 remainder =
                wide::subtract(product, wide::shift_left({0, scaled_fraction}, shift));
            const wide::u128 half = wide::shift_left({0, 1}, shift - 1);
            // With no decimals the last digit written is the integer's.
            const std::uint64_t last_digit = decimals > 0 ? scaled_fraction : integer;
            if (wide::less(half, remainder) || (remainder == half && (last_digit & 1) != 0)) {
                ++scaled_fraction;
            }
        }
        // A fraction that rounds up to one carries into the integer digits.
        const bool carry = scaled_fraction == powers_of_ten[decimals];
        out.put_number(carry ? integer + 1 : integer);
        scaled_fraction = carry ? 0 : scaled_fraction;
    }
    if (decimals > 0) {
        out.put('.');
        out.put_number(scaled_fraction, decimals);
    }
    text.size_ = out.size();
    return text;
}

} // namespace console
