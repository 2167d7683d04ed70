#include "console/real_scan.hpp"

#include "console/extended.hpp"
#include "console/space.hpp"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace console {

namespace {

int lower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

bool is_digit(int c, bool hex)
{
    const int l = lower(c);
    return (c >= '0' && c <= '9') || (hex && l >= 'a' && l <= 'f');
}

// Gathers the text of one number from the stream, one byte of lookahead.
// A short text stays in the object; a longer one moves to memory from
// malloc. (std::string would bring the C++ runtime's exception support, and
// its start-up cost, into every real-number program; and a short number
// needs no heap at all.)
class number_text {
public:
    // first is the number's first byte, already taken from the stream.
    number_text(std::FILE* in, int first) : in_(in), c_(first) {}

    number_text(const number_text&) = delete;
    number_text& operator=(const number_text&) = delete;

    // Reads one number; false if the run of bytes ends before a number does,
    // or if the text does not fit in memory.
    bool read() { return read_number() && !out_of_memory_; }

    // The text read, terminated by a zero byte.
    const char* c_str() const { return text_; }

    // Leaves the lookahead byte in the stream and frees the text.
    void release()
    {
        std::ungetc(c_, in_);
        if (text_ != short_text_) {
            std::free(text_);
        }
        text_ = short_text_;
    }

private:
    bool read_number()
    {
        if (c_ == '+' || c_ == '-') {
            take();
        }
        if (lower(c_) == 'i') {
            return word("inf") && (lower(c_) != 'i' || word("inity"));
        }
        if (lower(c_) == 'n') {
            return word("nan");
        }
        bool hex = false;
        bool digits = false;
        if (c_ == '0') {
            take();
            if (lower(c_) == 'x') {
                take();
                hex = true;
            } else {
                digits = true;
            }
        }
        digits = take_digits(hex) || digits;
        if (c_ == '.') {
            take();
            digits = take_digits(hex) || digits;
        }
        if (!digits) {
            return false;
        }
        if (lower(c_) == (hex ? 'p' : 'e')) {
            take();
            if (c_ == '+' || c_ == '-') {
                take();
            }
            return take_digits(false);
        }
        return true;
    }

    void take()
    {
        if (size_ + 1 >= capacity_) {
            grow();
        }
        if (!out_of_memory_) {
            text_[size_++] = static_cast<char>(c_);
            text_[size_] = '\0';
        }
        c_ = std::getc(in_);
    }

    // On a failed allocation the bytes are still consumed, and the read fails.
    void grow()
    {
        capacity_ *= 2;
        void* text = nullptr;
        if (text_ == short_text_) {
            text = std::malloc(capacity_);
            if (text != nullptr) {
                std::memcpy(text, short_text_, size_ + 1);
            }
        } else {
            text = std::realloc(text_, capacity_);
        }
        if (text == nullptr) {
            out_of_memory_ = true;
            return;
        }
        text_ = static_cast<char*>(text);
    }

    bool word(const char* letters)
    {
        for (; *letters != '\0'; ++letters) {
            if (lower(c_) != *letters) {
                return false;
            }
            take();
        }
        return true;
    }

    bool take_digits(bool hex)
    {
        bool any = false;
        while (is_digit(c_, hex)) {
            take();
            any = true;
        }
        return any;
    }

    std::FILE* in_;
    int c_;
    char short_text_[64] = {};
    char* text_ = short_text_;
    std::size_t size_ = 0;
    std::size_t capacity_ = sizeof short_text_;
    bool out_of_memory_ = false;
};

// Reads one number's text and converts it, as a C library's strto* does.
template <class T, class Convert>
read_result<T> scan_real(std::FILE* in, Convert convert)
{
    number_text text(in, next_after_space(in));
    read_result<T> number;
    if (text.read()) {
        number = {convert(text.c_str()), true};
    }
    text.release();
    return number;
}

} // namespace

read_result<float> scan_float(std::FILE* in)
{
    // strtof rounds the whole text once, ties to even, in the C locale.
    return scan_real<float>(in, [](const char* text) { return std::strtof(text, nullptr); });
}

read_result<double> scan_double(std::FILE* in)
{
    return scan_real<double>(in, [](const char* text) {
        const extended value = std::strtold(text, nullptr);
        return static_cast<double>(value);
    });
}

} // namespace console
