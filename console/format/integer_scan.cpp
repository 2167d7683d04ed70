#include "console/format/integer_scan.hpp"

#include "console/format/space.hpp"

#include <algorithm>
#include <limits>

namespace console {

namespace {

constexpr std::int64_t int_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::uint64_t uint_max = std::numeric_limits<std::uint32_t>::max();

// Magnitudes are held up to this cap, which is above every 32-bit limit; any
// larger number of the same sign converts the same way.
constexpr std::uint64_t magnitude_cap = uint_max + 1;

struct signed_magnitude {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// The digit's value in base 10 or 16, or -1 for a byte that is no digit.
template <int base>
int digit_value(unsigned char c)
{
    const unsigned decimal = c - unsigned{'0'};
    if (decimal < 10) {
        return static_cast<int>(decimal);
    }
    if constexpr (base == 16) {
        const unsigned letter = (c | 0x20u) - unsigned{'a'}; // either case
        if (letter < 6) {
            return static_cast<int>(letter + 10);
        }
    }
    return -1;
}

// Takes the run of digits at the front of the stream into magnitude; false
// if there is none.
template <int base>
bool take_digits(input& in, std::uint64_t& magnitude)
{
    bool any = false;
    std::uint64_t m = magnitude;
    for (;;) {
        const unsigned char* p = in.first();
        const unsigned char* const end = in.last();
        for (int d = 0; p != end && (d = digit_value<base>(*p)) >= 0; ++p) {
            m = std::min(m * base + static_cast<std::uint64_t>(d), magnitude_cap);
        }
        any = any || p != in.first();
        in.take_to(p);
        if (p != end || in.peek() == end_of_input) {
            magnitude = m;
            return any;
        }
    }
}

// The one integer scanner behind both conversions.
template <int base>
read_result<signed_magnitude> scan_integer(input& in)
{
    signed_magnitude number;
    bool digits = false;
    int c = skip_space(in);
    if (c == '+' || c == '-') {
        number.negative = c == '-';
        in.take();
        c = in.peek();
    }
    if (base == 16 && c == '0') {
        digits = true;
        in.take();
        c = in.peek();
        if (c == 'x' || c == 'X') {
            in.take();
        }
    }
    digits = take_digits<base>(in, number.magnitude) || digits;
    if (!digits) {
        return {};
    }
    return {number, true};
}

} // namespace

read_result<std::int32_t> scan_decimal(input& in)
{
    const auto number = scan_integer<10>(in);
    if (!number) {
        return {};
    }
    // At most magnitude_cap, so the negation cannot overflow.
    const auto magnitude = static_cast<std::int64_t>(number.value.magnitude);
    const std::int64_t value = number.value.negative ? -magnitude : magnitude;
    return {static_cast<std::int32_t>(std::clamp(value, int_min, int_max)), true};
}

read_result<std::uint32_t> scan_hex(input& in)
{
    const auto number = scan_integer<16>(in);
    if (!number) {
        return {};
    }
    if (number.value.magnitude > uint_max) {
        return {std::numeric_limits<std::uint32_t>::max(), true};
    }
    const auto bits = static_cast<std::uint32_t>(number.value.magnitude);
    return {number.value.negative ? 0u - bits : bits, true};
}

} // namespace console
