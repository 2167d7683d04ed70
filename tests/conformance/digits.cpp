// The digit programs: reversal, digit sum, quotient and remainder by ten.
#include "support/cases.hpp"

#include <climits>

namespace {

using testing_support::gbk;
using testing_support::io_case;
using enum testing_support::level;

// The extreme int values as input text, derived from the limits so that they cannot drift from the
// expected values below. Objects in one source file are initialised from top to bottom, so both
// strings must stay above the table lines: a table function run during start-up would otherwise
// read a string that is not built yet.
const std::string int_max = std::to_string(INT_MAX);
const std::string int_min = std::to_string(INT_MIN);

// The expected values follow one formula, with x = a / 100, y = a % 100 / 10 and z = a % 10: z *
// 100 + y * 10 + x, however many digits were typed. So 7 gives 700 and 45 gives 500 + 40 + 0 =
// 540. Division truncates toward zero and a remainder takes the sign of a, so -105 splits into -1,
// 0 and -5 and gives -501.
std::vector<io_case> reverse_digits_cases()
{
    const std::string prompt = gbk("请输入一个数：");
    // The answer follows the prompt on the same line: neither text ends in a newline, and the
    // input is not part of the output.
    auto result = [&](long long v) { return prompt + gbk("逆序数为：") + std::to_string(v); };
    // A row whose input holds no number expects the prompt alone as output, followed by 1 and this
    // message. The prompt remains because it is written before the read.
    const std::string no_number = testing_support::need_integer();
    // The number ends at the first byte that is not a digit, so 12.9 is read as 12 and gives 2 *
    // 100 + 1 * 10 + 0 = 210. INT_MAX ends in 47, which adds 7 * 100 + 4 * 10 = 740 to INT_MAX /
    // 100; INT_MIN ends in 48 with negative remainders, hence - 840. The literals just beyond the
    // range assume a 32-bit int.
    return {
        {example, "three_digits", "123", result(321)},
        {example, "palindrome", "999", result(999)},
        {example, "inner_zero", "305", result(503)},
        // Zeros that would lead the reversal vanish.
        {example, "trailing_zero", "120", result(21)},
        {example, "hundred", "100", result(1)},
        {standard, "one_digit", "7", result(700)},
        {standard, "two_digits", "45", result(540)},
        {standard, "zero", "0", result(0)},
        // x keeps everything above the last two digits: 4*100 + 3*10 + 12.
        {standard, "four_digits", "1234", result(442)},
        {standard, "negative", "-123", result(-321)},
        {standard, "negative_one_digit", "-5", result(-500)},
        {standard, "plus_sign", "+123", result(321)},
        {standard, "int_max", int_max, result(INT_MAX / 100 + 740)},
        {standard, "int_min", int_min, result(INT_MIN / 100 - 840)},
        // Beyond the int range the value saturates.
        {exact, "above_int_max", "2147483648", result(INT_MAX / 100 + 740)},
        {exact, "far_above_int_max", "99999999999999999999999", result(INT_MAX / 100 + 740)},
        {exact, "below_int_min", "-2147483649", result(INT_MIN / 100 - 840)},
        {standard, "five_digits", "12345", result(5 * 100 + 4 * 10 + 123)},
        {standard, "negative_inner_zero", "-105", result(-501)},
        {standard, "leading_zeros", "000000000000000000000000123", result(321)},
        {standard, "every_white_space_byte", " \t\n\v\f\r123", result(321)},
        {standard, "trailing_text", "123abc\n", result(321)},
        {standard, "second_number_ignored", "123 456\n", result(321)},
        {standard, "decimal_point", "12.9", result(210)},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", " \n\t", prompt, 1, no_number},
        {exact, "sign_alone", "-", prompt, 1, no_number},
        {exact, "sign_then_blank", "- 5", prompt, 1, no_number},
        {exact, "double_sign", "+-5", prompt, 1, no_number},
    };
}
CONFORMANCE_TABLE(reverse_digits, reverse_digits_cases);

// The sum is a / 100 + a % 100 / 10 + a % 10, so it is a true digit sum only up to three digits. A
// negative number gives three parts that are negative or zero: -105 gives -1 + 0 - 5 = -6.
std::vector<io_case> digit_sum_cases()
{
    const std::string prompt = gbk("请输入一个三位数：");
    auto result = [&](long long v) {
        return prompt + gbk("三位数的数码之和是：") + std::to_string(v);
    };
    const std::string no_number = testing_support::need_integer();
    // Out-of-range input is clamped before it is split, so every number below INT_MIN shares the
    // int_min result, INT_MIN / 100 - 4 - 8. The inputs come both with and without a final
    // newline, because the end of input must end a number just as well.
    return {
        {example, "three_digits", "123\n", result(6)},
        {example, "all_nines", "999", result(27)},
        {example, "inner_zero", "305", result(8)},
        {example, "hundred", "100", result(1)},
        {standard, "one_digit", "7", result(7)},
        {standard, "two_digits", "45", result(9)},
        {standard, "zero", "0", result(0)},
        // x keeps everything above the last two digits as one number.
        {standard, "four_digits", "1234", result(12 + 3 + 4)},
        {standard, "five_digits", "12345", result(123 + 4 + 5)},
        {standard, "negative", "-123", result(-6)},
        {standard, "negative_one_digit", "-5", result(-5)},
        {standard, "negative_inner_zero", "-105", result(-6)},
        {standard, "plus_sign", "+123", result(6)},
        {standard, "int_max", int_max, result(INT_MAX / 100 + 4 + 7)},
        {standard, "int_min", int_min, result(INT_MIN / 100 - 4 - 8)},
        {exact, "above_int_max", "2147483648", result(INT_MAX / 100 + 4 + 7)},
        {exact, "far_above_int_max", "99999999999999999999999", result(INT_MAX / 100 + 4 + 7)},
        {exact, "below_int_min", "-2147483649", result(INT_MIN / 100 - 4 - 8)},
        {exact, "far_below_int_min", "-99999999999999999999999", result(INT_MIN / 100 - 4 - 8)},
        {standard, "leading_zeros", "0000000000000000000000000305", result(8)},
        {standard, "every_white_space_byte", " \t\n\v\f\r123", result(6)},
        {standard, "trailing_text", "123abc\n", result(6)},
        {standard, "second_number_ignored", "123 999\n", result(6)},
        {standard, "decimal_point", "12.9", result(3)},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", " \n\t", prompt, 1, no_number},
        {exact, "sign_alone", "-\n", prompt, 1, no_number},
        {exact, "sign_then_blank", "+ 5", prompt, 1, no_number},
        {exact, "double_sign", "--5", prompt, 1, no_number},
    };
}
CONFORMANCE_TABLE(digit_sum, digit_sum_cases);

// Each pair satisfies quotient * 10 + remainder = input, with the quotient truncated toward zero:
// -17 gives -1 and -7, not -2 and 3.
std::vector<io_case> divmod_ten_cases()
{
    const std::string prompt = gbk("请输入一个大于10的数：");
    // An ASCII colon after the quotient's label, a fullwidth one after the remainder's.
    auto result = [&](long long quotient, long long remainder) {
        // For -7 the quotient is a plain 0, so only the remainder shows the sign.
        return prompt + gbk("商为:") + std::to_string(quotient) + gbk(",余数为：") +
               std::to_string(remainder);
    };
    const std::string no_number = testing_support::need_integer();
    // INT_MAX ends in 7 and INT_MIN in 8, which gives the remainders 7 and -8; clamped input
    // repeats those two results. In 1e3 only the 1 is read, so the quotient is 0 and the remainder
    // 1.
    return {
        {example, "three_digits", "123\n", result(12, 3)},
        {example, "eleven", "11", result(1, 1)},
        {example, "ninety_nine", "99", result(9, 9)},
        {example, "hundred", "100", result(10, 0)},
        // The bound of the prompt is not enforced.
        {standard, "ten", "10", result(1, 0)},
        {standard, "one_digit", "5", result(0, 5)},
        {standard, "zero", "0", result(0, 0)},
        {standard, "negative", "-17", result(-1, -7)},
        {standard, "negative_one_digit", "-7", result(0, -7)},
        {standard, "negative_ten", "-10", result(-1, 0)},
        {standard, "plus_sign", "+123", result(12, 3)},
        {standard, "int_max", int_max, result(INT_MAX / 10, 7)},
        {standard, "int_min", int_min, result(INT_MIN / 10, -8)},
        {exact, "above_int_max", "2147483648", result(INT_MAX / 10, 7)},
        {exact, "far_above_int_max", "99999999999999999999999", result(INT_MAX / 10, 7)},
        {exact, "below_int_min", "-2147483649", result(INT_MIN / 10, -8)},
        {exact, "far_below_int_min", "-99999999999999999999999", result(INT_MIN / 10, -8)},
        {standard, "leading_zeros", "00000000000000000000000123", result(12, 3)},
        {standard, "every_white_space_byte", " \t\n\v\f\r123", result(12, 3)},
        {standard, "trailing_text", "123abc\n", result(12, 3)},
        {standard, "exponent_is_not_read", "1e3", result(0, 1)},
        {standard, "second_number_ignored", "45 67", result(4, 5)},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", "\n\n", prompt, 1, no_number},
        {exact, "sign_alone", "-", prompt, 1, no_number},
        {exact, "sign_then_text", "-x5", prompt, 1, no_number},
    };
}
CONFORMANCE_TABLE(divmod_ten, divmod_ten_cases);

} // namespace
