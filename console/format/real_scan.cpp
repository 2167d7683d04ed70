#include "console/format/real_scan.hpp"

#include "console/format/space.hpp"
#include "console/number/text_to_binary.hpp"
#include "console/stream/input.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace console {

namespace {

int lower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The digit's value, or -1 for a byte that is no digit.
template <bool hex>
int digit_value(unsigned char c)
{
    const unsigned decimal = c - unsigned{'0'};
    if (decimal < 10) {
        return static_cast<int>(decimal);
    }
    if constexpr (hex) {
        const unsigned letter = (c | 0x20u) - unsigned{'a'}; // either case
        if (letter < 6) {
            return static_cast<int>(letter + 10);
        }
    }
    return -1;
}

// Eight bytes of text as one word, for tests on all of them at once; the
// order of the bytes in it is the machine's, which none of the tests needs.
std::uint64_t eight_bytes(const unsigned char* p)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}

constexpr std::uint64_t all_zeros = 0x3030303030303030; // "00000000"

// Whether every byte is a decimal digit: a byte below '0' borrows into its
// top bit, one above '9' carries into it, and a valid byte below either
// passes no carry or borrow on.
bool eight_digits(std::uint64_t x)
{
    return (((x + 0x4646464646464646) | (x - all_zeros)) & 0x8080808080808080) == 0;
}

// Reads the text of one number from the stream, one byte ahead, and keeps
// what its value needs: the sign, the significant digits and the exponent.
// The digits are held in the object, up to the limit a conversion needs
// (float_kept_digits, double_kept_digits): no text of any length needs more
// to be rounded right.
class number_reader {
public:
    enum class kind { number, infinity, nan };

    number_reader(input& in, std::size_t limit) : in_(in), limit_(limit) {}

    number_reader(const number_reader&) = delete;
    number_reader& operator=(const number_reader&) = delete;

    // Reads one number; false if the run of bytes ends before a number does.
    bool read()
    {
        const bool complete = read_number();
        while (count_ > 0 && digits_[count_ - 1] == 0) {
            --count_;
            exponent_ += scale();
        }
        exponent_ += exponent_negative_ ? -explicit_exponent_ : explicit_exponent_;
        return complete;
    }

    kind what() const { return what_; }
    bool negative() const { return negative_; }

    number_digits digits() const { return {negative_, hex_, digits_, count_, exponent_, inexact_}; }

private:
    bool read_number()
    {
        if (peek() == '+' || peek() == '-') {
            negative_ = peek() == '-';
            in_.take();
        }
        if (lower(peek()) == 'i') {
            what_ = kind::infinity;
            return word("inf") && (lower(peek()) != 'i' || word("inity"));
        }
        if (lower(peek()) == 'n') {
            what_ = kind::nan;
            return word("nan");
        }
        bool digits = false;
        if (peek() == '0') {
            in_.take();
            if (lower(peek()) == 'x') {
                in_.take();
                hex_ = true;
            } else {
                digits = true;
            }
        }
        digits = take_digits(false) || digits;
        if (peek() == '.') {
            in_.take();
            digits = take_digits(true) || digits;
        }
        if (!digits) {
            return false;
        }
        if (lower(peek()) == (hex_ ? 'p' : 'e')) {
            in_.take();
            if (peek() == '+' || peek() == '-') {
                exponent_negative_ = peek() == '-';
                in_.take();
            }
            return take_exponent();
        }
        return true;
    }

    int peek() { return in_.peek(); }

    bool word(const char* letters)
    {
        for (; *letters != '\0'; ++letters) {
            if (lower(peek()) != *letters) {
                return false;
            }
            in_.take();
        }
        return true;
    }

    int scale() const { return hex_ ? 4 : 1; }

    bool take_digits(bool fraction)
    {
        return hex_ ? take_digits<true>(fraction) : take_digits<false>(fraction);
    }

