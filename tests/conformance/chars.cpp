// The character programs: one byte read into an 8-bit signed char, shifted,
// printed as a byte or as numbers.
#include "support/cases.hpp"
#include "support/programs.hpp"

#include <charconv>

namespace {

using testing_support::gbk;
using testing_support::io_case;
using enum testing_support::level;

// One byte, 0 to 255, as a string; a zero byte included.
std::string byte(int code)
{
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

// A line that starts with the byte code.
std::string line(int code)
{
    return byte(code) + "\n";
}

std::vector<io_case> lower_letter_cases()
{
    const std::string prompt = gbk("请输入一个大写字母：");
    auto result = [&](int code) { return prompt + gbk("它的小写子没有是：") + byte(code); };
    return {
        {standard, "zero_byte", line(0), result(32)},
        {standard, "enter_alone", "\n", result(42)},
        {standard, "blank", " \n", result(64)},
        {standard, "at_sign", "@\n", result(96)},
        {example, "letter_A", "A\n", result('a')},
        {example, "letter_Z", "Z\n", result('z')},
        {standard, "left_bracket", "[\n", result('{')},
        {standard, "underscore", "_\n", result(127)},
        {exact, "backquote", "`\n", result(128)},
        // Lowercase letters are shifted too, out of ASCII.
        {exact, "letter_a", "a\n", result(129)},
        {exact, "letter_z", "z\n", result(154)},
        {exact, "left_brace", "{\n", result(155)},
        {exact, "byte_127", line(127), result(159)},
        {exact, "byte_128", line(128), result(160)},
        {exact, "byte_129", line(129), result(161)},
        {exact, "byte_224", line(224), result(0)},
        {exact, "byte_254", line(254), result(30)},
        {exact, "byte_255", line(255), result(31)},
        // End of input is -1, the same char as the byte 255.
        {exact, "end_of_input", "", result(31)},
        {exact, "chinese_lead_byte", gbk("中") + "\n", result(0xF6)},
        {standard, "only_first_byte_AB", "AB\n", result('a')},
        {exact, "only_first_byte_abc", "abc\n", result(129)},
    };
}
CONFORMANCE_TABLE(lower_letter, lower_letter_cases);

std::vector<io_case> char_codes_cases()
{
    auto result = [](const char* decimal, const char* octal, const char* hex) {
        return gbk("十进制") + decimal + gbk("八进制") + octal + gbk("十六进制") + hex;
    };
    return {
        {standard, "zero_byte", line(0), result("0", "0", "0")},
        {standard, "enter_alone", "\n", result("10", "12", "a")},
        {standard, "blank", " \n", result("32", "40", "20")},
        {standard, "at_sign", "@\n", result("64", "100", "40")},
        {example, "letter_A", "A\n", result("65", "101", "41")},
        {example, "letter_Z", "Z\n", result("90", "132", "5a")},
        {standard, "left_bracket", "[\n", result("91", "133", "5b")},
        {standard, "underscore", "_\n", result("95", "137", "5f")},
        {standard, "backquote", "`\n", result("96", "140", "60")},
        {example, "letter_a", "a\n", result("97", "141", "61")},
        {example, "letter_z", "z\n", result("122", "172", "7a")},
        {standard, "left_brace", "{\n", result("123", "173", "7b")},
        {standard, "byte_127", line(127), result("127", "177", "7f")},
        // From 128 on the char is negative; octal and hex show its 32 bits.
        {exact, "byte_128", line(128), result("-128", "37777777600", "ffffff80")},
        {exact, "byte_129", line(129), result("-127", "37777777601", "ffffff81")},
        {exact, "byte_224", line(224), result("-32", "37777777740", "ffffffe0")},
        {exact, "byte_254", line(254), result("-2", "37777777776", "fffffffe")},
        {exact, "byte_255", line(255), result("-1", "37777777777", "ffffffff")},
        {exact, "end_of_input", "", result("-1", "37777777777", "ffffffff")},
        {exact, "chinese_lead_byte", gbk("中") + "\n", result("-42", "37777777726", "ffffffd6")},
        {standard, "only_first_byte_AB", "AB\n", result("65", "101", "41")},
        {standard, "only_first_byte_abc", "abc\n", result("97", "141", "61")},
    };
}
CONFORMANCE_TABLE(char_codes, char_codes_cases);

std::vector<io_case> next_letters_cases()
{
    auto result = [](int lower, int first, int second, int third) {
        auto successor = [](char number, int code) {
            return gbk("相邻的第") + number + gbk("个字母为：") + line(code);
        };
        return line(lower) + successor('1', first) + successor('2', second) + successor('3', third);
    };
    return {
        {standard, "zero_byte", line(0), result(224, 1, 2, 3)},
        {standard, "enter_alone", "\n", result(234, 11, 12, 13)},
        {standard, "blank", " \n", result(0, 33, 34, 35)},
        {standard, "at_sign", "@\n", result(32, 'A', 'B', 'C')},
        {standard, "letter_A", "A\n", result('!', 'B', 'C', 'D')},
        {standard, "letter_Z", "Z\n", result(':', '[', '\\', ']')},
        {standard, "left_bracket", "[\n", result(';', '\\', ']', '^')},
        {standard, "underscore", "_\n", result('?', '`', 'a', 'b')},
        {standard, "backquote", "`\n", result('@', 'a', 'b', 'c')},
        {example, "letter_a", "a\n", result('A', 'b', 'c', 'd')},
        // Nothing wraps around within the alphabet.
        {example, "letter_z", "z\n", result('Z', '{', '|', '}')},
        {standard, "left_brace", "{\n", result('[', '|', '}', '~')},
        {standard, "byte_127", line(127), result('_', 128, 129, 130)},
        {exact, "byte_128", line(128), result(96, 129, 130, 131)},
        {exact, "byte_129", line(129), result(97, 130, 131, 132)},
        {exact, "byte_224", line(224), result(192, 225, 226, 227)},
        {exact, "byte_254", line(254), result(222, 255, 0, 1)},
        {exact, "byte_255", line(255), result(223, 0, 1, 2)},
        {exact, "end_of_input", "", result(223, 0, 1, 2)},
        {exact, "chinese_lead_byte", gbk("中") + "\n", result(0xB6, 0xD7, 0xD8, 0xD9)},
        {standard, "only_first_byte_AB", "AB\n", result('!', 'B', 'C', 'D')},
        {standard, "only_first_byte_abc", "abc\n", result('A', 'b', 'c', 'd')},
    };
}
CONFORMANCE_TABLE(next_letters, next_letters_cases);

// The value of the char that holds a first byte (0 to 255), or end of input
// (-1): 8-bit two's complement.
int as_signed_char(int first)
{
    return first >= 128 ? first - 256 : first;
}

// The byte that a %c or putchar of value writes.
int written_byte(int value)
{
    return ((value % 256) + 256) % 256;
}

// The rows of every first byte followed by a newline, then of empty input,
// each with what expected gives for the first byte the program reads (-1
// for end of input). In text mode that can differ from the byte fed: "\r\n"
// is read as "\n" and the byte 26 ends the input. They make one check.
std::vector<io_case> every_first_byte(std::string (*expected)(int))
{
    std::vector<io_case> rows;
    for (int fed = 0; fed <= 256; ++fed) {
        const bool end = fed == 256;
        const std::string name = end ? "end of input" : "first byte " + std::to_string(fed);
        const std::string input = end ? "" : line(fed);
        const std::string read = testing_support::as_read(input);
        const int first = read.empty() ? -1 : static_cast<unsigned char>(read[0]);
        io_case c{exact, name, input, expected(first)};
        c.group = "every_first_byte";
        rows.push_back(c);
    }
    return rows;
}

std::string lower_letter_expected(int first)
{
    return gbk("请输入一个大写字母：") + gbk("它的小写子没有是：") +
           byte(written_byte(as_signed_char(first) + 32));
}

// The 32 bits of an int read as unsigned, in base: 2^32 + value when negative.
std::string in_base(int value, int base)
{
    const long long bits = value < 0 ? (1LL << 32) + value : value;
    char digits[40];
    const auto end = std::to_chars(digits, digits + sizeof digits, bits, base).ptr;
    return std::string(digits, end);
}

std::string char_codes_expected(int first)
{
    const int a = as_signed_char(first);
    return gbk("十进制") + std::to_string(a) + gbk("八进制") + in_base(a, 8) + gbk("十六进制") +
           in_base(a, 16);
}

std::string next_letters_expected(int first)
{
    const int c = as_signed_char(first);
    std::string out = line(written_byte(c - 32));
    for (int i = 1; i <= 3; ++i) {
        out += gbk("相邻的第") + std::to_string(i) + gbk("个字母为：") + line(written_byte(c + i));
    }
    return out;
}

const bool sweeps_added = [] {
    auto add = [](const std::string& program, std::string (*expected)(int)) {
        testing_support::add_table(program, [expected] { return every_first_byte(expected); });
    };
    add("lower_letter", lower_letter_expected);
    add("char_codes", char_codes_expected);
    add("next_letters", next_letters_expected);
    return true;
}();

} // namespace
