// The digit programs: reversal, digit sum, quotient and remainder by ten.
#include "support/conformance.hpp"

#include <climits>

namespace {

using testing_support::gbk;
using testing_support::io_case;
using testing_support::message;

const std::string int_max = std::to_string(INT_MAX);
const std::string int_min = std::to_string(INT_MIN);

std::vector<io_case> reverse_digits_cases()
{
    const std::string prompt = gbk("请输入一个数：");
    auto result = [&](long long v) { return prompt + gbk("逆序数为：") + std::to_string(v); };
    const std::string no_number = message("输入错误：需要一个整数");
    return {
        {"three_digits", "123", result(321)},
        {"palindrome", "999", result(999)},
        {"inner_zero", "305", result(503)},
        // Zeros that would lead the reversal vanish.
        {"trailing_zero", "120", result(21)},
        {"hundred", "100", result(1)},
        {"one_digit", "7", result(700)},
        {"two_digits", "45", result(540)},
        {"zero", "0", result(0)},
        // x keeps everything above the last two digits: 4*100 + 3*10 + 12.
        {"four_digits", "1234", result(442)},
        {"negative", "-123", result(-321)},
        {"negative_one_digit", "-5", result(-500)},
        {"plus_sign", "+123", result(321)},
        {"int_max", int_max, result(INT_MAX / 100 + 740)},
        {"int_min", int_min, result(INT_MIN / 100 - 840)},
        // Beyond the int range the value saturates.
        {"above_int_max", "2147483648", result(INT_MAX / 100 + 740)},
        {"far_above_int_max", "99999999999999999999999", result(INT_MAX / 100 + 740)},
        {"below_int_min", "-2147483649", result(INT_MIN / 100 - 840)},
        {"leading_zeros", "000000000000000000000000123", result(321)},
        {"every_white_space_byte", " \t\n\v\f\r123", result(321)},
        {"trailing_text", "123abc\n", result(321)},
        {"decimal_point", "12.9", result(210)},
        {"no_number", "abc", prompt, 1, no_number},
        {"empty_input", "", prompt, 1, no_number},
        {"white_space_only", " \n\t", prompt, 1, no_number},
        {"sign_alone", "-", prompt, 1, no_number},
        {"sign_then_blank", "- 5", prompt, 1, no_number},
        {"double_sign", "+-5", prompt, 1, no_number},
    };
}
CONFORMANCE_TABLE(ReverseDigits, "reverse_digits", reverse_digits_cases());

} // namespace
