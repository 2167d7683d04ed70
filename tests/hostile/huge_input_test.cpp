// Input far too large: numbers of ten million digits, ten million bytes of
// white space before a number, ten million leading zeros. Each run must give
// the right result, and no reader may hold the text: the peak memory stays
// that of a short input. (The real-number readers keep at most a few
// thousand significant digits.)
//
// The time each run takes is not checked; the limit only ends a run that
// hangs or crawls.
#include "hostile/program_facts.hpp"
#include "hostile/spawn.hpp"
#include "support/conformance.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using hostile::long_input;
using testing_support::as_written;
using testing_support::command_for;
using testing_support::gbk;
using testing_support::hex_bytes;
using testing_support::message;

constexpr std::size_t ten_million = 10'000'000;

struct huge_case {
    std::string name;
    std::string program;
    long_input input;
    std::string result; // UTF-8 after the prompts; for a failure, its message
    int status = 0;
};

void PrintTo(const huge_case& c, std::ostream* os)
{
    *os << c.name;
}

// What the memory of a run may exceed that of the same input without the
// repeated bytes by.
constexpr long slack_kib = 4096;

// 2^30 + 5 * 2^-23: the midpoint between the doubles 2^30 + 2 * 2^-22 and
// 2^30 + 3 * 2^-22, which print their fractions as 0.000000 and 0.000001.
// It has a 64-bit significand; the next value up with one is 2^-33 higher.
const std::string double_midpoint = "1073741824.00000059604644775390625";
// Halfway from there to that next value up.
const std::string above_midpoint_64 = "1073741824.0000005961046554148197174072265625";

std::vector<huge_case> cases()
{
    const std::string need_real = "输入错误：需要一个实数";
    const std::string int_range = "计算错误：整数部分超出整数范围";
    return {
        // %d: digits beyond the range saturate; zeros and white space count for nothing.
        {"int_digits_saturate_high",
         "reverse_digits",
         {"", '9', ten_million, "\n"},
         "逆序数为：21475576"},
        {"int_digits_saturate_low",
         "hours_minutes",
         {"-", '8', ten_million, ""},
         "小时数-35791394,分钟数-8"},
        {"int_zero_of_many_digits", "reverse_digits", {"", '0', ten_million, ""}, "逆序数为：0"},
        {"int_blanks_before", "digit_sum", {"", ' ', ten_million, "123"}, "三位数的数码之和是：6"},
        {"int_leading_zeros", "divmod_ten", {"-", '0', ten_million, "17"}, "商为:-1,余数为：-7"},
        {"int_tabs_between", "divmod_pair", {"17", '\t', ten_million, "5"}, "商3,余数2"},
        {"int_newlines_between",
         "swap_pair",
         {"3", '\n', ten_million, "5"},
         "m和n交换后的值：5和3"},
        {"int_zeros_after_sign", "z_value", {"+", '0', ten_million, "10 10"}, "z=5"},
        {"int_blanks_before_third",
         "cuboid_measure",
         {"2 3", ' ', ten_million, "4"},
         "体积为24,表面积为52"},
        {"int_radius_leading_zeros",
         "circle_sphere",
         {"", '0', ten_million, "1"},
         "圆的面积为3.141590,球的面积是为12.566360"},
        // %x: the same, with a prefix, a minus sign and saturation above 32 bits.
        {"hex_zeros_after_prefix", "hex_and", {"0x", '0', ten_million, "ff 0f0"}, "f0"},
        {"hex_digits_saturate", "hex_and", {"", 'f', ten_million, " ffff"}, "ffff"},
        {"hex_minus_leading_zeros", "hex_and", {"-", '0', ten_million, "1 abcd"}, "abcd"},
        {"hex_blanks_between", "hex_and", {"ff", ' ', ten_million, "0f0"}, "f0"},
        // %f: x = 2^20 + 1/16 is the midpoint between the floats 2^20 and
        // 2^20 + 1/8; the ten millionth digit decides, and a tie goes to 2^20.
        {"float_tie_to_even",
         "poly_y",
         {"1048576.0625", '0', ten_million, ""},
         "y=2199026401280.00"},
        {"float_just_above_tie",
         "poly_y",
         {"1048576.0625", '0', ten_million, "1"},
         "y=2199026925568.00"},
        {"float_just_below_tie",
         "poly_y",
         {"1048576.0624", '9', ten_million, ""},
         "y=2199026401280.00"},
        {"float_huge", "poly_y", {"1", '0', ten_million, ""}, "y=inf"},
        {"float_tiny", "poly_y", {"0.", '0', ten_million, "1"}, "y=6.00"},
        {"float_long_hex_significand", "poly_y", {"0x1.", '0', ten_million, "1p0"}, "y=11.00"},
        {"float_exponent_leading_zeros", "poly_y", {"1e", '0', ten_million, "1"}, "y=236.00"},
        {"float_newlines_before", "poly_y", {"", '\n', ten_million, "2.5"}, "y=26.00"},
        {"float_leading_zeros", "poly_y", {"-", '0', ten_million, "0.5"}, "y=5.00"},
        // %lf rounds to 64 bits first: just above the midpoint that is the
        // 64-bit value itself, then a tie between doubles, to the even one.
        {"double_tie_to_even",
         "int_frac",
         {double_midpoint, '0', ten_million, ""},
         "整数部分1073741824,小数部分0.000000"},
        {"double_two_roundings",
         "int_frac",
         {double_midpoint, '0', ten_million, "1"},
         "整数部分1073741824,小数部分0.000000"},
        {"double_above_64_bit_midpoint",
         "int_frac",
         {above_midpoint_64, '0', ten_million, "1"},
         "整数部分1073741824,小数部分0.000001"},
        {"double_leading_zeros",
         "int_frac",
         {"", '0', ten_million, "2.5"},
         "整数部分2,小数部分0.500000"},
        {"double_vertical_tabs_before",
         "int_frac",
         {"", '\v', ten_million, "-0.5"},
         "整数部分0,小数部分-0.500000"},
        {"double_tiny_exponent",
         "int_frac",
         {"1e-", '9', ten_million, ""},
         "整数部分0,小数部分0.000000"},
        {"double_integer_part_too_large", "int_frac", {"", '9', ten_million, ""}, int_range, 1},
        {"double_exponent_too_large", "int_frac", {"1e", '9', ten_million, ""}, int_range, 1},
        {"double_exponent_cut_short", "int_frac", {"", '0', ten_million, "e+"}, need_real, 1},
    };
}

