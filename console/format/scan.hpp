// Formatted input from standard input, as scanf reads it:
//
//   %d   into int     decimal, saturating to the int range
//   %x   into int     hexadecimal, the 32 bits of a 32-bit strtoul
//   %f   into float   a real number rounded once to float
//   %lf  into double  a real number rounded to 64 bits, then to double
//   a blank           any amount of white space, none included; each
//                     conversion skips white space anyway, so a blank
//                     stands only before a conversion
//
// A prompt written before the read shows before the program waits for
// input (see stream/input.hpp). A conversion that finds no number ends the
// read; it and the conversions after it assign nothing. Each conversion is checked against its
// argument at compile time.
#pragma once

#include "console/format/integer_scan.hpp"
#include "console/format/real_scan.hpp"
#include "console/stream/input.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace console {

namespace scan_detail {

void conversion_does_not_match_its_argument();
void unknown_format_character();
void blank_after_the_last_conversion();

enum class target { int_variable, float_variable, double_variable, other };

template <class T>
constexpr target target_of()
{
    if constexpr (std::same_as<T, int>) {
        return target::int_variable;
    } else if constexpr (std::same_as<T, float>) {
        return target::float_variable;
    } else if constexpr (std::same_as<T, double>) {
        return target::double_variable;
    } else {
        return target::other;
    }
}

// The variable each conversion stores into.
constexpr target target_for(char conversion)
{
    switch (conversion) {
    case 'd':
    case 'x':
        return target::int_variable;
    case 'f':
        return target::float_variable;
    default:
        return target::double_variable;
    }
}

} // namespace scan_detail

template <class... Args>
class scan_format {
public:
    template <std::size_t N>
    consteval scan_format(const char (&text)[N]) // NOLINT: implicit by design
    {
        constexpr std::array<scan_detail::target, sizeof...(Args)> targets{
            scan_detail::target_of<Args>()...};
        std::size_t used = 0;
        const std::string_view format(text, N - 1);
        for (std::size_t i = 0; i < format.size(); ++i) {
            if (format[i] == ' ') {
                continue;
            }
            char conversion = 0;
            if (format.substr(i).starts_with("%d") || format.substr(i).starts_with("%x") ||
                format.substr(i).starts_with("%f")) {
                conversion = format[i + 1];
                i += 1;
            } else if (format.substr(i).starts_with("%lf")) {
                conversion = 'l';
                i += 2;
            } else {
                scan_detail::unknown_format_character();
            }
            if (used == targets.size() || targets[used] != scan_detail::target_for(conversion)) {
                scan_detail::conversion_does_not_match_its_argument();
            }
            conversions_[used++] = conversion;
        }
        if (used != targets.size()) {
            scan_detail::conversion_does_not_match_its_argument();
        }
        if (format.ends_with(' ')) {
            // It would skip white space after the last number and so wait,
            // on a console, for a line that is not a blank line.
            scan_detail::blank_after_the_last_conversion();
        }
    }

    // Reads the i-th conversion into value; false if it finds no number.
    template <class T>
    bool read(std::size_t i, T& value) const
    {
        read_result<T> r;
        if constexpr (std::same_as<T, int>) {
            if (conversions_[i] == 'x') {
                const auto bits = scan_hex(standard_input);
                r = {static_cast<int>(bits.value), bits.ok}; // the 32 bits, unchanged
            } else {
                r = scan_decimal(standard_input);
            }
        } else if constexpr (std::same_as<T, float>) {
            r = scan_float(standard_input);
        } else {
            r = scan_double(standard_input);
        }
        if (r) {
            value = r.value;
        }
        return r.ok;
    }

private:
    std::array<char, sizeof...(Args)> conversions_{}; // 'd', 'x', 'f' or 'l' (for "lf")
};

// Reads standard input by the format. True if every conversion assigned its
// argument.
template <class... Args>
[[nodiscard]] bool scan(scan_format<std::type_identity_t<Args>...> format, Args&... values)
{
    begin_reading();
    std::size_t i = 0;
    return (format.read(i++, values) && ...);
}

} // namespace console
