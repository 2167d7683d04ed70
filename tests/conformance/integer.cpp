// The integer programs: division of two integers, minutes as hours, the
// swap, the squared offsets, the box measures and the 16-bit hex AND.
#include "support/cases.hpp"

#include <climits>

namespace {

using testing_support::gbk;
using testing_support::io_case;
using enum testing_support::level;
using testing_support::message;

// These three strings are used by the table functions below, so they must stay above the table
// lines, as initialisation within a file runs from top to bottom.
const std::string int_max = std::to_string(INT_MAX);
const std::string int_min = std::to_string(INT_MIN);
// Built once during start-up and shared by the tables that read decimal integers. The order of
// initialisation across source files is not fixed, so need_integer() must not rely on a global
// object that another file has yet to build.
const std::string no_integer = testing_support::need_integer();

// Arguments are widened to long long only at the call. An expression such as -(INT_MIN / 2) is
// still computed in int, so a new row must keep its arithmetic within the int range or widen it
// first.
std::string number(long long v)
{
    return std::to_string(v);
}

// The quotient truncates toward zero and the remainder takes the sign of the dividend, so quotient
// * n + remainder = m in each successful row. For -17 and 5 that is -3 * 5 - 2 = -17; for 17 and
// -5 it is -3 * -5 + 2 = 17.
std::vector<io_case> divmod_pair_cases()
{
    // One prompt covers both numbers and is written before the first read, so a row expects the
    // same output whether the first or the second number is missing.
    const std::string prompt = gbk("输入m和n的值：\n");
    auto result = [&](long long quotient, long long remainder) {
        return prompt + gbk("商") + number(quotient) + gbk(",余数") + number(remainder);
    };
    // A zero divisor is an error of its own, apart from a failed read: both numbers were read, and
    // -0 counts as zero too.
    const std::string zero_divisor = message("计算错误：除数为0，没有商和余数");
    // INT_MIN / -1 would be 2147483648, one above INT_MAX. In C++ both / and % are undefined for
    // that pair, so a program has to test for it before it divides.
    const std::string too_large = message("计算错误：商超出整数范围");
    // Clamping comes before the division and its checks. The saturated pair becomes INT_MAX and
    // INT_MIN, giving 0 and INT_MAX, while -2147483649 with -1 becomes INT_MIN with -1 and ends in
    // the range error. A comma is neither white space nor part of a number, so in 17,5 the second
    // read fails.
    return {
        {example, "main_path", "17 5\n", result(3, 2)},
        {standard, "negative_dividend", "-17 5", result(-3, -2)},
        {standard, "negative_divisor", "17 -5", result(-3, 2)},
        {standard, "both_negative", "-17 -5", result(3, -2)},
        {standard, "zero_dividend", "0 7", result(0, 0)},
        {example, "divisor_larger", "5 17", result(0, 5)},
        {example, "divisor_one", "12 1", result(12, 0)},
        {example, "equal", "7 7", result(1, 0)},
        {standard, "two_lines", "17\n5\n", result(3, 2)},
        {standard, "several_blanks", "17     5", result(3, 2)},
        {standard, "tab", "17\t5", result(3, 2)},
        {standard, "every_white_space_byte", " \t\n\v\f\r17 \t\n\v\f\r5", result(3, 2)},
        // A sign ends the first number and starts the second.
        {standard, "minus_as_separator", "12-5", result(-2, 2)},
        {standard, "plus_as_separator", "12+5", result(2, 2)},
        {standard, "int_max_by_minus_one", int_max + " -1", result(-INT_MAX, 0)},
        {standard, "int_min_by_one", int_min + " 1", result(INT_MIN, 0)},
        {standard, "int_min_by_int_max", int_min + " " + int_max, result(-1, -1)},
        {standard, "int_max_by_int_min", int_max + " " + int_min, result(0, INT_MAX)},
        {standard, "int_min_by_two", int_min + " 2", result(INT_MIN / 2, 0)},
        {standard, "int_min_by_minus_two", int_min + " -2", result(-(INT_MIN / 2), 0)},
        {exact, "saturated_pair", "99999999999999999999 -99999999999999999999", result(0, INT_MAX)},
        {standard, "third_number_ignored", "17 5 9\n", result(3, 2)},
        {standard, "trailing_text", "17 5abc", result(3, 2)},
        {exact, "divisor_zero", "17 0\n", prompt, 1, zero_divisor},
        {exact, "zero_by_zero", "0 0", prompt, 1, zero_divisor},
        {exact, "divisor_minus_zero", "5 -0", prompt, 1, zero_divisor},
        {exact, "int_min_by_minus_one", int_min + " -1", prompt, 1, too_large},
        {exact, "saturated_int_min_by_minus_one", "-2147483649 -1", prompt, 1, too_large},
        {exact, "no_number", "abc", prompt, 1, no_integer},
        {exact, "empty_input", "", prompt, 1, no_integer},
        {exact, "sign_alone", "-", prompt, 1, no_integer},
        {exact, "second_number_missing", "17\n", prompt, 1, no_integer},
        {exact, "second_not_a_number", "17 x", prompt, 1, no_integer},
        {exact, "comma_separator", "17,5", prompt, 1, no_integer},
        {exact, "second_sign_alone", "17 -", prompt, 1, no_integer},
    };
}
CONFORMANCE_TABLE(divmod_pair, divmod_pair_cases);

// Hours are the input / 60 and minutes the input % 60, both truncating toward zero: -125 gives -2
// and -5, and -1 gives 0 and -1, with the sign on the minutes alone.
std::vector<io_case> hours_minutes_cases()
{
    const std::string prompt = gbk("请输入分钟数：");
    auto result = [&](long long hours, long long minutes) {
        return prompt + gbk("小时数") + number(hours) + gbk(",分钟数") + number(minutes);
    };
    // The largest multiple of 60 within INT_MAX is 2147483640, which leaves 7 minutes; INT_MIN
    // leaves -8 in the same way. Reading stops at the first byte that is not a digit, so 90.5
    // counts as 90 and gives 1 and 30.
    return {
        {example, "main_path", "125\n", result(2, 5)},
        {example, "one_hour", "60", result(1, 0)},
        {example, "below_an_hour", "59", result(0, 59)},
        {example, "hour_and_a_half", "90", result(1, 30)},
        {standard, "zero", "0", result(0, 0)},
        // Hours are not reduced to a day.
        {example, "more_than_a_day", "1500", result(25, 0)},
        {standard, "minus_one", "-1", result(0, -1)},
        {standard, "minus_one_hour", "-60", result(-1, 0)},
        {standard, "minus_61", "-61", result(-1, -1)},
        {standard, "minus_125", "-125", result(-2, -5)},
        {standard, "plus_sign", "+125", result(2, 5)},
        {standard, "int_max", int_max, result(INT_MAX / 60, 7)},
        {standard, "int_min", int_min, result(INT_MIN / 60, -8)},
        {exact, "above_int_max", "2147483648", result(INT_MAX / 60, 7)},
        {exact, "far_above_int_max", "99999999999999999999999", result(INT_MAX / 60, 7)},
        {exact, "below_int_min", "-2147483649", result(INT_MIN / 60, -8)},
        {exact, "far_below_int_min", "-99999999999999999999999", result(INT_MIN / 60, -8)},
        {standard, "leading_zeros", "000000000000000000000125", result(2, 5)},
        {standard, "every_white_space_byte", " \t\n\v\f\r125", result(2, 5)},
        {standard, "trailing_text", "125min\n", result(2, 5)},
        {standard, "decimal_point", "90.5", result(1, 30)},
        {exact, "no_number", "abc", prompt, 1, no_integer},
        {exact, "empty_input", "", prompt, 1, no_integer},
        {exact, "white_space_only", " \t\n", prompt, 1, no_integer},
        {exact, "sign_alone", "+", prompt, 1, no_integer},
        {exact, "sign_then_blank", "- 5", prompt, 1, no_integer},
    };
}
CONFORMANCE_TABLE(hours_minutes, hours_minutes_cases);

std::vector<io_case> swap_pair_cases()
{
    // Each prompt is written before its own read; piped input shows them in order.
    const std::string first = gbk("请输入m的值：\n");
    // Holds all output up to the second read, not just the second prompt. Failing rows therefore
    // show which read failed: first when m could not be read, second when n could not.
    const std::string second = first + gbk("请输入n的值：\n");
    // The arguments are the values after the swap, in the order printed: input 3 and 5 is written
    // as result(5, 3). Both prompts are included even when the two numbers arrive on one line.
    auto result = [&](long long m, long long n) {
        return second + gbk("m和n交换后的值：") + number(m) + gbk("和") + number(n);
    };
    // In 3-5 the sign starts the second number, so n is read as -5 and becomes the new m. The
    // saturated row clamps to INT_MAX and INT_MIN before the swap and so expects them reversed.
    return {
        {example, "two_lines", "3\n5\n", result(5, 3)},
        {standard, "one_line", "3 5\n", result(5, 3)},
        {example, "equal", "4\n4\n", result(4, 4)},
        {standard, "negative_and_zero", "-7\n0\n", result(0, -7)},
        {standard, "int_extremes", int_max + "\n" + int_min + "\n", result(INT_MIN, INT_MAX)},
        {standard, "int_extremes_reversed", int_min + "\n" + int_max + "\n",
         result(INT_MAX, INT_MIN)},
        {exact, "saturated", "99999999999999999999\n-99999999999999999999\n",
         result(INT_MIN, INT_MAX)},
        {standard, "every_white_space_byte", " \t\n\v\f\r3 \t\n\v\f\r5", result(5, 3)},
        {standard, "minus_as_separator", "3-5", result(-5, 3)},
        {standard, "trailing_text", "3\n5 and more\n", result(5, 3)},
        // The first read fails: the second prompt is never written.
        {exact, "first_not_a_number", "abc\n5\n", first, 1, no_integer},
        {exact, "empty_input", "", first, 1, no_integer},
        {exact, "first_sign_alone", "-\n5\n", first, 1, no_integer},
        {exact, "second_missing", "3\n", second, 1, no_integer},
        {exact, "second_not_a_number", "3\nx\n", second, 1, no_integer},
        {exact, "second_sign_alone", "3\n+\n", second, 1, no_integer},
    };
}
CONFORMANCE_TABLE(swap_pair, swap_pair_cases);

// The value is (x - 9) squared plus (y - 8) squared, reduced modulo 2^32 to a 32-bit int. Signed
// overflow is undefined in C++, so plain int arithmetic cannot be relied on for the wrapping rows.
std::vector<io_case> z_value_cases()
{
    const std::string prompt = gbk("请输入x和y的值");
    auto result = [&](long long z) { return prompt + "z=" + number(z); };
    // INT_MAX - 9 is 2^31 - 10; its square is 100 plus multiples of 2^32, hence 100. For INT_MIN
    // as y, the offset is -2^31 - 8, whose square leaves 64, so int_min_twice is 81 + 64 = 145.
    // The saturated row clamps x to INT_MAX first and thus matches int_max_and_centre.
    return {
        {example, "main_path", "10 10\n", result(1 + 4)},
        {example, "at_the_centre", "9 8", result(0)},
        {standard, "zeros", "0 0", result(81 + 64)},
        {example, "mixed_offsets", "12 4", result(9 + 16)},
        // The offset 9 belongs to the first number, 8 to the second.
        {example, "order_matters", "3 5", result(36 + 9)},
        {example, "order_matters_swapped", "5 3", result(16 + 25)},
        {standard, "negative", "-1 -2", result(100 + 100)},
        {standard, "minus_as_separator", "10-10", result(1 + 324)},
        {standard, "two_lines", "10\n10\n", result(5)},
        {standard, "every_white_space_byte", " \t\n\v\f\r10 \t\n\v\f\r10", result(5)},
        // (2^16)^2 = 2^32 wraps to 0.
        {exact, "square_wraps", "65545 8", result(0)},
        // 2^30 + 2^30 = 2^31 wraps to the smallest int.
        {exact, "sum_wraps", "32777 32776", result(INT_MIN)},
        // x - 9 wraps to INT_MAX - 8, whose square is 81 modulo 2^32.
        {exact, "difference_wraps", int_min + " 8", result(81)},
        {exact, "int_max_and_centre", int_max + " 8", result(100)},
        {exact, "int_min_twice", int_min + " " + int_min, result(145)},
        {exact, "int_max_twice", int_max + " " + int_max, result(100 + 81)},
        {exact, "saturated", "99999999999999999999 8", result(100)},
        {standard, "trailing_text", "10 10 10\n", result(5)},
        {exact, "no_number", "abc", prompt, 1, no_integer},
        {exact, "empty_input", "", prompt, 1, no_integer},
        {exact, "sign_alone", "-", prompt, 1, no_integer},
        {exact, "second_missing", "10\n", prompt, 1, no_integer},
        {exact, "second_not_a_number", "10 y", prompt, 1, no_integer},
    };
}
CONFORMANCE_TABLE(z_value, z_value_cases);

// Volume is the product of the three sizes and area is twice the sum of the pairwise products,
// both modulo 2^32. For 2, 3 and 4 the area is 2 * (6 + 8 + 12) = 52. Zero and negative sizes are
// computed like others: -2, 3 and 4 give 2 * (-6 - 8 + 12) = -4.
std::vector<io_case> cuboid_measure_cases()
{
    const std::string prompt = gbk("请输入正方体的长宽高");
    auto result = [&](long long volume, long long area) {
        return prompt + gbk("体积为") + number(volume) + gbk(",表面积为") + number(area);
    };
    // In volume_wraps the area is 2 * (2^32 + 2^16 + 2^16), of which 2^18 remains. With INT_MAX
    // three times, each pairwise product is 1, so the area is 6 and the volume is INT_MAX again.
    // INT_MIN squared is 2^62, a multiple of 2^32, so both results are 0. In 2 - 4 the lone sign
    // makes the second read fail.
    return {
        {example, "main_path", "2 3 4\n", result(24, 52)},
        {example, "three_four_five", "3 4 5", result(60, 94)},
        {example, "unit_cube", "1 1 1", result(1, 6)},
        {example, "order_does_not_matter", "4 3 2", result(24, 52)},
        {standard, "zero_size", "0 5 5", result(0, 50)},
        {standard, "negative_size", "-2 3 4", result(-24, -4)},
        {standard, "all_negative", "-1 -1 -1", result(-1, 6)},
        {standard, "three_lines", "2\n3\n4\n", result(24, 52)},
        {standard, "every_white_space_byte", " \t\n\v\f\r2 \t\n\v\f\r3 \t\n\v\f\r4",
         result(24, 52)},
        {standard, "minus_as_separator", "2-3-4", result(24, -4)},
        // 2^32 wraps to 0.
        {exact, "volume_wraps", "65536 65536 1", result(0, 1 << 18)},
        {exact, "both_wrap", "65536 65536 65536", result(0, 0)},
        // INT_MAX squared is 1 modulo 2^32.
        {exact, "int_max_cube", int_max + " " + int_max + " " + int_max, result(INT_MAX, 6)},
        {exact, "int_min_cube", int_min + " " + int_min + " " + int_min, result(0, 0)},
        {exact, "saturated", "99999999999 99999999999 99999999999", result(INT_MAX, 6)},
        {standard, "trailing_text", "2 3 4 5\n", result(24, 52)},
        {exact, "no_number", "abc", prompt, 1, no_integer},
        {exact, "empty_input", "", prompt, 1, no_integer},
        {exact, "comma_separator", "2,3,4", prompt, 1, no_integer},
        {exact, "third_missing", "2 3\n", prompt, 1, no_integer},
        {exact, "third_not_a_number", "2 3 x", prompt, 1, no_integer},
        {exact, "sign_alone", "2 - 4", prompt, 1, no_integer},
    };
}
CONFORMANCE_TABLE(cuboid_measure, cuboid_measure_cases);

// The result is the AND of both numbers, cut to its low sixteen bits. For 12 and 34 the digits are
// hexadecimal: 0001 0010 and 0011 0100 share one bit, which gives 10.
std::vector<io_case> hex_and_cases()
{
    const std::string prompt = gbk("输入两个十六进制数：");
    // The expected value is given as text, so a row also fixes its form: lowercase digits, no
    // prefix and no leading zeros. The view is turned into a std::string because C++20 has no
    // operator+ for a string and a string_view.
    auto result = [&](std::string_view hex) { return prompt + std::string(hex); };
    // Failed reads use a separate message here, as the input must be hexadecimal rather than a
    // decimal integer.
    const std::string no_hex = testing_support::need_hex();
    // Negation works on 32 bits before the cut: -ff is ffffff01, which leaves ff01, and -ffffffff
    // is 1. A number above 32 bits becomes ffffffff and is not negated afterwards, so it gives
    // ffff with either sign. In ff-1 the second number is -1, all bits set, which keeps ff. In
    // digits_run_together the first number is ff0f0, and its AND with ff leaves f0.
    return {
        {example, "main_path", "ff 0f0\n", result("f0")},
        {example, "upper_case_digits", "FFFF F0F0", result("f0f0")},
        {standard, "prefix_either_case", "0x1F 0XfF", result("1f")},
        {standard, "plus_sign", "+ff 0f", result("f")},
        {example, "decimal_looking_digits", "12 34", result("10")},
        // Bits above the sixteenth are dropped.
        {example, "high_bits_dropped", "ffff 10000", result("0")},
        {example, "high_bits_dropped_both", "1234f fffff", result("234f")},
        {example, "no_common_bit", "a5a5 5a5a", result("0")},
        {standard, "zeros", "0 0", result("0")},
        {standard, "all_32_bits", "ffffffff ffffffff", result("ffff")},
        // A minus sign negates modulo 2^32.
        {exact, "minus_one", "-1 abcd", result("abcd")},
        {exact, "minus_ff", "-ff ffff", result("ff01")},
        {exact, "minus_with_prefix", "-0x1 ffff", result("ffff")},
        {exact, "minus_all_32_bits", "-ffffffff ffff", result("1")},
        {standard, "minus_zero", "-0 ffff", result("0")},
        // Above 32 bits the value saturates instead of wrapping (bcd0).
        {exact, "above_32_bits", "1234abcd0 ffff", result("ffff")},
        {exact, "just_above_32_bits", "100000000 ffff", result("ffff")},
        {exact, "far_above_32_bits", "123456789abcdef0123456789 ffff", result("ffff")},
        {exact, "minus_above_32_bits", "-1234abcd0 ffff", result("ffff")},
        {exact, "minus_just_above_32_bits", "-100000000 ffff", result("ffff")},
        // Leading zeros do not count toward the 32 bits.
        {standard, "leading_zeros", "0000000000ff ffff", result("ff")},
        {standard, "leading_zeros_full_width", "0000000000001234abcd ffff", result("abcd")},
        // The x is consumed, so the 5 is the second number.
        {exact, "prefix_without_digits", "0x 5", result("0")},
        {standard, "every_white_space_byte", " \t\n\v\f\rff \t\n\v\f\r0f0", result("f0")},
        {standard, "two_lines", "ff\n0f0\n", result("f0")},
        // Without white space the digits run together into the first number.
        {standard, "digits_run_together", "ff0f0\nff", result("f0")},
        {exact, "minus_as_separator", "ff-1", result("ff")},
        {standard, "trailing_text", "ff 0f0g\n", result("f0")},
        {standard, "third_number_ignored", "ff 0f0 1", result("f0")},
        {exact, "no_number", "g", prompt, 1, no_hex},
        {exact, "empty_input", "", prompt, 1, no_hex},
        {exact, "sign_alone", "-", prompt, 1, no_hex},
        {exact, "sign_then_blank", "- ff ff", prompt, 1, no_hex},
        {exact, "x_without_zero", "xff ff", prompt, 1, no_hex},
        {exact, "second_missing", "ff\n", prompt, 1, no_hex},
        {exact, "digits_run_together_alone", "ff0f0\n", prompt, 1, no_hex},
        // After the consumed x the g starts no second number.
        {exact, "prefix_then_non_hex_byte", "0xg ff", prompt, 1, no_hex},
        {exact, "prefix_at_end_of_input", "0x", prompt, 1, no_hex},
        {exact, "second_sign_alone", "ff +", prompt, 1, no_hex},
    };
}
CONFORMANCE_TABLE(hex_and, hex_and_cases);

} // namespace
