#include "console/format/print.hpp"

#include "console/stream/output.hpp"

#include <charconv>
#include <cstdint>

namespace console {

namespace {

void put(std::string_view bytes)
{
    write_bytes(stream::out, bytes);
}

template <class T>
void put_integer(T value, int base)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    put({digits, static_cast<std::size_t>(end - digits)});
}

} // namespace

void put_byte(int value)
{
    const auto byte = static_cast<char>(static_cast<unsigned char>(value));
    write_bytes(stream::out, {&byte, 1});
}

void print_detail::write(std::string_view format, const argument* arguments, real_writer put_real)
{
    while (!format.empty()) {
        // A plain loop, not find(): the C library's memchr would be one more
        // symbol for the dynamic loader to bind at every start.
        std::size_t percent = 0;
        while (percent < format.size() && format[percent] != '%') {
            ++percent;
        }
        put(format.substr(0, percent));
        if (percent == format.size()) {
            return;
        }
        format.remove_prefix(percent + 1);
        const argument& a = *arguments++;
        const auto bits = static_cast<std::uint32_t>(a.integer);
        switch (format.front()) {
        case 'd':
            put_integer(a.integer, 10);
            break;
        case 'o':
            put_integer(bits, 8);
            break;
        case 'x':
            put_integer(bits, 16);
            break;
        case 'c':
            put_byte(a.integer);
            break;
        case '.': // ".2f", the one precision in use
            put_real(a.real, 2);
            break;
        default: // "f" and "lf"
            put_real(a.real, 6);
            break;
        }
        format.remove_prefix(conversion_length(format));
    }
}

} // namespace console
