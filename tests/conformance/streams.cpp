// Every program against broken standard streams: an output that cannot be
// written, and an input that is closed rather than empty.
#include "support/conformance.hpp"

namespace {

using testing_support::gbk;
using testing_support::message;

struct stream_case {
    std::string program;
    std::string input;  // an input the program accepts
    std::string prompt; // what the program writes before its first read
};

std::vector<stream_case> stream_cases()
{
    return {
        {"reverse_digits", "123", gbk("请输入一个数：")},
        {"digit_sum", "123", gbk("请输入一个三位数：")},
        {"divmod_ten", "123", gbk("请输入一个大于10的数：")},
        {"divmod_pair", "17 5", gbk("输入m和n的值：\n")},
        {"hours_minutes", "125", gbk("请输入分钟数：")},
        {"swap_pair", "3\n5\n", gbk("请输入m的值：\n")},
        {"z_value", "10 10", gbk("请输入x和y的值")},
        {"cuboid_measure", "2 3 4", gbk("请输入正方体的长宽高")},
        {"hex_and", "ff 0f0", gbk("输入两个十六进制数：")},
        {"circle_sphere", "1", gbk("请输入半径")},
        {"int_frac", "2.5", gbk("请输入一个数字：")},
        {"poly_y", "0", gbk("请输入x的值")},
        {"lower_letter", "A\n", gbk("请输入一个大写字母：")},
        {"char_codes", "A\n", ""},
        {"next_letters", "a\n", ""},
    };
}

void expect_full_output_fails(const stream_case& c)
{
    testing_support::launch what{testing_support::command_for(c.program), c.input};
    what.out = testing_support::stdout_kind::full_device;
    const std::string err = testing_support::as_written(message("输出错误：无法写入标准输出"));
    testing_support::expect_run(c.program, what,
                                {c.input, "", err, 1, "stdout: /dev/full, where every write fails"},
                                testing_support::current_check());
}

// A closed standard input is no end of input: the read fails, and the run
// says so after what it wrote before the read.
void expect_closed_input_fails(const stream_case& c)
{
    testing_support::launch what{testing_support::command_for(c.program), ""};
    what.in = testing_support::stdin_kind::closed;
    const std::string err = testing_support::as_written(message("输入错误：无法读取标准输入"));
    testing_support::expect_run(
        c.program, what,
        {"", testing_support::as_written(c.prompt), err, 1, "stdin: closed, not open at all"},
        testing_support::current_check());
}

const bool added = [] {
    for (const stream_case& c : stream_cases()) {
        testing_support::add_checks(c.program, [c] {
            return std::vector<testing_support::check>{
                {"full_output_is_a_write_error", [c] { expect_full_output_fails(c); }},
                {"closed_input_is_a_read_error", [c] { expect_closed_input_fails(c); }}};
        });
    }
    return true;
}();

} // namespace
