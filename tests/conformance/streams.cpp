// Every program against broken standard streams: an output that cannot be
// written, and an input that is closed rather than empty.
#include "support/conformance.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::gbk;
using testing_support::message;

struct stream_case {
    std::string program;
    std::string input; // an input the program accepts
    // With standard input closed: what the program writes and how it ends.
    std::string closed_out;
    int closed_status;
    std::string closed_err;
};

void PrintTo(const stream_case& c, std::ostream* os)
{
    *os << c.program;
}

// A closed input is end of input for the character programs: -1 in a char,
// the same as the byte 255.
std::vector<stream_case> stream_cases()
{
    const std::string no_integer = testing_support::need_integer();
    const std::string no_hex = testing_support::need_hex();
    const std::string no_real = testing_support::need_real();
    auto numbered = [](char n, char byte) {
        return gbk("相邻的第") + n + gbk("个字母为：") + byte + "\n";
    };
    return {
        {"reverse_digits", "123", gbk("请输入一个数："), 1, no_integer},
        {"digit_sum", "123", gbk("请输入一个三位数："), 1, no_integer},
        {"divmod_ten", "123", gbk("请输入一个大于10的数："), 1, no_integer},
        {"divmod_pair", "17 5", gbk("输入m和n的值：\n"), 1, no_integer},
        {"hours_minutes", "125", gbk("请输入分钟数："), 1, no_integer},
        {"swap_pair", "3\n5\n", gbk("请输入m的值：\n"), 1, no_integer},
        {"z_value", "10 10", gbk("请输入x和y的值"), 1, no_integer},
        {"cuboid_measure", "2 3 4", gbk("请输入正方体的长宽高"), 1, no_integer},
        {"hex_and", "ff 0f0", gbk("输入两个十六进制数："), 1, no_hex},
        {"circle_sphere", "1", gbk("请输入半径"), 1, no_integer},
        {"int_frac", "2.5", gbk("请输入一个数字："), 1, no_real},
        {"poly_y", "0", gbk("请输入x的值"), 1, no_real},
        // -1 + 32 is the byte 31.
        {"lower_letter", "A\n", gbk("请输入一个大写字母：它的小写子没有是：") + "\x1f", 0, ""},
        {"char_codes", "A\n", gbk("十进制-1八进制37777777777十六进制ffffffff"), 0, ""},
        // -1 - 32 is the byte 223; the successors are the bytes 0, 1 and 2.
        {"next_letters", "a\n",
         "\xdf\n" + numbered('1', '\0') + numbered('2', '\x01') + numbered('3', '\x02'), 0, ""},
    };
}

class Streams : public ::testing::TestWithParam<stream_case> {};

TEST_P(Streams, FullOutputIsAWriteError)
{
    const stream_case& c = GetParam();
    testing_support::launch what{testing_support::command_for(c.program), c.input};
    what.out = testing_support::stdout_kind::full_device;
    const testing_support::outcome r = testing_support::run(what);
    ASSERT_FALSE(r.timed_out) << c.program << " did not end";
    ASSERT_EQ(r.signal, 0) << c.program << " was ended by signal " << r.signal;
    const std::string err = testing_support::as_written(message("输出错误：无法写入标准输出"));
    EXPECT_EQ(r.err, err) << "stderr\n  got:  " << testing_support::hex_bytes(r.err)
                          << "\n  want: " << testing_support::hex_bytes(err);
    EXPECT_EQ(r.status, 1);
}

TEST_P(Streams, ClosedInputIsEndOfInput)
{
    const stream_case& c = GetParam();
    testing_support::launch what{testing_support::command_for(c.program), ""};
    what.in = testing_support::stdin_kind::closed;
    const testing_support::outcome r = testing_support::run(what);
    ASSERT_FALSE(r.timed_out) << c.program << " did not end";
    ASSERT_EQ(r.signal, 0) << c.program << " was ended by signal " << r.signal;
    const std::string out = testing_support::as_written(c.closed_out);
    const std::string err = testing_support::as_written(c.closed_err);
    EXPECT_EQ(r.out, out) << "stdout\n  got:  " << testing_support::hex_bytes(r.out)
                          << "\n  want: " << testing_support::hex_bytes(out);
    EXPECT_EQ(r.err, err) << "stderr\n  got:  " << testing_support::hex_bytes(r.err)
                          << "\n  want: " << testing_support::hex_bytes(err);
    EXPECT_EQ(r.status, c.closed_status);
}

INSTANTIATE_TEST_SUITE_P(Programs, Streams, ::testing::ValuesIn(stream_cases()),
                         [](const ::testing::TestParamInfo<stream_case>& info) {
                             return info.param.program;
                         });

} // namespace
