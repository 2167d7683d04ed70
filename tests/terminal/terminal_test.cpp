// The programs on a real terminal in line mode: what each shows before it
// waits for a line, what it does with each line typed, and how it ends.
//
// The terminal neither echoes nor translates line ends (see pty_session.hpp),
// so what the test reads is exactly what the program wrote, on standard
// output and standard error alike: both are the terminal.
#include "support/gbk.hpp"
#include "support/program_facts.hpp"
#include "support/programs.hpp"
#include "terminal/pty_session.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terminal::end_of_file;
using terminal::enter;
using testing_support::as_written;
using testing_support::command_for;
using testing_support::gbk;
using testing_support::hex_bytes;

struct line {
    std::string keys;  // what the user types
    std::string shown; // the bytes that appear before the program waits again, or ends
};

struct terminal_case {
    std::string name;
    std::string program;
    std::string before; // the bytes shown before the program first waits
    std::vector<line> lines;
    int status = 0; // after the last line the program ends with this status
};

void PrintTo(const terminal_case& c, std::ostream* os)
{
    *os << c.name;
}

std::string keys(std::string_view text, std::string_view end = enter)
{
    return std::string(text) + std::string(end);
}

std::string failure(std::string_view utf8)
{
    return gbk(utf8) + "\n";
}

std::string describe(const terminal::progress& p)
{
    switch (p.now) {
    case terminal::state::waiting:
        return "waiting for input";
    case terminal::state::ended:
        return p.signal != 0 ? "ended by signal " + std::to_string(p.signal)
                             : "ended with status " + std::to_string(p.status);
    case terminal::state::timed_out:
        break;
    }
    return "neither waiting nor ended in time";
}

std::vector<terminal_case> cases()
{
    const std::string need_integer = failure("输入错误：需要一个整数");
    const auto prompt = [](const std::string& program) {
        return testing_support::facts_of(program).prompts.front();
    };
    const std::string m_prompt = prompt("swap_pair");
    const std::string n_prompt = testing_support::facts_of("swap_pair").prompts.back();
    const std::string z_prompt = prompt("z_value");
    const std::string box_prompt = prompt("cuboid_measure");
    const std::string pair_prompt = prompt("divmod_pair");
    const std::string hex_prompt = prompt("hex_and");
    const std::string letter_prompt = prompt("lower_letter");
    return {
        {"reverse_digits",
         "reverse_digits",
         prompt("reverse_digits"),
         {{keys("123"), gbk("逆序数为：321")}}},
        {"rest_of_line_unread",
         "reverse_digits",
         prompt("reverse_digits"),
         {{keys("123 456"), gbk("逆序数为：321")}}},
        {"end_of_input_at_prompt",
         "reverse_digits",
         prompt("reverse_digits"),
         {{std::string(end_of_file), need_integer}},
         1},
        // Blank lines are white space before the number: the program keeps waiting.
        {"blank_lines_first",
         "digit_sum",
         prompt("digit_sum"),
         {{keys(""), ""}, {keys(" \t "), ""}, {keys("123"), gbk("三位数的数码之和是：6")}}},
        {"divmod_ten",
         "divmod_ten",
         prompt("divmod_ten"),
         {{keys("123"), gbk("商为:12,余数为：3")}}},
        {"pair_on_one_line", "divmod_pair", pair_prompt, {{keys("17 5"), gbk("商3,余数2")}}},
        {"pair_on_two_lines",
         "divmod_pair",
         pair_prompt,
         {{keys("17"), ""}, {keys("5"), gbk("商3,余数2")}}},
        {"pair_without_blank", "divmod_pair", pair_prompt, {{keys("12-5"), gbk("商-2,余数2")}}},
        {"zero_divisor",
         "divmod_pair",
         pair_prompt,
         {{keys("7 0"), failure("计算错误：除数为0，没有商和余数")}},
         1},
        {"hours_minutes",
         "hours_minutes",
         prompt("hours_minutes"),
         {{keys("125"), gbk("小时数2,分钟数5")}}},
        // Ctrl-D after some text hands over the text without a line end; the
        // number may go on, so the program waits. A second Ctrl-D ends input.
        {"number_ended_by_ctrl_d",
         "hours_minutes",
         prompt("hours_minutes"),
         {{keys("12", end_of_file), ""}, {std::string(end_of_file), gbk("小时数0,分钟数12")}}},
        {"swap_on_two_lines",
         "swap_pair",
         m_prompt,
         {{keys("3"), n_prompt}, {keys("5"), gbk("m和n交换后的值：5和3")}}},
        // The second read takes the 5 from the rest of the line without waiting.
        {"swap_on_one_line",
         "swap_pair",
         m_prompt,
         {{keys("3 5"), n_prompt + gbk("m和n交换后的值：5和3")}}},
        // End of input is final: the second read fails at once instead of waiting.
        {"swap_input_ended_after_first",
         "swap_pair",
         m_prompt,
         {{keys("3", end_of_file), ""}, {std::string(end_of_file), n_prompt + need_integer}},
         1},
        {"z_on_one_line", "z_value", z_prompt, {{keys("10 10"), "z=5"}}},
        {"z_on_two_lines", "z_value", z_prompt, {{keys("3"), ""}, {keys("5"), "z=45"}}},
        {"box_on_one_line",
         "cuboid_measure",
         box_prompt,
         {{keys("2 3 4"), gbk("体积为24,表面积为52")}}},
        {"box_on_three_lines",
         "cuboid_measure",
         box_prompt,
         {{keys("2"), ""}, {keys("3"), ""}, {keys("4"), gbk("体积为24,表面积为52")}}},
        {"box_two_on_first_line",
         "cuboid_measure",
         box_prompt,
         {{keys("4 3"), ""}, {keys("2"), gbk("体积为24,表面积为52")}}},
        {"hex_on_one_line", "hex_and", hex_prompt, {{keys("ff 0f0"), "f0"}}},
        // Without a blank the digits run together into the first number.
        {"hex_digits_run_together",
         "hex_and",
         hex_prompt,
         {{keys("ff0f0"), ""}, {keys("ffff"), "f0f0"}}},
        {"circle_sphere",
         "circle_sphere",
         prompt("circle_sphere"),
         {{keys("1"), gbk("圆的面积为3.141590,球的面积是为12.566360")}}},
        {"int_frac",
         "int_frac",
         prompt("int_frac"),
         {{keys("2.5"), gbk("整数部分2,小数部分0.500000")}}},
        {"incomplete_exponent",
         "int_frac",
         prompt("int_frac"),
         {{keys("1e"), failure("输入错误：需要一个实数")}},
         1},
        {"poly_y", "poly_y", prompt("poly_y"), {{keys("0.85"), "y=9.99"}}},
        {"lower_letter", "lower_letter", letter_prompt, {{keys("A"), gbk("它的小写子没有是：a")}}},
        {"only_first_byte_counts",
         "lower_letter",
         letter_prompt,
         {{keys("AB"), gbk("它的小写子没有是：a")}}},
        {"enter_alone", "lower_letter", letter_prompt, {{keys(""), gbk("它的小写子没有是：*")}}},
        // The first GBK byte of 中 (d6 d0), moved up by 32.
        {"chinese_character",
         "lower_letter",
         letter_prompt,
         {{keys("\xd6\xd0"), gbk("它的小写子没有是：") + "\xf6"}}},
        // The character programs show nothing before the line is typed.
        {"char_codes", "char_codes", "", {{keys("A"), gbk("十进制65八进制101十六进制41")}}},
        {"char_codes_ctrl_d",
         "char_codes",
         "",
         {{std::string(end_of_file), gbk("十进制-1八进制37777777777十六进制ffffffff")}}},
        {"next_letters",
         "next_letters",
         "",
         {{keys("abc"),
           gbk("A\n相邻的第1个字母为：b\n相邻的第2个字母为：c\n相邻的第3个字母为：d\n")}}},
    };
}

