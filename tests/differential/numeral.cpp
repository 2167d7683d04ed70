/*
 * Turns n * 2^exponent into exact digit strings, and rounds hexadecimal numerals to binary formats
 * with integers alone. The decimal path multiplies base-10^9 limbs and moves negative powers of
 * two into the power of ten, while the hexadecimal path copies nibbles. The resulting numeral can
 * be lowered by one unit, rounded as the expected answer, or cut down to the digit array handed to
 * the conversion under test.
 */
#include "numeral.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace differential {

namespace {

constexpr std::uint32_t billion = 1000000000;

class base_billion {
public:
    // n must be above zero: a zero leaves no limbs, and text() reads the top one.
    explicit base_billion(u128 n)
    {
        for (; n != 0; n /= billion) {
            limbs_.push_back(static_cast<std::uint32_t>(n % billion));
        }
    }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            // A limb is below 10^9 and the factor below 2^32, so the product and carry fit in 64
            // bits.
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v % billion);
            carry = v / billion;
        }
        for (; carry != 0; carry /= billion) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % billion));
        }
    }

    std::string text() const
    {
        std::string digits = std::to_string(limbs_.back());
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            const std::string group = std::to_string(limbs_[i]);
            // Lower limbs need their leading zeros: limbs {5, 1} are 1000000005, not 15.
            digits.append(9 - group.size(), '0');
            digits += group;
        }
        return digits;
    }

private:
    std::vector<std::uint32_t> limbs_; // the lowest first
};

} // namespace

numeral exact_decimal(u128 n, int exponent)
{
    base_billion value(n);
    // Factors of at most 2^29 fit a limb multiplier; an exponent of 70 goes as 29, 29 and 12.
    for (int e = exponent; e > 0; e -= std::min(e, 29)) {
        value.multiply(std::uint32_t{1} << std::min(e, 29));
    }
    // n * 2^-k = n * 5^k * 10^-k
    for (int e = -exponent; e > 0; e -= std::min(e, 13)) {
        // 5^13 = 1220703125 is the last power of five that fits in 32 bits.
        std::uint32_t power = 1;
        for (int i = 0; i < std::min(e, 13); ++i) {
            power *= 5;
        }
        value.multiply(power);
    }
    // 3 * 2^-2 becomes 3 * 25 = "75" with power -2, which is 0.75.
    numeral result{false, false, value.text(), std::min(exponent, 0)};
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
        ++result.power;
    }
    return result;
}

numeral exact_hex(u128 n, int exponent)
{
    std::string digits;
    // Nibbles come out lowest first, hence the reversal below. Zero would give no digits.
    for (; n != 0; n >>= 4) {
        digits += "0123456789abcdef"[static_cast<int>(n & 15)];
    }
    std::reverse(digits.begin(), digits.end());
    return {false, true, digits, exponent};
}

void decrement(numeral& n)
{
    const char top = n.hex ? 'f' : '9';
    // Borrows from the right, so "100" becomes "099" with its length unchanged.
    for (std::size_t i = n.digits.size(); i-- > 0;) {
        char& d = n.digits[i];
        if (d != '0') {
            // '9' and 'a' are not neighbours in the character set.
            d = d == 'a' ? '9' : static_cast<char>(d - 1);
            return;
        }
        d = top;
    }
}

binary_value round_hex(const numeral& n, int precision, int max_exponent)
{
    std::string bits;
    for (const char c : n.digits) {
        const int value = c <= '9' ? c - '0' : c - 'a' + 10;
        for (int b = 3; b >= 0; --b) {
            bits += (value >> b & 1) != 0 ? '1' : '0';
        }
    }
    // With no set bit, find gives npos and the minimum erases the whole string.
    bits.erase(0, std::min(bits.find('1'), bits.size()));
    if (bits.empty()) {
        return {n.negative, 0, 0};
    }
    const binary_value infinity{n.negative, 2 * max_exponent + 1, 0};
    const auto length = static_cast<long long>(bits.size());
    const long long leading = n.power + length - 1; // the exponent of bits[0]
    if (leading > max_exponent) {
        return infinity;
    }
    // bits[i] is worth 2^(leading - i); those down to 2^quantum are kept.
    const long long quantum = std::max<long long>(leading, 1 - max_exponent) - (precision - 1);
    // Below the subnormal range last is negative and nothing is kept. At -1, bits[0] is the
    // rounding bit: for binary32, 2^-150 is a tie and goes to zero.
    const long long last = leading - quantum;
    const auto bit = [&](long long i) {
        return i >= 0 && i < length && bits[static_cast<std::size_t>(i)] == '1';
    };
    u128 kept = 0;
    for (long long i = 0; i <= last; ++i) {
        kept = kept << 1 | (bit(i) ? 1 : 0);
    }
    bool sticky = false;
    for (long long i = std::max<long long>(last + 2, 0); i < length && !sticky; ++i) {
        sticky = bit(i);
    }
    // 0x1000001 at 24 bits keeps 0x800000 with a lone 1 after it: a tie on an even value, so it
    // stays.
    if (bit(last + 1) && (sticky || (kept & 1) != 0)) {
        ++kept;
    }
    long long exponent = quantum;
    // Rounding up all ones gives 2^precision. The bit shifted out is zero, and 128 bits hold the
    // carry even at precision 64.
    if ((kept >> precision) != 0) {
        kept >>= 1;
        ++exponent;
    }
    if (kept == 0) {
        return {n.negative, 0, 0};
    }
    // Tested after rounding, since the largest subnormal may round up to the smallest normal
    // value, whose biased exponent is 1.
    const bool normal = (kept >> (precision - 1)) != 0;
    if (normal && exponent + precision - 1 > max_exponent) {
        return infinity;
    }
    const long long biased = normal ? exponent + precision - 1 + max_exponent : 0;
    return {n.negative, static_cast<int>(biased), static_cast<std::uint64_t>(kept)};
}

console::number_digits digits_of(const numeral& n, std::vector<std::uint8_t>& values)
{
    // Dropping a digit raises the power by one in decimal, by four bits in hexadecimal.
    const long long scale = n.hex ? 4 : 1;
    values.clear();
    for (const char c : n.digits) {
        values.push_back(static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
    }
    // Leading zeros go first, so that they take none of the kept places.
    std::size_t first = 0;
    while (first < values.size() && values[first] == 0) {
        ++first;
    }
    values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(first));
    long long power = n.power;
    bool inexact = false;
    if (values.size() > console::kept_digits) {
        for (std::size_t i = console::kept_digits; i < values.size(); ++i) {
            inexact = inexact || values[i] != 0;
        }
        power += scale * static_cast<long long>(values.size() - console::kept_digits);
        values.resize(console::kept_digits);
    }
    while (!values.empty() && values.back() == 0) {
        values.pop_back();
        power += scale;
    }
    // The result points into values, so it holds only until values is next changed.
    return {n.negative, n.hex, values.data(), values.size(), values.empty() ? 0 : power, inexact};
}

} // namespace differential
