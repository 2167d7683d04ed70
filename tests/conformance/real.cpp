// The real-number programs: circle area and sphere surface, integer and
// fractional part, the quadratic y = 2x^2 + 3x + 6.
//
// Every expected number is the exact binary result of the programs'
// arithmetic (each operation rounded to a 64-bit significand, the result once
// to float or double), printed with correctly rounded decimals, worked out
// with exact rational arithmetic apart from the programs.
#include "support/cases.hpp"

#include <climits>
#include <cstddef>
#include <string>

namespace {

using testing_support::gbk;
using testing_support::io_case;
using enum testing_support::level;
using testing_support::message;

const std::string int_max = std::to_string(INT_MAX);
const std::string int_min = std::to_string(INT_MIN);

// sign, "1." and count digits, 0123456789 over and over.
std::string one_and_digits(int count, const char* sign = "")
{
    std::string text = sign;
    text += "1.";
    for (int i = 0; i < count; ++i) {
        text += static_cast<char>('0' + i % 10);
    }
    return text;
}

// "0.", count zeros, then 17 digits.
std::string leading_zeros(std::size_t count)
{
    std::string text = "0.";
    return text.append(count, '0').append("12345678901234567");
}

std::vector<io_case> circle_sphere_cases()
{
    const std::string prompt = gbk("请输入半径");
    auto result = [&](const std::string& area, const std::string& sphere) {
        return prompt + gbk("圆的面积为") + area + "," + gbk("球的面积是为") + sphere;
    };
    const std::string no_number = testing_support::need_integer();
    const std::string of_int_max =
        result("14488026125181124608.000000", "57952104500724498432.000000");
    const std::string of_int_min =
        result("14488027224692752384.000000", "57952108898771009536.000000");
    return {
        {example, "one", "1", result("3.141590", "12.566360")},
        {example, "two", "2", result("12.566360", "50.265442")},
        {example, "three", "3", result("28.274309", "113.097237")},
        {example, "four", "4", result("50.265442", "201.061768")},
        // The float store shows: not 314.159000.
        {example, "five", "5", result("78.539749", "314.158997")},
        {example, "seven", "7", result("153.937912", "615.751648")},
        {example, "eight", "8", result("201.061768", "804.247070")},
        {example, "ten", "10", result("314.158997", "1256.635986")},
        // The surface is 125663.6015625 exactly: the tie goes to the even 2.
        {standard, "seventh_decimal_tie", "100", result("31415.900391", "125663.601562")},
        {standard, "zero", "0", result("0.000000", "0.000000")},
        {standard, "negative", "-3", result("28.274309", "113.097237")},
        {standard, "negative_eight", "-8", result("201.061768", "804.247070")},
        // From 2^22 on the area is a float of halves only, from 2^23 of whole
        // numbers only.
        {standard, "halves_only", "1600", result("8042470.500000", "32169882.000000")},
        {standard, "whole_only", "2301", result("16633466.000000", "66533864.000000")},
        {standard, "two_to_the_twelfth", "4096", result("52707136.000000", "210828544.000000")},
        {standard, "int_max", int_max, of_int_max},
        {standard, "int_min", int_min, of_int_min},
        {standard, "int_min_plus_one", "-2147483647", of_int_max},
        {exact, "above_int_max", "99999999999", of_int_max},
        {exact, "below_int_min", "-2147483649", of_int_min},
        {standard, "point_ends_the_integer", "2.5", result("12.566360", "50.265442")},
        {standard, "leading_white_space", " \t\n\v\f\r7", result("153.937912", "615.751648")},
        {standard, "trailing_text", "5abc\n", result("78.539749", "314.158997")},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", " \n", prompt, 1, no_number},
        {exact, "sign_alone", "-", prompt, 1, no_number},
        {exact, "real_without_integer_digits", ".5", prompt, 1, no_number},
    };
}
CONFORMANCE_TABLE(circle_sphere, circle_sphere_cases);

std::vector<io_case> int_frac_cases()
{
    const std::string prompt = gbk("请输入一个数字：");
    auto result = [&](const std::string& a, const std::string& b) {
        return prompt + gbk("整数部分") + a + "," + gbk("小数部分") + b;
    };
    const std::string no_number = testing_support::need_real();
    const std::string out_of_range = message("计算错误：整数部分超出整数范围");
    return {
        {example, "two_and_a_half", "2.5", result("2", "0.500000")},
        {example, "two_point_seven", "2.7", result("2", "0.700000")},
        {example, "three_decimals", "123.456", result("123", "0.456000")},
        {example, "one_tenth", "0.1", result("0", "0.100000")},
        {standard, "many_decimals", "123456789.123456789", result("123456789", "0.123457")},
        // Truncation toward zero; the fraction keeps the sign.
        {standard, "negative_half_more", "-2.5", result("-2", "-0.500000")},
        {standard, "negative", "-2.7", result("-2", "-0.700000")},
        {standard, "negative_below_one", "-0.5", result("0", "-0.500000")},
        {example, "whole", "5", result("5", "0.000000")},
        // -2 - (-2) is a positive zero.
        {standard, "negative_whole", "-2", result("-2", "0.000000")},
        {standard, "zero", "0", result("0", "0.000000")},
        {standard, "negative_zero", "-0", result("0", "-0.000000")},
        {standard, "negative_zero_with_point", "-0.0", result("0", "-0.000000")},
        {standard, "tiny_rounds_to_zero", "0.0000004", result("0", "0.000000")},
        {standard, "negative_tiny_rounds_to_zero", "-0.0000004", result("0", "-0.000000")},
        {exact, "below_double_range", "1e-400", result("0", "0.000000")},
        {exact, "negative_below_double_range", "-1e-400", result("0", "-0.000000")},
        {standard, "fraction_prints_as_one", "0.9999999", result("0", "1.000000")},
        {standard, "fraction_prints_as_one_above_three", "3.9999999", result("3", "1.000000")},
        {exact, "more_digits_than_a_double", "2.999999999999999999", result("3", "0.000000")},
        // 0.0078125 is a tie at the seventh decimal: the even 2 stays.
        {standard, "seventh_decimal_tie", "2.0078125", result("2", "0.007812")},
        {standard, "negative_seventh_decimal_tie", "-2.0078125", result("-2", "-0.007812")},
        // The double nearest to 0.0000015 lies above the tie.
        {standard, "near_tie_above", "0.0000015", result("0", "0.000002")},
        {standard, "near_tie_below", "0.0000005", result("0", "0.000000")},
        {standard, "exponent", "1e2", result("100", "0.000000")},
        {standard, "exponent_capital", "1E-1", result("0", "0.100000")},
        {standard, "point_first", ".25", result("0", "0.250000")},
        {standard, "point_last", "7.", result("7", "0.000000")},
        {standard, "hexadecimal", "0x1.8p1", result("3", "0.000000")},
        {standard, "negative_hexadecimal", "-0x1.8p1", result("-3", "0.000000")},
        {standard, "hexadecimal_capitals", "0XA.8", result("10", "0.500000")},
        {standard, "hexadecimal_negative_exponent", "0X1P-1", result("0", "0.500000")},
        // Within half a unit of the 64th bit above the midpoint between the
        // doubles 2^30 + 0.25 + 2*2^-22 and the next one: the text is read as
        // the even lower one, although it is nearer the upper one.
        {exact, "read_through_64_bits_down", "1073741824.250000596060999669134616851806640625",
         result("1073741824", "0.250000")},
        {exact, "read_through_64_bits_down_negative",
         "-1073741824.250000596060999669134616851806640625", result("-1073741824", "-0.250000")},
        // Just below the midpoint above 2^30 + 0.25 + 23*2^-22, whose upper
        // neighbour is the even one.
        {exact, "read_through_64_bits_up", "1073741824.250005602822056971490383148193359375",
         result("1073741824", "0.250006")},
        {standard, "int_max", int_max, result(int_max, "0.000000")},
        {standard, "int_min", int_min, result(int_min, "0.000000")},
        {standard, "just_above_int_max", "2147483647.5", result(int_max, "0.500000")},
        // Read as 2^31 - 2^-22.
        {standard, "just_below_two_to_the_31", "2147483647.9999998", result(int_max, "1.000000")},
        {standard, "just_above_int_min", "-2147483648.5", result(int_min, "-0.500000")},
        // Read as -2^31 - 1 + 2^-21.
        {standard, "just_above_int_min_minus_one", "-2147483648.9999995",
         result(int_min, "-1.000000")},
        {standard, "leading_white_space", " \t\n\v\f\r2.5", result("2", "0.500000")},
        {standard, "trailing_text", "2.5abc\n", result("2", "0.500000")},
        // Read as 2^31, whose integer part is no int.
        {exact, "rounds_to_two_to_the_31", "2147483647.99999999", prompt, 1, out_of_range},
        {exact, "two_to_the_31", "2147483648", prompt, 1, out_of_range},
        {exact, "int_min_minus_one", "-2147483649", prompt, 1, out_of_range},
        {exact, "rounds_to_int_min_minus_one", "-2147483648.9999998", prompt, 1, out_of_range},
        {exact, "three_billion", "3e9", prompt, 1, out_of_range},
        {exact, "minus_three_billion", "-3e9", prompt, 1, out_of_range},
        {exact, "above_double_range", "1e400", prompt, 1, out_of_range},
        {exact, "inf", "inf", prompt, 1, out_of_range},
        {exact, "minus_infinity", "-Infinity", prompt, 1, out_of_range},
        {exact, "nan", "nan", prompt, 1, out_of_range},
        {exact, "negative_nan", "-NaN", prompt, 1, out_of_range},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", " \n\t", prompt, 1, no_number},
        {exact, "sign_alone", "-", prompt, 1, no_number},
        {exact, "point_alone", ".", prompt, 1, no_number},
        {exact, "exponent_without_digits", "1e", prompt, 1, no_number},
        {exact, "exponent_sign_without_digits", "1e+", prompt, 1, no_number},
        {exact, "hexadecimal_prefix_alone", "0x", prompt, 1, no_number},
        {exact, "binary_exponent_without_digits", "0x1p", prompt, 1, no_number},
        {exact, "unfinished_infinity", "infin", prompt, 1, no_number},
        {exact, "double_sign", "+-1", prompt, 1, no_number},
        {exact, "pi", "3.141592653589793", result("3", "0.141593")},
        {exact, "point_one_plus_point_two", "0.30000000000000004", result("0", "0.300000")},
        {exact, "fifteen_digits", "123456.789012345", result("123456", "0.789012")},
        {exact, "seventeen_digits", "1.2345678901234567", result("1", "0.234568")},
        {exact, "twenty_digits", "12345678901234567890", prompt, 1, out_of_range},
        {exact, "largest_double", "1.7976931348623157e308", prompt, 1, out_of_range},
        {exact, "smallest_normal_double", "2.2250738585072014e-308", result("0", "0.000000")},
        {exact, "below_smallest_normal_double", "2.2250738585072011e-308", result("0", "0.000000")},
        {exact, "smallest_subnormal_double", "4.9406564584124654e-324", result("0", "0.000000")},
        {exact, "below_half_the_smallest_subnormal", "2.4703282292062327e-324",
         result("0", "0.000000")},
        {exact, "tie_of_two_doubles", "9007199254740993", prompt, 1, out_of_range},
        {exact, "one_and_100_digits", one_and_digits(100), result("1", "0.012346")},
        {exact, "one_and_800_digits", one_and_digits(800), result("1", "0.012346")},
        {exact, "one_and_5000_digits", one_and_digits(5000), result("1", "0.012346")},
        {exact, "one_and_20000_digits", one_and_digits(20000), result("1", "0.012346")},
        {exact, "minus_one_and_800_digits", one_and_digits(800, "-"), result("-1", "-0.012346")},
        {exact, "800_leading_zeros", leading_zeros(800), result("0", "0.000000")},
        {exact, "800_digit_integer", std::string(800, '7'), prompt, 1, out_of_range},
    };
}
CONFORMANCE_TABLE(int_frac, int_frac_cases);

std::vector<io_case> poly_y_cases()
{
    const std::string prompt = gbk("请输入x的值");
    auto result = [&](const std::string& y) { return prompt + "y=" + y; };
    const std::string no_number = testing_support::need_real();
    const std::string flt_max = "340282346638528859811704183484516925440.00";
    return {
        {example, "zero", "0", result("6.00")},
        {example, "one", "1", result("11.00")},
        {example, "minus_one", "-1", result("5.00")},
        {example, "two", "2", result("20.00")},
        {example, "two_and_a_half", "2.5", result("26.00")},
        {example, "minus_two_and_a_half", "-2.5", result("11.00")},
        {example, "half", "0.5", result("8.00")},
        {standard, "exponent", "1e1", result("236.00")},
        // 4.875 exactly, a tie: the even 8 stays.
        {example, "minimum", "-0.75", result("4.88")},
        {example, "one_tenth", "0.1", result("6.32")},
        {example, "minus_one_tenth", "-0.1", result("5.72")},
        // Each operation rounded to float would print 10.00, 5.06, 12.09 and
        // 27.99.
        {exact, "extended_0_85", "0.85", result("9.99")},
        {exact, "extended_minus_0_45", "-0.45", result("5.05")},
        {exact, "extended_1_15", "1.15", result("12.10")},
        {exact, "extended_minus_4_15", "-4.15", result("28.00")},
        // Here the sum of the two products needs the 64-bit significand: with
        // 53 bits (an x87 unit set to double precision, as some C runtimes
        // leave it) y is 698430295914320483844649648128000.00.
        {exact, "extended_not_double", "1.86873e16",
         result("698430373285572939180916829323264.00")},
        // y is 210.125 and 537.625 exactly: ties go to the even digit.
        {standard, "third_decimal_tie", "9.3804", result("210.12")},
        // Before the store to float y lies above 537.625: a program that
        // prints it unrounded (GCC's x87 code at -O2) gives 537.63.
        {exact, "negative_third_decimal_tie", "-17.071", result("537.62")},
        // 1024 + 2^-14 is a tie between two floats, read as the even 1024; a
        // hair above it the text is read as 1024 + 2^-13, though it lies
        // within half a unit of the 64th bit of the tie.
        {exact, "float_tie", "1024.00006103515625", result("2100230.00")},
        {exact, "float_read_in_one_rounding",
         "1024.000061035156250000867361737988403547205962240695953369140625", result("2100230.50")},
        {standard, "negative_zero", "-0", result("6.00")},
        {exact, "below_float_range", "1e-50", result("6.00")},
        {exact, "negative_below_float_range", "-1e-50", result("6.00")},
        {exact, "above_float_range", "1e50", result("inf")},
        {exact, "ten_to_the_19", "1e19", result("199999993605713849301312521538346418176.00")},
        // The largest x with a finite y, which is the largest float; the next
        // float gives inf.
        {exact, "largest_finite", "13043817602097348608", result(flt_max)},
        {exact, "largest_finite_negative", "-13043817602097348608", result(flt_max)},
        {exact, "first_infinite", "13043818701608976384", result("inf")},
        {exact, "first_infinite_negative", "-13043818701608976384", result("inf")},
        {exact, "ten_to_the_20", "1e20", result("inf")},
        {exact, "minus_ten_to_the_20", "-1e20", result("inf")},
        {exact, "inf", "inf", result("inf")},
        {exact, "infinity_mixed_case", "InFiNiTy", result("inf")},
        // inf - inf: the square and the linear term have opposite signs.
        {exact, "minus_inf", "-inf", result("nan")},
        {exact, "minus_infinity_capitals", "-INFINITY", result("nan")},
        {exact, "nan", "nan", result("nan")},
        {exact, "negative_nan", "-NaN", result("nan")},
        {standard, "hexadecimal", "0x1.8p1", result("33.00")},
        {standard, "negative_hexadecimal", "-0X1.8P1", result("15.00")},
        {standard, "hexadecimal_negative_exponent", "0x1p-2", result("6.88")},
        {standard, "point_first", ".5", result("8.00")},
        {standard, "point_last", "5.", result("71.00")},
        {standard, "plus_sign", "+2", result("20.00")},
        {standard, "exponent_with_sign", "1E+1", result("236.00")},
        {standard, "comma_ends_the_number", "3,5", result("33.00")},
        {standard, "leading_white_space", " \t\n\v\f\r1", result("11.00")},
        {standard, "trailing_text", "2.5x\n", result("26.00")},
        {exact, "infinity_then_letters", "infx", result("inf")},
        {exact, "no_number", "abc", prompt, 1, no_number},
        {exact, "empty_input", "", prompt, 1, no_number},
        {exact, "white_space_only", "\n", prompt, 1, no_number},
        {exact, "sign_alone", "-", prompt, 1, no_number},
        {exact, "sign_then_blank", "- 1", prompt, 1, no_number},
        {exact, "point_alone", ".", prompt, 1, no_number},
        {exact, "exponent_without_digits", "1e", prompt, 1, no_number},
        {exact, "exponent_sign_without_digits", "1e-x", prompt, 1, no_number},
        {exact, "hexadecimal_prefix_alone", "0x", prompt, 1, no_number},
        {exact, "hexadecimal_without_digits", "0x.p1", prompt, 1, no_number},
        {exact, "binary_exponent_without_digits", "0x1p", prompt, 1, no_number},
        {exact, "unfinished_infinity", "infin", prompt, 1, no_number},
        {exact, "unfinished_nan", "na", prompt, 1, no_number},
        {exact, "pi", "3.141592653589793", result("35.16")},
        {exact, "point_one_plus_point_two", "0.30000000000000004", result("7.08")},
        {exact, "fifteen_digits", "123456.789012345", result("30483527680.00")},
        {exact, "seventeen_digits", "1.2345678901234567", result("12.75")},
        {exact, "twenty_digits", "12345678901234567890",
         result("304831595035919062099515012693494857728.00")},
        {exact, "largest_float", "3.4028234664e38", result("inf")},
        {exact, "smallest_normal_float", "1.17549435e-38", result("6.00")},
        {exact, "smallest_subnormal_float", "1.40129846e-45", result("6.00")},
        // 2^24 + 1, a tie between two floats: read as the even 2^24.
        {exact, "tie_of_two_floats", "16777217", result("562950020530176.00")},
        {exact, "tie_of_two_doubles", "9007199254740993",
         result("162259276829213363391578010288128.00")},
        {exact, "one_and_100_digits", one_and_digits(100), result("11.09")},
        {exact, "one_and_800_digits", one_and_digits(800), result("11.09")},
        {exact, "one_and_5000_digits", one_and_digits(5000), result("11.09")},
        {exact, "one_and_20000_digits", one_and_digits(20000), result("11.09")},
        {exact, "800_leading_zeros", leading_zeros(800), result("6.00")},
        {exact, "800_digit_integer", std::string(800, '7'), result("inf")},
    };
}
CONFORMANCE_TABLE(poly_y, poly_y_cases);

} // namespace
