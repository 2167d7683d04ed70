// The integer readers on streams of given bytes: the value read, and the
// byte the stream holds next, which no program shows.
#include "console/format/integer_scan.hpp"
#include "text_input.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

template <class T>
struct scan_case {
    std::string name;
    std::string input;
    bool ok;
    T value;  // checked only when ok
    int next; // the byte left unread next, or EOF (console::end_of_input)
};

template <class T>
void PrintTo(const scan_case<T>& c, std::ostream* os)
{
    *os << c.name;
}

template <class T>
std::string case_name(const ::testing::TestParamInfo<scan_case<T>>& info)
{
    return info.param.name;
}

// Blanks in runs of every length up to 70, each run ended by one of the
// other white space bytes: most of the eight-byte words in it mix them.
std::string long_white_space()
{
    std::string text;
    const std::string others = "\t\n\v\f\r";
    for (std::size_t run = 0; run <= 70; ++run) {
        text += std::string(run, ' ') + others[run % others.size()];
    }
    return text + std::string(200, ' ');
}

using decimal_case = scan_case<std::int32_t>;
using hex_case = scan_case<std::uint32_t>;

std::vector<decimal_case> decimal_cases()
{
    return {
        {"digits", "123", true, 123, EOF},
        {"stops_at_blank", "123 4", true, 123, ' '},
        {"negative", "-45x", true, -45, 'x'},
        {"plus_sign", "+7\n", true, 7, '\n'},
        {"leading_zeros", "0000000000000000000000000000042", true, 42, EOF},
        {"minus_zero", "-0", true, 0, EOF},
        {"int_max", std::to_string(INT_MAX), true, INT_MAX, EOF},
        {"int_min", std::to_string(INT_MIN), true, INT_MIN, EOF},
        // Beyond the range the value saturates and the whole number is consumed.
        {"above_int_max", "2147483648;", true, INT_MAX, ';'},
        {"below_int_min", "-2147483649;", true, INT_MIN, ';'},
        {"two_to_the_32", "4294967296;", true, INT_MAX, ';'},
        {"minus_two_to_the_32", "-4294967296;", true, INT_MIN, ';'},
        {"two_to_the_64", "18446744073709551616;", true, INT_MAX, ';'},
        {"minus_two_to_the_64", "-18446744073709551617;", true, INT_MIN, ';'},
        {"forty_digits", "9999999999999999999999999999999999999999 1", true, INT_MAX, ' '},
        {"every_white_space_byte", " \t\n\v\f\r12", true, 12, EOF},
        // Long runs of white space, blanks and the other five mixed.
        {"long_white_space", long_white_space() + "12", true, 12, EOF},
        {"high_byte_after_long_white_space",
         long_white_space() + "\x89" + std::string(16, ' ') + "1", false, 0, 0x89},
        {"control_byte_after_long_white_space",
         long_white_space() + "\x0e" + std::string(16, ' ') + "1", false, 0, 0x0e},
        {"stops_at_zero_byte", "12\0"s, true, 12, '\0'},
        {"stops_at_point", "12.5", true, 12, '.'},
        {"stops_at_x", "0x1f", true, 0, 'x'},
        {"stops_at_exponent", "1e3", true, 1, 'e'},
        {"stops_at_high_byte", "7\xb2", true, 7, 0xb2},
        {"empty", "", false, 0, EOF},
        {"white_space_only", " \t\n", false, 0, EOF},
        {"letter", "abc", false, 0, 'a'},
        {"point", ".5", false, 0, '.'},
        // The sign stays consumed.
        {"sign_alone", "-", false, 0, EOF},
        {"sign_then_letter", "-x", false, 0, 'x'},
        {"sign_then_blank", "- 5", false, 0, ' '},
        {"two_signs", "+-5", false, 0, '-'},
        // Only the six C-locale bytes are white space, not 0xa0 or 0x85.
        {"no_break_space", "\xa0"s + "1", false, 0, 0xa0},
        {"next_line_byte", "\x85"s + "1", false, 0, 0x85},
    };
}