class HugeInput : public ::testing::TestWithParam<huge_case> {};

TEST_P(HugeInput, RightResultInBoundedMemory)
{
    const huge_case& c = GetParam();
    const hostile::program_facts& p = hostile::facts_of(c.program);
    std::string prompts;
    for (const std::string& prompt : p.prompts) {
        prompts += prompt;
    }
    const std::string want_out = as_written(c.status == 0 ? prompts + gbk(c.result) : prompts);
    const std::string want_err = c.status == 0 ? "" : as_written(message(c.result));

    const auto r = hostile::spawn({command_for(c.program), c.input});
    const std::string input = c.input.describe();
    ASSERT_FALSE(r.timed_out) << c.program << " did not end on " << input;
    ASSERT_EQ(r.signal, 0) << c.program << " was ended by signal " << r.signal << " on " << input;
    EXPECT_EQ(r.out, want_out) << "stdout on " << input << "\n  got:  " << hex_bytes(r.out)
                               << "\n  want: " << hex_bytes(want_out);
    EXPECT_EQ(r.err, want_err) << "stderr on " << input << "\n  got:  " << hex_bytes(r.err);
    EXPECT_EQ(r.status, c.status) << input;

    long_input short_input = c.input;
    short_input.count = 0;
    const auto baseline = hostile::spawn({command_for(c.program), short_input});
    ASSERT_GT(baseline.peak_kib, 0);
    EXPECT_LE(r.peak_kib, baseline.peak_kib + slack_kib)
        << "peak memory in KiB on " << input << ", against " << baseline.peak_kib << " on "
        << short_input.describe();
}

INSTANTIATE_TEST_SUITE_P(Inputs, HugeInput, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
