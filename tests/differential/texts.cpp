/*
 * Writes random number texts aimed at the places where conversions round, overflow or run out of
 * digits. For reals, a value or midpoint is built as an integer times a power of two, expanded
 * exactly, perhaps nudged, and then spelled in a random style that keeps its value. Integers are
 * built directly as strings, often around word-size limits. Choices are drawn from the case's
 * random source in a fixed order, so adding, removing or reordering a draw changes the text that a
 * seed and index replay.
 */
#include "texts.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace differential {

namespace {

// The exponents are those of the leading bit, so the spacing of values at exponent e is 2^(e -
// precision + 1).
struct format {
    int precision;
    int max_exponent;
    int min_exponent() const { return 1 - max_exponent; }
};

constexpr format formats[] = {{24, 127}, {53, 1023}, {64, 16383}};

// A value of the format, k * 2^q: anywhere, and often at the ends of its
// range. Far-out values of the extended format have thousands of digits,
// so they are taken less often.
void random_value(random& r, const format& f, u128& k, int& q)
{
    const int p = f.precision;
    const std::uint64_t top = std::uint64_t{1} << (p - 1);
    // True for about 85 percent of the extended picks, which then take the default branch with
    // exponents near zero.
    const bool far_out_rarely = f.max_exponent > 1023 && !r.chance(15);
    int e = 0;
    switch (far_out_rarely ? 0 : r.below(6)) {
    case 1:
        e = r.between(f.min_exponent(), f.max_exponent);
        break;
    case 2: { // subnormal, or the tie between zero and the smallest one
        const int bits = r.between(0, p - 1);
        // significand needs a width of at least 1, so zero is made here. Its midpoint with the
        // next value is half the smallest subnormal.
        k = bits == 0 ? 0 : r.significand(bits);
        q = f.min_exponent() - (p - 1);
        return;
    }
    case 3:
        e = f.min_exponent() + r.between(0, 2);
        break;
    case 4:
    case 5:
        // With all bits set at the top exponent, the midpoint above is the very point where
        // rounding turns to infinity.
        e = f.max_exponent - r.between(0, 2);
        break;
    default:
        e = r.between(-70, 70);
        break;
    }
    // All ones, where rounding up carries through every bit into the next exponent.
    const std::uint64_t all = p == 64 ? ~std::uint64_t{0} : (top << 1) - 1;
    k = r.chance(20) ? all : r.significand(p) | top;
    if (r.chance(30)) {
        // Often lands just above a power of two: at precision 24, a drawn 5 gives 0x800005.
        k = top | (r.significand(p - 1) & (top - 1));
    }
    // k has exactly p bits here, so its leading bit is worth 2^e.
    q = e - (p - 1);
}

// Adds a tail and lowers the power to match, changing n in place: "15" with two zeros and '1'
// becomes "15001" with power -3, or 15.001.
numeral& pad(numeral& n, std::size_t zeros, char last)
{
    n.digits.append(zeros, '0');
    n.digits += last;
    n.power -= static_cast<long long>(zeros + 1) * (n.hex ? 4 : 1);
    return n;
}

// n less by a unit of a digit zeros places past its last one.
numeral& pad_down(numeral& n, std::size_t zeros)
{
    // "15" with two zeros becomes "14" and then "14999" with power -3, or 14.999. The value must
    // be nonzero for the borrow to stop.
    decrement(n);
    n.digits.append(zeros + 1, n.hex ? 'f' : '9');
    n.power -= static_cast<long long>(zeros + 1) * (n.hex ? 4 : 1);
    return n;
}

// How far past the last digit a nudge goes: near, or past the digits kept.
std::size_t nudge_place(random& r, std::size_t length, bool hex)
{
    if (r.chance(6)) {
        const std::size_t kept = console::kept_digits;
        const std::size_t to_beyond = length < kept ? kept - length : 0;
        // Lands from three places before the kept digits run out to some way beyond. The 3 is
        // taken off only where the gap is larger, as the unsigned result would otherwise wrap.
        return to_beyond + static_cast<std::size_t>(r.between(0, 30)) - (to_beyond > 3 ? 3 : 0);
    }
    if (r.chance(5)) {
        return static_cast<std::size_t>(r.between(0, hex ? 300 : 3000));
    }
    return static_cast<std::size_t>(r.between(0, 25));
}

std::string random_digits(random& r, std::size_t count, bool hex)
{
    std::string digits;
    digits.reserve(count);
    const char* alphabet = "0123456789abcdef";
    for (std::size_t i = 0; i < count; ++i) {
        digits += alphabet[r.below(hex ? 16 : 10)];
    }
    // A nonzero first digit makes every one of the count digits significant and the value nonzero.
    // count must be at least 1.
    if (digits[0] == '0') {
        digits[0] = '1';
    }
    return digits;
}

std::string exponent_text(random& r, long long value)
{
    // The sign is written apart from the magnitude so that zeros can stand between them, as in
    // "-0005".
    std::string text;
    if (value < 0) {
        text += '-';
    } else if (r.chance(20)) {
        text += '+';
    }
    if (r.chance(10)) {
        text.append(static_cast<std::size_t>(r.between(1, 30)), '0');
    }
    return text + std::to_string(value < 0 ? -value : value);
}

std::string letters_cased(random& r, std::string text)
{
    // Changes all letters or none, including the x of a prefix and the exponent letter.
    if (r.chance(30)) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    return text;
}

} // namespace

