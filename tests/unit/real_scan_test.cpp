// The real-number readers on streams of given bytes. Values are compared by
// their bits, so that -0 and the last significand bit count; the expected
// bits are the exact value of the text rounded as each reader must round it.
#include "console/format/real_scan.hpp"
#include "console/number/text_to_binary.hpp"
#include "text_input.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <type_traits>

namespace {

constexpr int end = console::end_of_input;

// What a read gives, and the byte it leaves next in the stream.
template <class T>
struct scanned {
    console::read_result<T> result;
    int next;
};

template <class T>
bool operator==(const scanned<T>& a, const scanned<T>& b)
{
    using bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    return a.result.ok == b.result.ok && a.next == b.next &&
           std::bit_cast<bits>(a.result.value) == std::bit_cast<bits>(b.result.value);
}

// What the read gives with the text in memory; read a few bytes at a time,
// the text must give the same.
template <class T>
scanned<T> scan(console::read_result<T> (*read)(console::input&), const std::string& text)
{
    scanned<T> first{};
    for (const std::size_t size : unit::buffer_sizes) {
        unit::text_input in(text, size);
        scanned<T> s{read(in.get()), 0};
        s.next = in.get().peek();
        if (size == unit::buffer_sizes.front()) {
            first = s;
        } else if (!(s == first)) {
            ADD_FAILURE() << "a read " << in.describe() << " differs from one in memory, text "
                          << text.substr(0, 80);
        }
    }
    return first;
}

// The text for a failure message; a long one cut short.
std::string shown(const std::string& text)
{
    if (text.size() <= 80) {
        return '"' + text + '"';
    }
    return '"' + text.substr(0, 70) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

template <class Bits>
std::string hex(Bits bits)
{
    std::ostringstream os;
    os << "0x" << std::hex << std::uppercase << std::setw(2 * sizeof(Bits)) << std::setfill('0')
       << static_cast<std::uint64_t>(bits);
    return os.str();
}

template <class Bits>
struct accepted {
    std::string text;
    Bits bits;
    int next; // the byte left unread, or end
};

using double_case = accepted<std::uint64_t>;
using float_case = accepted<std::uint32_t>;

template <class Bits, class T>
void expect_reads(console::read_result<T> (*read)(console::input&), const accepted<Bits>& c)
{
    const auto s = scan(read, c.text);
    ASSERT_TRUE(s.result.ok) << "text " << shown(c.text) << " failed";
    const auto got = std::bit_cast<Bits>(s.result.value);
    EXPECT_EQ(got, c.bits) << "text " << shown(c.text) << "\n  got:  " << hex(got)
                           << "\n  want: " << hex(c.bits);
    EXPECT_EQ(s.next, c.next) << "text " << shown(c.text);
}

// 1 + 2^-53 + 2^-64, exactly: the tie between two values of 64 bits that lie
// on both sides of the tie 1 + 2^-53 between the doubles 1 and 1 + 2^-52.
const std::string tie_at_64_bits =
    "1.0000000000000001110765125711399292640635394491255283355712890625";
// 1 + 2^-24, exactly: the tie between the floats 1 and 1 + 2^-23.
const std::string float_tie = "1.000000059604644775390625";

const std::string zeros(1000, '0');
// More zeros than a reader keeps digits: what follows them can only break a tie.
const std::string beyond_kept(console::kept_digits, '0');

TEST(ScanDouble, ReadsEveryForm)
{
    const double_case cases[] = {
        {"1.5", 0x3FF8000000000000, end},
        {"+2.5x", 0x4004000000000000, 'x'},
        {"-2.5", 0xC004000000000000, end},
        {" \t\n\v\f\r7", 0x401C000000000000, end},
        {"0", 0x0000000000000000, end},
        {"-0", 0x8000000000000000, end},
        {"-0.0e5", 0x8000000000000000, end},
        {".5", 0x3FE0000000000000, end},
        {"5.", 0x4014000000000000, end},
        {"1e3;", 0x408F400000000000, ';'},
        {"1E-3", 0x3F50624DD2F1A9FC, end},
        {"1e+3", 0x408F400000000000, end},
        {"0.1", 0x3FB999999999999A, end},
        {"2.5 7", 0x4004000000000000, ' '},
        {"3,5", 0x4008000000000000, ','},
        {"000000000000000000000001.25", 0x3FF4000000000000, end},
        {"123456789012345678901234567890", 0x45F8EE90FF6C373E, end},
        {"0x1.8p1", 0x4008000000000000, end},
        {"0X1.8P+1", 0x4008000000000000, end},
        {"-0x.8p-1", 0xBFD0000000000000, end},
        {"0x10", 0x4030000000000000, end},
        {"0xAbC.dEfp-4 ", 0x406579BDE0000000, ' '},
        {"0x1g", 0x3FF0000000000000, 'g'},
        {"0x1e", 0x403E000000000000, end},
        {"inf", 0x7FF0000000000000, end},
        {"INF", 0x7FF0000000000000, end},
        {"Infinity", 0x7FF0000000000000, end},
        {"-iNfInItY", 0xFFF0000000000000, end},
        {"infinity5", 0x7FF0000000000000, '5'},
        {"infx", 0x7FF0000000000000, 'x'},
        {"+inf", 0x7FF0000000000000, end},
    };
    for (const auto& c : cases) {
        expect_reads(console::scan_double, c);
    }
}

TEST(ScanDouble, RoundsAtTheEndsOfTheRange)
{
    const double_case cases[] = {
        {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF, end},
        {"1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF, end},
        {"1.7976931348623159e308", 0x7FF0000000000000, end},
        {"1e400", 0x7FF0000000000000, end},
        {"-1e400", 0xFFF0000000000000, end},
        {"0x1p-1074", 0x0000000000000001, end},
        // Half the smallest subnormal is a tie with zero.
        {"0x1p-1075", 0x0000000000000000, end},
        {"0x1.8p-1075", 0x0000000000000001, end},
        // 10.5 and 12.5 units of the smallest subnormal, and a bit far below.
        {"0X2.A000000000001P-1072", 0x000000000000000B, end},
        {"-0x0.0000000000000000000000032000000000001p-976", 0x800000000000000D, end},
        {"4.9e-324", 0x0000000000000001, end},
        {"2.5e-324", 0x0000000000000001, end},
        {"2.4e-324", 0x0000000000000000, end},
        {"1e-400", 0x0000000000000000, end},
        {"-1e-400", 0x8000000000000000, end},
    };
    for (const auto& c : cases) {
        expect_reads(console::scan_double, c);
    }
}

TEST(ScanDouble, RoundsToSixtyFourBitsThenToDouble)
{
    const double_case cases[] = {
        // 1 + 2^-53, the tie between 1 and 1 + 2^-52: the even 1.
        {"1.00000000000000011102230246251565404236316680908203125", 0x3FF0000000000000, end},
        // 1 + 2^-53 + 2^-66 is nearer 1 + 2^-52, but its 64 bits are the tie.
        {"1.000000000000000111035854989671722847788259969092905521392822265625", 0x3FF0000000000000,
         end},
        // 1 + 3 * 2^-53 - 2^-66 is nearer 1 + 2^-52, but its 64 bits are the
        // tie whose even side is 1 + 2^-51.
        {"1.000000000000000333053354860390893321664407267235219478607177734375", 0x3FF0000000000002,
         end},
        {tie_at_64_bits, 0x3FF0000000000000, end},
        // 1 + 2^-53 + 2^-63 is beyond half a unit of the 64th bit.
        {"1.000000000000000111130722679764204485763912089169025421142578125", 0x3FF0000000000001,
         end},
        // The same in hexadecimal: 1 + 2^-53, + 2^-85, + 2^-65; 1 + 3 * 2^-53.
        {"0x1.00000000000008p0", 0x3FF0000000000000, end},
        {"0x1.0000000000000800000008p0", 0x3FF0000000000000, end},
        {"0x1.00000000000008008p0", 0x3FF0000000000000, end},
        {"0x1.00000000000018p0", 0x3FF0000000000002, end},
    };
    for (const auto& c : cases) {
        expect_reads(console::scan_double, c);
    }
}

TEST(ScanDouble, ReadsEveryDigitOfALongText)
{
    const double_case cases[] = {
        // A thousand digits past the 64-bit tie decide it: 1 + 2^-53 + 2^-63.
        {tie_at_64_bits + zeros + "1", 0x3FF0000000000001, end},
        {tie_at_64_bits + zeros, 0x3FF0000000000000, end},
        {zeros + "1.5", 0x3FF8000000000000, end},
        {"0." + zeros + "1e1000", 0x3FB999999999999A, end},
        {"1" + zeros + "e-1000x", 0x3FF0000000000000, 'x'},
        {"1" + zeros, 0x7FF0000000000000, end},
        {"0." + zeros + "1", 0x0000000000000000, end},
        // Past the digits kept: a nonzero digit still breaks the tie, and
        // integer digits still count.
        {tie_at_64_bits + beyond_kept + "1;", 0x3FF0000000000001, ';'},
        {tie_at_64_bits + beyond_kept + "0", 0x3FF0000000000000, end},
        {"1" + beyond_kept + "e-11520", 0x3FF0000000000000, end},
        {"1" + beyond_kept + "7e-11521", 0x3FF0000000000000, end},
    };
    for (const auto& c : cases) {
        expect_reads(console::scan_double, c);
    }
}

// m * 2^-k written out: "0." and its k decimal places, the digits of m * 5^k.
std::string exact_binary_fraction(std::string m, int k)
{
    for (int i = 0; i < k; ++i) {
        int carry = 0;
        for (std::size_t j = m.size(); j-- > 0;) {
            const int product = (m[j] - '0') * 5 + carry;
            m[j] = static_cast<char>('0' + product % 10);
            carry = product / 10;
        }
        if (carry != 0) {
            m.insert(m.begin(), static_cast<char>('0' + carry));
        }
    }
    return "0." + std::string(static_cast<std::size_t>(k) - m.size(), '0') + m;
}

// The text with its last digit replaced.
std::string last_digit(std::string text, char digit)
{
    text.back() = digit;
    return text;
}

// The longest boundaries of the two roundings, where the rounded value
// changes, have as many significant digits as a reader keeps: the last
// digit kept, and then whether any digit follows, decide them.
TEST(ScanReal, KeepsEveryDigitThatDecidesARounding)
{
    // (2^64 + 1) * 2^-1139: its 64-bit value ties to 2^-1075, which ties to
    // 0; anything above rounds to 2^-1075 + 2^-1138 and so to 2^-1074.
    const std::string double_boundary = exact_binary_fraction("18446744073709551617", 1139);
    // (2^25 - 1) * 2^-150: the tie between (2^24 - 1) * 2^-149 and 2^-125.
    const std::string float_boundary = exact_binary_fraction("33554431", 150);
    ASSERT_EQ(double_boundary.size() - double_boundary.find_first_not_of("0."),
              console::double_kept_digits);
    ASSERT_EQ(float_boundary.size() - float_boundary.find_first_not_of("0."),
              console::float_kept_digits);
    ASSERT_EQ(double_boundary.back(), '5');
    ASSERT_EQ(float_boundary.back(), '5');

    const double_case double_cases[] = {
        {double_boundary, 0x0000000000000000, end},
        {double_boundary + "1", 0x0000000000000001, end},
        {double_boundary + zeros + "1", 0x0000000000000001, end},
        {double_boundary + zeros, 0x0000000000000000, end},
        {last_digit(double_boundary, '6'), 0x0000000000000001, end},
        {last_digit(double_boundary, '4') + "99999999999999999999", 0x0000000000000000, end},
        {"-" + double_boundary + "1", 0x8000000000000001, end},
    };
    for (const auto& c : double_cases) {
        expect_reads(console::scan_double, c);
    }
    const float_case float_cases[] = {
        {float_boundary, 0x01000000, end},
        {float_boundary + "1", 0x01000000, end},
        {last_digit(float_boundary, '4') + "99999999999999999999", 0x00FFFFFF, end},
        {last_digit(float_boundary, '4') + zeros + "1", 0x00FFFFFF, end},
        {float_boundary + "e0", 0x01000000, end},
    };
    for (const auto& c : float_cases) {
        expect_reads(console::scan_float, c);
    }
}

TEST(ScanDouble, ReadsNanWithItsSign)
{
    for (const char* text : {"nan", "NaN", "NAN", "nAn"}) {
        const auto s = scan(console::scan_double, text);
        ASSERT_TRUE(s.result.ok) << text;
        EXPECT_TRUE(std::isnan(s.result.value)) << text;
        EXPECT_FALSE(std::signbit(s.result.value)) << text;
    }
    const auto s = scan(console::scan_double, "-NaN)");
    ASSERT_TRUE(s.result.ok);
    EXPECT_TRUE(std::isnan(s.result.value));
    EXPECT_TRUE(std::signbit(s.result.value));
    EXPECT_EQ(s.next, ')');
}

TEST(ScanFloat, ReadsEveryForm)
{
    const float_case cases[] = {
        {"1.5", 0x3FC00000, end},
        {"-0", 0x80000000, end},
        {"0.1", 0x3DCCCCCD, end},
        {" \n-2.5e-1x", 0xBE800000, 'x'},
        {"0x1.8p1;", 0x40400000, ';'},
        {"16777217", 0x4B800000, end},
        {"16777219", 0x4B800002, end},
        {"inf", 0x7F800000, end},
        {"-Infinity", 0xFF800000, end},
        {"3.4028234663852886e38", 0x7F7FFFFF, end},
        // Just below and just above the tie between the largest float and 2^128.
        {"3.4028235677973366e38", 0x7F7FFFFF, end},
        {"3.4028235677973367e38", 0x7F800000, end},
        {"1e39", 0x7F800000, end},
        {"-1e39", 0xFF800000, end},
        {"0x1.fffffep127", 0x7F7FFFFF, end},
        {"0x1.ffffffp127", 0x7F800000, end},
        {"1.4e-45", 0x00000001, end},
        {"7e-46", 0x00000000, end},
        {"0x1p-149", 0x00000001, end},
        {"0x1p-150", 0x00000000, end},
        // Past the tie with a bit far below it: the C library here reads 164 and 0.
        {"0x1.490001p-142", 0x000000A5, end},
        {"0x1.000001p-150", 0x00000001, end},
        {"1e-46", 0x00000000, end},
        {"-1e-50", 0x80000000, end},
    };
    for (const auto& c : cases) {
        expect_reads(console::scan_float, c);
    }
}

TEST(ScanFloat, RoundsOnceToFloat)
{
    const float_case cases[] = {
        {float_tie, 0x3F800000, end},
        {"0x1.000001p0", 0x3F800000, end},
        // 1 + 2^-24 + 2^-60: a double in between would make it the tie.
        {"1.000000059604644776257986737988403547205962240695953369140625", 0x3F800001, end},
        // 1 + 2^-24 + 2^-80: so would 64 bits in between.
        {"1.00000005960464477539062582718061255302767487140869206996285356581211090087890625",
         0x3F800001, end},
        {"0x1.0000010000000000000001p0", 0x3F800001, end},
        {float_tie + zeros + "1", 0x3F800001, end},
        {float_tie + zeros, 0x3F800000, end},
    };
    for (const auto& c : cases) {
        expect_reads(console::scan_float, c);
    }
}

TEST(ScanFloat, ReadsNan)
{
    const auto s = scan(console::scan_float, "NaN ");
    ASSERT_TRUE(s.result.ok);
    EXPECT_TRUE(std::isnan(s.result.value));
    EXPECT_EQ(s.next, ' ');
}

// A text that stops inside a number fails; what it took stays taken and the
// byte that stopped it is left.
TEST(ScanReal, FailsWhereTheTextStopsInsideANumber)
{
    const struct {
        std::string text;
        int next;
    } cases[] = {
        {"", end},    {" \n\t", end}, {"abc", 'a'},   {"-", end},        {"+", end},
        {"- 1", ' '}, {"+-1", '-'},   {".", end},     {".e1", 'e'},      {"-.x", 'x'},
        {"e5", 'e'},  {"1e", end},    {"1ez", 'z'},   {"1e+", end},      {"1E-x", 'x'},
        {"0x", end},  {"0xg", 'g'},   {"0x.p1", 'p'}, {"0x1p", end},     {"0x1p+q", 'q'},
        {"i", end},   {"in", end},    {"infin", end}, {"infinit!", '!'}, {"infinite", 'e'},
        {"na", end},  {"nax", 'x'},   {"-n", end},
    };
    for (const auto& c : cases) {
        const auto d = scan(console::scan_double, c.text);
        EXPECT_FALSE(d.result.ok) << "scan_double read " << shown(c.text);
        EXPECT_EQ(d.next, c.next) << "scan_double, text " << shown(c.text);
        const auto f = scan(console::scan_float, c.text);
        EXPECT_FALSE(f.result.ok) << "scan_float read " << shown(c.text);
        EXPECT_EQ(f.next, c.next) << "scan_float, text " << shown(c.text);
    }
}

} // namespace
