#include "console/format/integer_scan.hpp"

#include "console/format/space.hpp"
#include "console/stream/input.hpp"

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

int digit_value(int c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// The one integer scanner behind both conversions.
read_result<signed_magnitude> scan_integer(std::FILE* in, int base)
{
    signed_magnitude number;
    bool digits = false;
    int c = next_after_space(in);
    if (c == '+' || c == '-') {
        number.negative = c == '-';
        c = next_byte(in);
    }
    if (base == 16 && c == '0') {
        digits = true;
        c = next_byte(in);
        if (c == 'x' || c == 'X') {
            c = next_byte(in);
        }
    }
    for (int d = digit_value(c, base); d >= 0; d = digit_value(c, base)) {
        digits = true;
        const auto next = number.magnitude * static_cast<std::uint64_t>(base);
        number.magnitude = std::min(next + static_cast<std::uint64_t>(d), magnitude_cap);
        c = next_byte(in);
    }
    std::ungetc(c, in);
    if (!digits) {
        return {};
    }
    return {number, true};
}

} // namespace

read_result<std::int32_t> scan_decimal(std::FILE* in)
{
    const auto number = scan_integer(in, 10);
    if (!number) {
        return {};
    }
    // At most magnitude_cap, so the negation cannot overflow.
    const auto magnitude = static_cast<std::int64_t>(number.value.magnitude);
    const std::int64_t value = number.value.negative ? -magnitude : magnitude;
    return {static_cast<std::int32_t>(std::clamp(value, int_min, int_max)), true};
}

read_result<std::uint32_t> scan_hex(std::FILE* in)
{
    const auto number = scan_integer(in, 16);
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