// A numeral at or near a rounding decision of one of the formats.
numeral near_value(random& r)
{
    // Half-way points are where a single far digit decides the result, so most branches start from
    // one.
    const format& f = formats[r.below(3)];
    u128 k = 0;
    int q = 0;
    random_value(r, f, k, q);
    const bool hex = r.chance(25);
    const auto write = [hex](u128 n, int e) { return hex ? exact_hex(n, e) : exact_decimal(n, e); };
    switch (r.below(10)) {
    case 0: // the value itself
        // Zero has no expansion here, so the smallest subnormal takes its place.
        if (k == 0) {
            k = 1;
        }
        return write(k, q);
    case 1:
    case 2:
    case 3: // the midpoint between it and the next
        // (2k + 1) * 2^(q - 1) is (k + 1/2) * 2^q: k = 5 and q = 0 give 11/2 = 5.5. A 64-bit k
        // needs the wider type for this.
        return write(2 * k + 1, q - 1);
    case 4:
    case 5: { // the midpoint moved by a binary fraction of the spacing
        // 2k + 1 has up to 65 bits, so a shift of 62 still fits in 128. One unit is then 2^-(j +
        // 1) of the spacing, enough to break the tie.
        const int j = r.between(1, 62);
        const u128 n = (2 * k + 1) << j;
        return write(r.coin() ? n + 1 : n - 1, q - 1 - j);
    }
    default: { // the midpoint moved up or down in a far digit, or padded with zeros
        numeral n = write(2 * k + 1, q - 1);
        const std::size_t zeros = nudge_place(r, n.digits.size(), hex);
        switch (r.below(5)) {
        // Only the spelling grows: the value is still an exact tie, which trailing zeros must not
        // break.
        case 0:
            n.digits.append(zeros, '0');
            n.power -= static_cast<long long>(zeros) * (hex ? 4 : 1);
            return n;
        case 1:
        case 2:
            // A single 1 far out puts the value above the tie, so it must round up.
            return pad(n, zeros, '1');
        default:
            // A string of nines or f's keeps it below the tie, so it must round down.
            return pad_down(n, zeros);
        }
    }
    }
}

