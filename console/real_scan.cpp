#include "console/real_scan.hpp"

#include "console/extended.hpp"
#include "console/space.hpp"

#include <cstdlib>
#include <string>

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
class number_text {
public:
    explicit number_text(std::FILE* in) : in_(in), c_(std::getc(in)) {}

    // Leaves the lookahead byte in the stream.
    ~number_text() { std::ungetc(c_, in_); }

    number_text(const number_text&) = delete;
    number_text& operator=(const number_text&) = delete;

    // Reads one number; false if the run of bytes ends before a number does.
    bool read()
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

    const char* c_str() const { return text_.c_str(); }

private:
    void take()
    {
        text_.push_back(static_cast<char>(c_));
        c_ = std::getc(in_);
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
    std::string text_;
};

} // namespace

read_result<float> scan_float(std::FILE* in)
{
    skip_space(in);
    number_text text(in);
    if (!text.read()) {
        return {};
    }
    // strtof rounds the whole text once, ties to even, in the C locale.
    return {std::strtof(text.c_str(), nullptr), true};
}

read_result<double> scan_double(std::FILE* in)
{
    skip_space(in);
    number_text text(in);
    if (!text.read()) {
        return {};
    }
    const extended value = std::strtold(text.c_str(), nullptr);
    return {static_cast<double>(value), true};
}

} // namespace console
