// The digit programs: reversal, digit sum, quotient and remainder by ten.
#include "support/cases.hpp"

#include <climits>

namespace {

using testing_support::gbk;
using testing_support::io_case;
using enum testing_support::level;

const std::string int_max = std::to_string(INT_MAX);
const std::string int_min = std::to_string(INT_MIN);

std::vector<io_case> reverse_digits_cases()
{
    const std::string prompt = gbk("请输入一个数：");
    auto result = [&](long long v) { return prompt + gbk("逆序数为：") + std::to_string(v); };
    const std::string no_number = testing_support::need_integer();
    return {
        {exact, "three_digits", "123", result(321)},
        {exact, "palindrome", "999", result(999)},
        {exact, "inner_zero", "305", result(503)},
        // Zeros that would lead the reversal vanish.
        {exact, "trailing_zero", "120", result(21)},
        {exact, "hundred", "100", result(1)},
        {exact, "one_digit", "7", result(700)},
        {exact, "two_digits", "45", result(540)},
        {exact, "zero", "0", result(0)},
        // x keeps everything above the last two digits: 4*100 + 3*10 + 12.
        {exact, "four_digits", "1234", result(442)},
        {exact, "negative", "-123", result(-321)},
        {exact, "negative_one_digit", "-5", result(-500)},
        {exact, "plus_sign", "+123", result(321)},
        {exact, "int_max", int_max, result(INT_MAX / 100 + 740)},
        {exact, "int_min", int_min, result(INT_MIN / 100 - 840)},
        // Beyond the int range the value saturates.
        {exact, "above_int_max", "2147483648", result(INT_MAX / 100 + 740)},
        {exact, "far_above_int_max", "99999999999999999999999", result(INT_MAX / 100 + 740)},
        {exact, "below_int_min", "-2147483649", result(INT_MIN / 100 - 840)},
        {exact, "five_digits", "12345", result(5 * 100 + 4 * 10 + 123)},
        {exact, "negative_inner_zero", "-105", result(-501)},
        {exact, "leading_zeros", "000000000000000000000000123", result(321)},
        {exact, "every_white_space_byte", " \t\n\v\f\r123", result(321)},
        {exact, "trailing_text", "123abc\n", result(321)},
        {exact, "second_number_ignored", "123 456\n", result(321)},
        {exact, "decimal_point", "12.9", result(210)},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", " \n\t", prompt, 1, no_number},
        {exact, "sign_alone", "-", prompt, 1, no_number},
        {exact, "sign_then_blank", "- 5", prompt, 1, no_number},
        {exact, "double_sign", "+-5", prompt, 1, no_number},
    };
}
CONFORMANCE_TABLE(reverse_digits, reverse_digits_cases);

std::vector<io_case> digit_sum_cases()
{
    const std::string prompt = gbk("请输入一个三位数：");
    auto result = [&](long long v) {
        return prompt + gbk("三位数的数码之和是：") + std::to_string(v);
    };
    const std::string no_number = testing_support::need_integer();
    return {
        {exact, "three_digits", "123\n", result(6)},
        {exact, "all_nines", "999", result(27)},
        {exact, "inner_zero", "305", result(8)},
        {exact, "hundred", "100", result(1)},
        {exact, "one_digit", "7", result(7)},
        {exact, "two_digits", "45", result(9)},
        {exact, "zero", "0", result(0)},
        // x keeps everything above the last two digits as one number.
        {exact, "four_digits", "1234", result(12 + 3 + 4)},
        {exact, "five_digits", "12345", result(123 + 4 + 5)},
        {exact, "negative", "-123", result(-6)},
        {exact, "negative_one_digit", "-5", result(-5)},
        {exact, "negative_inner_zero", "-105", result(-6)},
        {exact, "plus_sign", "+123", result(6)},
        {exact, "int_max", int_max, result(INT_MAX / 100 + 4 + 7)},
        {exact, "int_min", int_min, result(INT_MIN / 100 - 4 - 8)},
        {exact, "above_int_max", "2147483648", result(INT_MAX / 100 + 4 + 7)},
        {exact, "far_above_int_max", "99999999999999999999999", result(INT_MAX / 100 + 4 + 7)},
        {exact, "below_int_min", "-2147483649", result(INT_MIN / 100 - 4 - 8)},
        {exact, "far_below_int_min", "-99999999999999999999999", result(INT_MIN / 100 - 4 - 8)},
        {exact, "leading_zeros", "0000000000000000000000000305", result(8)},
        {exact, "every_white_space_byte", " \t\n\v\f\r123", result(6)},
        {exact, "trailing_text", "123abc\n", result(6)},
        {exact, "second_number_ignored", "123 999\n", result(6)},
        {exact, "decimal_point", "12.9", result(3)},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", " \n\t", prompt, 1, no_number},
        {exact, "sign_alone", "-\n", prompt, 1, no_number},
        {exact, "sign_then_blank", "+ 5", prompt, 1, no_number},
        {exact, "double_sign", "--5", prompt, 1, no_number},
    };
}
CONFORMANCE_TABLE(digit_sum, digit_sum_cases);

std::vector<io_case> divmod_ten_cases()
{
    const std::string prompt = gbk("请输入一个大于10的数：");
    // An ASCII colon after the quotient's label, a fullwidth one after the remainder's.
    auto result = [&](long long quotient, long long remainder) {
        return prompt + gbk("商为:") + std::to_string(quotient) + gbk(",余数为：") +
               std::to_string(remainder);
    };
    const std::string no_number = testing_support::need_integer();
    return {
        {exact, "three_digits", "123\n", result(12, 3)},
        {exact, "eleven", "11", result(1, 1)},
        {exact, "ninety_nine", "99", result(9, 9)},
        {exact, "hundred", "100", result(10, 0)},
        // The bound of the prompt is not enforced.
        {exact, "ten", "10", result(1, 0)},
        {exact, "one_digit", "5", result(0, 5)},
        {exact, "zero", "0", result(0, 0)},
        {exact, "negative", "-17", result(-1, -7)},
        {exact, "negative_one_digit", "-7", result(0, -7)},
        {exact, "negative_ten", "-10", result(-1, 0)},
        {exact, "plus_sign", "+123", result(12, 3)},
        {exact, "int_max", int_max, result(INT_MAX / 10, 7)},
        {exact, "int_min", int_min, result(INT_MIN / 10, -8)},
        {exact, "above_int_max", "2147483648", result(INT_MAX / 10, 7)},
        {exact, "far_above_int_max", "99999999999999999999999", result(INT_MAX / 10, 7)},
        {exact, "below_int_min", "-2147483649", result(INT_MIN / 10, -8)},
        {exact, "far_below_int_min", "-99999999999999999999999", result(INT_MIN / 10, -8)},
        {exact, "leading_zeros", "00000000000000000000000123", result(12, 3)},
        {exact, "every_white_space_byte", " \t\n\v\f\r123", result(12, 3)},
        {exact, "trailing_text", "123abc\n", result(12, 3)},
        {exact, "exponent_is_not_read", "1e3", result(0, 1)},
        {exact, "second_number_ignored", "45 67", result(4, 5)},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", "\n\n", prompt, 1, no_number},
        {exact, "sign_alone", "-", prompt, 1, no_number},
        {exact, "sign_then_text", "-x5", prompt, 1, no_number},
    };
}
CONFORMANCE_TABLE(divmod_ten, divmod_ten_cases);

} // namespace