std::vector<hex_case> hex_cases()
{
    return {
        {"digits", "ff", true, 0xff, EOF},
        {"upper_case", "FF", true, 0xff, EOF},
        {"mixed_case", "AbCdEf", true, 0xabcdef, EOF},
        {"prefix", "0x1F", true, 0x1f, EOF},
        {"upper_case_prefix", "0X1f", true, 0x1f, EOF},
        {"plus_sign", "+1a", true, 0x1a, EOF},
        {"decimal_digits", "10", true, 0x10, EOF},
        {"zero", "0", true, 0, EOF},
        {"minus_zero", "-0", true, 0, EOF},
        {"all_32_bits", "ffffffff", true, 0xffffffff, EOF},
        // A minus sign negates modulo 2^32.
        {"minus_one", "-1", true, 0xffffffff, EOF},
        {"minus_ff", "-ff", true, 0xffffff01, EOF},
        {"minus_with_prefix", "-0x10", true, 0xfffffff0, EOF},
        {"minus_all_32_bits", "-ffffffff", true, 1, EOF},
        {"minus_top_bit", "-80000000", true, 0x80000000, EOF},
        // Above 32 bits: all 32 bits set, with or without a minus sign.
        {"just_above_32_bits", "100000000", true, 0xffffffff, EOF},
        {"above_32_bits", "1234abcd0 ", true, 0xffffffff, ' '},
        {"above_64_bits", "123456789abcdef0123456789abcdef;", true, 0xffffffff, ';'},
        {"minus_just_above_32_bits", "-100000000", true, 0xffffffff, EOF},
        {"minus_above_32_bits", "-1234abcd0", true, 0xffffffff, EOF},
        // Leading zeros do not count toward the 32 bits.
        {"leading_zeros", "00000000000000000000ffffffff", true, 0xffffffff, EOF},
        {"leading_zeros_below_32_bits", "000000000000000000001234abcd", true, 0x1234abcd, EOF},
        // "0x" with no hex digit after it reads 0, the x consumed.
        {"prefix_at_end", "0x", true, 0, EOF},
        {"prefix_then_letter", "0xg", true, 0, 'g'},
        {"prefix_then_blank", "0x 5", true, 0, ' '},
        {"prefix_twice", "0x0x5", true, 0, 'x'},
        {"minus_prefix_alone", "-0x", true, 0, EOF},
        {"stops_at_letter", "12g", true, 0x12, 'g'},
        {"stops_at_point", "1.5", true, 1, '.'},
        {"stops_at_zero_byte", "7\0"s, true, 7, '\0'},
        {"stops_at_minus", "ff-1", true, 0xff, '-'},
        {"every_white_space_byte", " \t\n\v\f\r1f", true, 0x1f, EOF},
        {"empty", "", false, 0, EOF},
        {"white_space_only", " \n", false, 0, EOF},
        {"letter", "g", false, 0, 'g'},
        {"x_without_zero", "x1", false, 0, 'x'},
        // The sign stays consumed.
        {"sign_alone", "-", false, 0, EOF},
        {"sign_then_blank", "- ff", false, 0, ' '},
        {"two_signs", "+-1", false, 0, '-'},
        {"sign_then_x", "-x1", false, 0, 'x'},
    };
}

template <class T, class Read>
void expect_scan(const scan_case<T>& c, Read read)
{
    for (const std::size_t size : unit::buffer_sizes) {
        unit::text_input in(c.input, size);
        SCOPED_TRACE(in.describe());
        const auto r = read(in.get());
        ASSERT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(r.value, c.value);
        }
        EXPECT_EQ(in.get().peek(), c.next);
    }
}

class ScanDecimal : public ::testing::TestWithParam<decimal_case> {};

TEST_P(ScanDecimal, ReadsAndLeavesTheNextByte)
{
    expect_scan(GetParam(), console::scan_decimal);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanDecimal, ::testing::ValuesIn(decimal_cases()),
                         case_name<std::int32_t>);

class ScanHex : public ::testing::TestWithParam<hex_case> {};

TEST_P(ScanHex, ReadsAndLeavesTheNextByte)
{
    expect_scan(GetParam(), console::scan_hex);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanHex, ::testing::ValuesIn(hex_cases()),
                         case_name<std::uint32_t>);

TEST(ScanDecimal, ReadsNumbersOneAfterAnother)
{
    for (const std::size_t size : unit::buffer_sizes) {
        unit::text_input text("12-5 +3\n", size);
        SCOPED_TRACE(text.describe());
        console::input& in = text.get();
        EXPECT_EQ(console::scan_decimal(in).value, 12);
        EXPECT_EQ(console::scan_decimal(in).value, -5);
        EXPECT_EQ(console::scan_decimal(in).value, 3);
        EXPECT_FALSE(console::scan_decimal(in));
    }
}

TEST(ScanHex, ReadsNumbersOneAfterAnother)
{
    for (const std::size_t size : unit::buffer_sizes) {
        unit::text_input text("ff0x1f-1\n", size);
        SCOPED_TRACE(text.describe());
        console::input& in = text.get();
        EXPECT_EQ(console::scan_hex(in).value, 0xff0u);
        // The x after the first number starts no number; it stays unread.
        EXPECT_FALSE(console::scan_hex(in));
        EXPECT_EQ(in.peek(), 'x');
        in.take();
        EXPECT_EQ(console::scan_hex(in).value, 0x1fu);
        EXPECT_EQ(console::scan_hex(in).value, 0xffffffffu);
        EXPECT_FALSE(console::scan_hex(in));
    }
}

} // namespace