    // Takes a run of digits of the integer part or of the fraction, straight
    // from the stream's buffer; false if there is none.
    template <bool hex>
    bool take_digits(bool fraction)
    {
        // In locals: a store of a digit might, for all the compiler knows,
        // change the members, which would then be read again for each digit.
        const long long scale = hex ? 4 : 1;
        const long long step = fraction ? -scale : 0; // for each digit kept or leading zero
        const std::size_t limit = limit_;
        std::uint8_t* const digits = digits_;
        std::size_t count = count_;
        long long exponent = exponent_;
        long long dropped = 0;
        bool nonzero = false;
        bool any = false;
        for (;;) {
            const unsigned char* const first = in_.first();
            const unsigned char* const last = in_.last();
            const unsigned char* p = first;
            if (count == 0) { // leading zeros only move the point
                const unsigned char* const zeros = p;
                while (last - p >= 8 && eight_bytes(p) == all_zeros) {
                    p += 8;
                }
                for (; p != last && *p == '0'; ++p) {
                }
                exponent += step * (p - zeros);
            }
            const unsigned char* const kept = p;
            const unsigned char* const room =
                static_cast<std::size_t>(last - p) < limit - count ? last : p + (limit - count);
            if constexpr (!hex) {
                // The digits' values are the bytes less '0', in the same order.
                for (std::uint64_t x = 0; room - p >= 8 && eight_digits(x = eight_bytes(p));
                     p += 8) {
                    x -= all_zeros;
                    std::memcpy(digits + count, &x, 8);
                    count += 8;
                }
            }
            int value = 0;
            for (; p != room && (value = digit_value<hex>(*p)) >= 0; ++p) {
                digits[count++] = static_cast<std::uint8_t>(value);
            }
            exponent += step * (p - kept);
            // Past the digits kept, only whether one is nonzero matters, and
            // how many places the integer digits add.
            const unsigned char* const past = p;
            if constexpr (!hex) {
                for (std::uint64_t x = 0;
                     count == limit && last - p >= 8 && eight_digits(x = eight_bytes(p)); p += 8) {
                    nonzero = nonzero || x != all_zeros;
                }
            }
            for (; p != last && count == limit && (value = digit_value<hex>(*p)) >= 0; ++p) {
                nonzero = nonzero || value != 0;
            }
            dropped += p - past;
            any = any || p != first;
            in_.take_to(p);
            if (p != last || in_.peek() == end_of_input) {
                break;
            }
        }
        count_ = count;
        exponent_ = exponent + (fraction ? 0 : dropped * scale);
        inexact_ = inexact_ || nonzero;
        return any;
    }

    // The exponent's value, held below about 10^16: far past every format's range.
    bool take_exponent()
    {
        constexpr long long bound = 1'000'000'000'000'000;
        bool any = false;
        for (int c = peek(); c >= '0' && c <= '9'; c = peek()) {
            explicit_exponent_ =
                explicit_exponent_ < bound ? explicit_exponent_ * 10 + (c - '0') : bound;
            in_.take();
            any = true;
        }
        return any;
    }

    input& in_;
    std::size_t limit_;
    kind what_ = kind::number;
    bool negative_ = false;
    bool hex_ = false;
    std::size_t count_ = 0;
    long long exponent_ = 0; // of the last digit kept
    bool exponent_negative_ = false;
    long long explicit_exponent_ = 0;
    bool inexact_ = false;
    std::uint8_t digits_[double_kept_digits]; // the first count_ are set
};

// Reads one number's text, keeping up to limit digits, and converts it with
// convert(reader).
template <class T, class Convert>
read_result<T> scan_real(input& in, std::size_t limit, Convert convert)
{
    static_cast<void>(skip_space(in));
    number_reader number(in, limit);
    if (!number.read()) {
        return {};
    }
    return {convert(number), true};
}

// An infinity, or the number rounded to first and then to then.
rounded convert(const number_reader& number, const binary_format& first, const binary_format& then)
{
    if (number.what() == number_reader::kind::infinity) {
        return {number.negative(), then.infinity_exponent(), 0};
    }
    return to_binary(number.digits(), first, then);
}

} // namespace

read_result<float> scan_float(input& in)
{
    return scan_real<float>(in, float_kept_digits, [](const number_reader& number) {
        if (number.what() == number_reader::kind::nan) {
            return std::bit_cast<float>(number.negative() ? 0xffc00000u : 0x7fc00000u);
        }
        const auto bits = interchange_bits(binary32, convert(number, binary32, binary32));
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    });
}

read_result<double> scan_double(input& in)
{
    return scan_real<double>(in, double_kept_digits, [](const number_reader& number) {
        if (number.what() == number_reader::kind::nan) {
            return std::bit_cast<double>(number.negative() ? 0xfff8000000000000u
                                                           : 0x7ff8000000000000u);
        }
        // Two roundings: to the 64-bit significand, then to double.
        const auto bits = interchange_bits(binary64, convert(number, extended80, binary64));
        return std::bit_cast<double>(bits);
    });
}

} // namespace console
