#include "console/format/real_scan.hpp"

#include "console/format/space.hpp"
#include "console/number/extended.hpp"
#include "console/number/text_to_binary.hpp"
#include "console/stream/input.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace console {

namespace {

int lower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The digit's value, or -1 for a byte that is no digit.
int digit_value(int c, bool hex)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const int l = lower(c);
    return hex && l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// Reads the text of one number from the stream, with one byte of lookahead,
// and keeps what its value needs: the sign, the significant digits and the
// exponent. A few digits stay in the object; more move to memory from
// malloc, up to kept_digits of them. (std::vector would bring the C++
// runtime's exception support, and its start-up cost, into every
// real-number program; and a short number needs no heap at all.)
class number_reader {
public:
    enum class kind { number, infinity, nan };

    // first is the number's first byte, already taken from the stream.
    number_reader(std::FILE* in, int first) : in_(in), c_(first) {}

    number_reader(const number_reader&) = delete;
    number_reader& operator=(const number_reader&) = delete;

    ~number_reader()
    {
        if (digits_ != short_digits_) {
            std::free(digits_);
        }
    }

    // Reads one number; false if the run of bytes ends before a number does,
    // or if its digits do not fit in memory.
    bool read()
    {
        const bool complete = read_number() && !out_of_memory_;
        std::ungetc(c_, in_);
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
        if (c_ == '+' || c_ == '-') {
            negative_ = c_ == '-';
            next();
        }
        if (lower(c_) == 'i') {
            what_ = kind::infinity;
            return word("inf") && (lower(c_) != 'i' || word("inity"));
        }
        if (lower(c_) == 'n') {
            what_ = kind::nan;
            return word("nan");
        }
        bool digits = false;
        if (c_ == '0') {
            next();
            if (lower(c_) == 'x') {
                next();
                hex_ = true;
            } else {
                digits = true;
            }
        }
        digits = take_digits(false) || digits;
        if (c_ == '.') {
            next();
            digits = take_digits(true) || digits;
        }
        if (!digits) {
            return false;
        }
        if (lower(c_) == (hex_ ? 'p' : 'e')) {
            next();
            if (c_ == '+' || c_ == '-') {
                exponent_negative_ = c_ == '-';
                next();
            }
            return take_exponent();
        }
        return true;
    }

    void next() { c_ = next_byte(in_); }

    bool word(const char* letters)
    {
        for (; *letters != '\0'; ++letters) {
            if (lower(c_) != *letters) {
                return false;
            }
            next();
        }
        return true;
    }

    int scale() const { return hex_ ? 4 : 1; }

    bool take_digits(bool fraction)
    {
        // In locals: the stream functions might, for all the compiler knows,
        // change the members, which would then be read again for each byte.
        std::FILE* const in = in_;
        const bool hex = hex_;
        int c = c_;
        bool any = false;
        int value = digit_value(c, hex);
        for (; value >= 0 && count_ < kept_digits; value = digit_value(c, hex)) {
            keep(static_cast<std::uint8_t>(value), fraction);
            c = next_byte(in);
            any = true;
        }
        // Past the digits kept, only whether one is nonzero matters, and
        // how many places the integer digits add.
        long long dropped = 0;
        bool nonzero = false;
        for (; value >= 0; value = digit_value(c, hex)) {
            nonzero = nonzero || value != 0;
            ++dropped;
            c = next_byte(in);
            any = true;
        }
        inexact_ = inexact_ || nonzero;
        exponent_ += fraction ? 0 : dropped * scale();
        c_ = c;
        return any;
    }

    void keep(std::uint8_t value, bool fraction)
    {
        if (count_ == 0 && value == 0) { // a leading zero
            exponent_ -= fraction ? scale() : 0;
            return;
        }
        if (count_ == capacity_ && !grow()) {
            return; // the read fails
        }
        digits_[count_++] = value;
        exponent_ -= fraction ? scale() : 0;
    }

    // On a failed allocation the digits are still consumed, and the read fails.
    bool grow()
    {
        if (out_of_memory_) {
            return false;
        }
        const std::size_t capacity = capacity_ * 2 < kept_digits ? capacity_ * 2 : kept_digits;
        void* digits = nullptr;
        if (digits_ == short_digits_) {
            digits = std::malloc(capacity);
            if (digits != nullptr) {
                std::memcpy(digits, short_digits_, count_);
            }
        } else {
            digits = std::realloc(digits_, capacity);
        }
        if (digits == nullptr) {
            out_of_memory_ = true;
            return false;
        }
        digits_ = static_cast<std::uint8_t*>(digits);
        capacity_ = capacity;
        return true;
    }

    // The exponent's value, held below about 10^16: far past every format's range.
    bool take_exponent()
    {
        constexpr long long bound = 1'000'000'000'000'000;
        bool any = false;
        for (int value = digit_value(c_, false); value >= 0; value = digit_value(c_, false)) {
            explicit_exponent_ =
                explicit_exponent_ < bound ? explicit_exponent_ * 10 + value : bound;
            next();
            any = true;
        }
        return any;
    }

    std::FILE* in_;
    int c_;
    kind what_ = kind::number;
    bool negative_ = false;
    bool hex_ = false;
    std::uint8_t short_digits_[64] = {};
    std::uint8_t* digits_ = short_digits_;
    std::size_t count_ = 0;
    std::size_t capacity_ = sizeof short_digits_;
    long long exponent_ = 0; // of the last digit kept
    bool exponent_negative_ = false;
    long long explicit_exponent_ = 0;
    bool inexact_ = false;
    bool out_of_memory_ = false;
};

// Reads one number's text and converts it with convert(reader).
template <class T, class Convert>
read_result<T> scan_real(std::FILE* in, Convert convert)
{
    number_reader number(in, next_after_space(in));
    if (!number.read()) {
        return {};
    }
    return {convert(number), true};
}

// An infinity, or the number rounded to format.
rounded convert(const number_reader& number, const binary_format& format)
{
    if (number.what() == number_reader::kind::infinity) {
        return {number.negative(), format.infinity_exponent(), 0};
    }
    return to_binary(number.digits(), format);
}

} // namespace

read_result<float> scan_float(std::FILE* in)
{
    return scan_real<float>(in, [](const number_reader& number) {
        if (number.what() == number_reader::kind::nan) {
            return std::bit_cast<float>(number.negative() ? 0xffc00000u : 0x7fc00000u);
        }
        const auto bits = interchange_bits(binary32, convert(number, binary32));
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    });
}

read_result<double> scan_double(std::FILE* in)
{
    return scan_real<double>(in, [](const number_reader& number) {
        if (number.what() == number_reader::kind::nan) {
            return std::bit_cast<double>(number.negative() ? 0xfff8000000000000u
                                                           : 0x7ff8000000000000u);
        }
        // Two roundings: to the 64-bit significand, then to double.
        return static_cast<double>(to_extended(convert(number, extended80)));
    });
}

} // namespace console