numeral random_numeral(random& r)
{
    numeral n;
    switch (r.below(10)) {
    case 0:
    case 1: { // long: hundreds or thousands of digits, now and then more than are kept
        const std::size_t count = r.chance(5) ? static_cast<std::size_t>(r.between(11000, 13000))
                                              : static_cast<std::size_t>(r.between(20, 800));
        n.digits = random_digits(r, count, false);
        // place is the decimal exponent just above the first digit, whatever the count. The nearer
        // range spans double's limits, the wider one those of the extended format.
        const long long place = r.chance(70) ? r.between(-330, 310) : r.between(-4955, 4935);
        n.power = place - static_cast<long long>(count);
        return n;
    }
    case 2:
    case 3: { // hexadecimal
        const std::size_t count =
            static_cast<std::size_t>(r.chance(10) ? r.between(33, 400) : r.between(1, 32));
        n.hex = true;
        n.digits = random_digits(r, count, true);
        // Here place counts bits, so each digit takes four off the power.
        const long long place = r.chance(70) ? r.between(-1100, 1030) : r.between(-16460, 16390);
        n.power = place - 4 * static_cast<long long>(count);
        return n;
    }
    case 4: // far out: beyond every format's range, or just inside it
        n.digits = random_digits(r, static_cast<std::size_t>(r.between(1, 20)), false);
        // Even 20 digits at 10^-5000 stay below 10^-4980, too small for any of the formats, and
        // 10^5000 is too large for them all.
        n.power = r.chance(20) ? (r.coin() ? 1 : -1) * r.between(5000LL, 1'000'000'000'000'000LL)
                               : r.between(-4975, 4935);
        return n;
    default: // short
        n.digits = random_digits(r, static_cast<std::size_t>(r.between(1, 20)), false);
        n.power = r.chance(80) ? r.between(-30, 30) : r.between(-400, 330);
        return n;
    }
}

// The numeral as a text, in one of the many ways of writing it.
std::string spelled(random& r, const numeral& n)
{
    std::string text = r.chance(3) ? " \t\n" : "";
    text += n.negative ? "-" : r.chance(10) ? "+" : "";
    // Works on copies. Moving the point or adding zeros must be balanced by the exponent, so that
    // the text still equals n.
    std::string digits = n.digits;
    long long power = n.power;
    const auto length = static_cast<long long>(digits.size());
    const long long scale = n.hex ? 4 : 1;
    std::string body;
    // Where the point goes: after `point` of the digits, moving the exponent.
    long long point = length;
    // Matters only when the exponent comes out as zero: it then says whether one may be written
    // anyway.
    bool exponent = true;
    switch (r.below(4)) {
    case 0:
        break;
    case 1:
        point = 1;
        break;
    case 2: // as it would be written without an exponent, where that is short enough
        // "15" with power 2 becomes "1500". Hexadecimal is left out because its power counts bits,
        // not digits.
        if (power >= 0 && power <= 40 && !n.hex) {
            digits.append(static_cast<std::size_t>(power), '0');
            point = static_cast<long long>(digits.size());
            power = 0;
            exponent = r.coin();
        } else if (power < 0 && -power <= length + (n.hex ? 0 : 400) && power % scale == 0) {
            // "15" with power -4 puts the point at -2, so two zeros go in front and the text reads
            // ".0015". A hexadecimal power must be a multiple of 4 for the point to fall between
            // digits.
            point = length + power / scale;
            if (point < 0) {
                digits.insert(0, static_cast<std::size_t>(-point), '0');
                point = 0;
            }
            exponent = r.coin();
        }
        break;
    default: // zeros first, and the point anywhere
        const long long zeros = r.chance(3) ? r.between(11000, 13000) : r.between(1, 30);
        // Zeros in front leave the power alone, but point counts places in the lengthened string.
        digits.insert(0, static_cast<std::size_t>(zeros), '0');
        point = r.chance(50) ? r.between(0, 1) : r.between(0LL, zeros + length);
        break;
    }
    // "15" with the point after one digit gives 1, so "1.5e1". Hexadecimal "a8" split the same way
    // gives 4, so "0xa.8p4".
    const long long written = power + scale * (static_cast<long long>(digits.size()) - point);
    body = digits.substr(0, static_cast<std::size_t>(point));
    // With no digits after it the point is usually left out, but "15." is also tried.
    if (point < static_cast<long long>(digits.size()) || r.chance(10)) {
        body += '.';
        body += digits.substr(static_cast<std::size_t>(point));
    }
    if (body == ".") {
        body = "0";
    }
    if (body[0] == '.' && r.coin()) {
        body = "0" + body;
    }
    // A nonzero exponent has to be written or the value would change.
    if (written != 0 || (exponent && r.coin())) {
        body += n.hex ? 'p' : 'e';
        body += exponent_text(r, written);
    }
    return text + letters_cased(r, (n.hex ? "0x" : "") + body);
}

std::string special_text(random& r)
{
    // Several exponents are too long for a 64-bit integer, so a reader must not let them wrap. A
    // zero stays zero whatever its exponent.
    const char* words[] = {"inf",
                           "infinity",
                           "nan",
                           "0",
                           ".0",
                           "0.0e999999999",
                           "0x0p-99",
                           "1e99999999999999999999999999",
                           "1e-99999999999999999999999999",
                           "0x1p99999999999999999999999",
                           "0x1p-99999999999999999999999",
                           "0e+999999999999999999999999999999"};
    std::string text = r.coin() ? "-" : r.chance(20) ? "+" : "";
    return text + letters_cased(r, words[r.below(std::size(words))]);
}

std::string real_text(random& r)
{
    if (r.chance(2)) {
        return special_text(r);
    }
    // The sign is drawn here because both generators return positive numerals.
    numeral n = r.chance(60) ? near_value(r) : random_numeral(r);
    n.negative = r.coin();
    return spelled(r, n);
}

std::string integer_text(random& r)
{
    std::string text = r.chance(25) ? "-" : r.chance(30) ? "+" : "";
    if (r.chance(10)) {
        // Leading zeros lengthen the text without changing its value, and may come before an edge
        // value too.
        text.append(static_cast<std::size_t>(r.between(1, 12)), '0');
    }
    // Values on both sides of 2^31, 2^32 and 2^63, and 2^64 itself. 46340 squared still fits in a
    // signed 32-bit integer, 46341 squared does not.
    const char* edges[] = {"0",
                           "1",
                           "2147483647",
                           "2147483648",
                           "2147483649",
                           "4294967295",
                           "4294967296",
                           "46340",
                           "46341",
                           "65535",
                           "65536",
                           "9223372036854775807",
                           "9223372036854775808",
                           "18446744073709551616"};
    switch (r.below(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Ten digits reach past 4294967296, so these fall on both sides of the 32-bit limits.
        return text + random_digits(r, static_cast<std::size_t>(r.between(1, 10)), false);
    case 4:
    case 5:
        return text + random_digits(r, static_cast<std::size_t>(r.between(1, 4)), false);
    case 6:
    case 7:
        return text + edges[r.below(std::size(edges))];
    default: // beyond every integer type
        return text + random_digits(r, static_cast<std::size_t>(r.between(11, 40)), false);
    }
}

std::string hex_integer_text(random& r)
{
    // The last entry has 24 digits but is worth only 65535, so counting digits is not enough to
    // detect overflow.
    const char* edges[] = {"ffffffff",
                           "100000000",
                           "7fffffff",
                           "80000000",
                           "ffff",
                           "10000",
                           "ffffffffffffffff",
                           "10000000000000000",
                           "0",
                           "00000000000000000000ffff"};
    std::string digits;
    switch (r.below(6)) {
    case 0:
        digits = edges[r.below(std::size(edges))];
        break;
    case 1:
    case 2:
        // Sixteen digits fill 64 bits, so the longer ones overflow.
        digits = random_digits(r, static_cast<std::size_t>(r.between(1, 24)), true);
        break;
    default:
        digits = random_digits(r, static_cast<std::size_t>(r.between(1, 8)), true);
        break;
    }
    const char* prefixes[] = {"", "", "0x", "0X"};
    std::string text = r.chance(25) ? "-" : r.chance(10) ? "+" : "";
    // Half the prefixes are empty. The prefix is not recased with the digits, so "0X" may stand
    // before lower-case ones.
    return text + prefixes[r.below(4)] + letters_cased(r, digits);
}

} // namespace differential