class Terminal : public ::testing::TestWithParam<terminal_case> {};

TEST_P(Terminal, ShowsPromptsAndReadsLines)
{
    const terminal_case& c = GetParam();
    terminal::session program(command_for(c.program));
    terminal::progress p = program.next();
    ASSERT_TRUE(p.now == terminal::state::waiting)
        << "before anything is typed: " << describe(p) << "; shown: " << hex_bytes(p.shown);
    EXPECT_EQ(p.shown, as_written(c.before))
        << "shown before the first wait\n  got:  " << hex_bytes(p.shown)
        << "\n  want: " << hex_bytes(as_written(c.before));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const line& l = c.lines[i];
        const bool last = i + 1 == c.lines.size();
        program.type(l.keys);
        p = program.next();
        const std::string after = "after typing " + hex_bytes(l.keys);
        ASSERT_TRUE(p.now == (last ? terminal::state::ended : terminal::state::waiting))
            << after << ": " << describe(p) << "; shown: " << hex_bytes(p.shown);
        EXPECT_EQ(p.shown, as_written(l.shown)) << after << "\n  got:  " << hex_bytes(p.shown)
                                                << "\n  want: " << hex_bytes(as_written(l.shown));
    }
    EXPECT_EQ(p.signal, 0);
    EXPECT_EQ(p.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Lines, Terminal, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// What the user sees on a terminal that echoes and writes "\n" as "\r\n":
// each prompt, then the typed line, then what follows.
TEST(TerminalScreen, SwapShowsEachPromptBeforeItsLine)
{
    terminal::session program(command_for("swap_pair"), {.echo = true, .output_processing = true});
    std::string screen = program.next().shown;
    program.type(keys("3"));
    screen += program.next().shown;
    program.type(keys("5"));
    const terminal::progress end = program.next();
    screen += end.shown;
    const std::string want =
        gbk("请输入m的值：\r\n3\r\n请输入n的值：\r\n5\r\nm和n交换后的值：5和3");
    EXPECT_EQ(screen, want) << "  got:  " << hex_bytes(screen) << "\n  want: " << hex_bytes(want);
    EXPECT_TRUE(end.now == terminal::state::ended) << describe(end);
    EXPECT_EQ(end.status, 0);
}

} // namespace
