// Standard input in text mode, as a Windows build reads it: "\r\n" arrives as
// "\n", a "\r" not followed by "\n" stays, and the byte 26 (Ctrl-Z, "\032"
// below) is the end of input, whatever follows it. A line that starts with
// Ctrl-Z gives what end of input gives. These checks are made only with --text-mode.
#include "support/cases.hpp"
#include "support/programs.hpp"

namespace {

using testing_support::gbk;
using testing_support::io_case;
using enum testing_support::level;

struct program_case {
    std::string program;
    io_case c;
};

std::string byte(int code)
{
    return std::string(1, static_cast<char>(code));
}

std::vector<program_case> cases()
{
    const std::string lower_prompt = gbk("请输入一个大写字母：");
    auto lower = [&](int code) { return lower_prompt + gbk("它的小写子没有是：") + byte(code); };

    auto codes = [](const char* decimal, const char* octal, const char* hex) {
        return gbk("十进制") + decimal + gbk("八进制") + octal + gbk("十六进制") + hex;
    };

    auto next = [](int lower_byte, int first) {
        std::string out = byte(lower_byte) + "\n";
        for (int i = 1; i <= 3; ++i) {
            out += gbk("相邻的第") + std::to_string(i) + gbk("个字母为：") + byte(first + i - 1) +
                   "\n";
        }
        return out;
    };

    const std::string reverse_prompt = gbk("请输入一个数：");
    const std::string swap_first = gbk("请输入m的值：\n");
    const std::string swap_second = swap_first + gbk("请输入n的值：\n");
    const std::string no_integer = testing_support::need_integer();

    return {
        // Ctrl-Z, alone or as a line of its own, is end of input: the char -1.
        {"lower_letter", {exact, "ctrl_z", "\032", lower(31)}},
        {"lower_letter", {exact, "ctrl_z_line", "\032\r\n", lower(31)}},
        {"char_codes", {exact, "ctrl_z_line", "\032\r\n", codes("-1", "37777777777", "ffffffff")}},
        {"next_letters", {exact, "ctrl_z_line", "\032\r\nA\r\n", next(0xDF, 0)}},
        // Enter gives "\r\n", read as the newline 10.
        {"lower_letter", {standard, "enter_alone", "\r\n", lower(42)}},
        {"char_codes", {standard, "enter_alone", "\r\n", codes("10", "12", "a")}},
        {"next_letters", {standard, "enter_alone", "\r\n", next(0xEA, 11)}},
        // A carriage return without a newline after it is read as it is.
        {"lower_letter", {exact, "lone_carriage_return", "\r", lower(45)}},
        {"char_codes", {exact, "carriage_return_then_letter", "\rA\r\n", codes("13", "15", "d")}},
        {"next_letters", {exact, "lone_carriage_return", "\r", next(0xED, 14)}},
        // Ctrl-Z ends the input of the number programs too, inside a number
        // and between two reads.
        {"reverse_digits",
         {exact, "ctrl_z_inside_number", "12\0323", reverse_prompt + gbk("逆序数为：210")}},
        {"reverse_digits", {exact, "ctrl_z_first", "\032123\r\n", reverse_prompt, 1, no_integer}},
        {"swap_pair", {exact, "ctrl_z_between_reads", "3\0325\r\n", swap_second, 1, no_integer}},
    };
}

const bool added = [] {
    for (const program_case& p : cases()) {
        testing_support::add_table(p.program, [p] {
            io_case c = p.c;
            c.name = "text_mode_" + c.name;
            c.text_mode_only = true;
            return std::vector<io_case>{c};
        });
    }
    return true;
}();

} // namespace
