// Formatted output to standard output, with the console's conversions:
//
//   %d    signed decimal
//   %o %x the 32 bits of the value, unsigned, in octal or lowercase hex
//   %c    one byte: the value modulo 256, a zero byte included
//   %f %lf     six decimals, correctly rounded, ties to even
//   %.2f       two decimals, likewise
//
// The format is written as UTF-8 in the source and written out as GBK. Each
// conversion is checked against its argument at compile time.
#pragma once

#include "console/format/gbk.hpp"
#include "console/number/wrapping.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace console {

namespace print_detail {

enum class kind { integer, real };

// Values whose promotion to `int` keeps them whole: signed and unsigned
// char, short, unsigned short and int itself. Wider types would need a
// narrowing; a plain char is signed on some platforms and not on others.
template <class T>
concept integer_argument = std::same_as<T, int> || std::same_as<T, wrapping> ||
    (std::integral<T> && sizeof(T) < sizeof(int) && !std::same_as<T, bool> &&
     !std::same_as<T, char>);

template <class T>
concept real_argument = std::same_as<T, float> || std::same_as<T, double>;

template <class T>
constexpr kind kind_of()
{
    if constexpr (real_argument<T>) {
        return kind::real;
    } else {
        static_assert(integer_argument<T>,
                      "print takes int, a narrower integer but plain char, float or double");
        return kind::integer;
    }
}

void conversion_does_not_match_its_argument();
void unknown_conversion();

// The length of the conversion at the start of text ("d", "lf", ".2f"...), or 0.
constexpr std::size_t conversion_length(std::string_view text)
{
    for (std::string_view c : {"d", "o", "x", "c", "f", "lf", ".2f"}) {
        if (text.starts_with(c)) {
            return c.size();
        }
    }
    return 0;
}

struct argument {
    kind type;
    int integer;
    double real;
};

template <class T>
constexpr argument make_argument(const T& value)
{
    if constexpr (std::same_as<T, wrapping>) {
        return {kind::integer, value.value(), 0.0};
    } else if constexpr (real_argument<T>) {
        return {kind::real, 0, static_cast<double>(value)};
    } else {
        return {kind::integer, static_cast<int>(value), 0.0};
    }
}

// Writes a real-number conversion: decimals 2 or 6.
using real_writer = void (*)(double value, int decimals);
void write_fixed(double value, int decimals);

// The program passes write_fixed only where it prints real numbers, so that
// no other program links the printer of a double.
void write(std::string_view gbk_format, const argument* arguments, real_writer put_real);

} // namespace print_detail

// A format whose conversions match the argument types Args, in order.
template <class... Args>
class format {
public:
    template <std::size_t N>
    consteval format(const char8_t (&utf8)[N]) : text_(utf8) // NOLINT: implicit by design
    {
        constexpr std::array<print_detail::kind, sizeof...(Args)> kinds{
            print_detail::kind_of<Args>()...};
        const std::string_view text = text_.view();
        std::size_t used = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                continue;
            }
            const std::string_view conversion = text.substr(i + 1);
            const std::size_t length = print_detail::conversion_length(conversion);
            if (length == 0) {
                print_detail::unknown_conversion();
            }
            const auto wanted = conversion[length - 1] == 'f' ? print_detail::kind::real
                                                              : print_detail::kind::integer;
            if (used == kinds.size() || kinds[used] != wanted) {
                print_detail::conversion_does_not_match_its_argument();
            }
            ++used;
            i += length;
        }
        if (used != kinds.size()) {
            print_detail::conversion_does_not_match_its_argument();
        }
    }

    constexpr std::string_view gbk() const { return text_.view(); }

private:
    gbk_text text_;
};

// Writes the format with its conversions filled in, as printf would.
template <class... Args>
void print(format<std::type_identity_t<Args>...> fmt, const Args&... args)
{
    const std::array<print_detail::argument, sizeof...(Args) + 1> arguments{
        print_detail::make_argument(args)..., print_detail::argument{}};
    if constexpr ((print_detail::real_argument<Args> || ...)) {
        print_detail::write(fmt.gbk(), arguments.data(), print_detail::write_fixed);
    } else {
        print_detail::write(fmt.gbk(), arguments.data(), nullptr);
    }
}

// Writes one byte: value modulo 256, as putchar does.
void put_byte(int value);

} // namespace console
