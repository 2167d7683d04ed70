// Input that ends too early: a valid input cut at every position. Each cut
// must end with a defined outcome, and for the number readers the end of
// input must act as the end of a line would: it ends a number, and a number
// cut short is read as far as it goes.
#include "hostile/program_facts.hpp"
#include "support/conformance.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::as_written;
using testing_support::command_for;
using testing_support::gbk;
using testing_support::hex_bytes;

struct whole_input {
    std::string name;
    std::string program;
    std::string input;  // a valid input
    std::string result; // UTF-8: what follows the prompts for it
};

void PrintTo(const whole_input& w, std::ostream* os)
{
    *os << w.name;
}

std::vector<whole_input> inputs()
{
    return {
        {"reverse_digits", "reverse_digits", " \t-123\n", "逆序数为：-321"},
        {"digit_sum", "digit_sum", "+305\n", "三位数的数码之和是：8"},
        {"divmod_ten", "divmod_ten", "\n-17 ", "商为:-1,余数为：-7"},
        {"divmod_pair", "divmod_pair", " -17\t5\n", "商-3,余数-2"},
        {"hours_minutes", "hours_minutes", "  1500\n", "小时数25,分钟数0"},
        {"swap_pair", "swap_pair", "-7\n0\n", "m和n交换后的值：0和-7"},
        {"z_value", "z_value", "-1 -2\n", "z=200"},
        {"cuboid_measure", "cuboid_measure", "-2 3\t4\n", "体积为-24,表面积为-4"},
        {"hex_and", "hex_and", "0x1F 0XfF\n", "1f"},
        {"circle_sphere", "circle_sphere", " -3\n", "圆的面积为28.274309,球的面积是为113.097237"},
        {"int_frac_hex", "int_frac", "  -0x1.8p1\n", "整数部分-3,小数部分0.000000"},
        {"int_frac_exponent", "int_frac", "-2.0078125e+0\n", "整数部分-2,小数部分-0.007812"},
        {"poly_y_infinity", "poly_y", "-infinity\n", "y=nan"},
        {"poly_y_exponent", "poly_y", "-2.5E-0\n", "y=11.00"},
        {"lower_letter", "lower_letter", "Z\n", "它的小写子没有是：z"},
        {"char_codes", "char_codes", "a\n", "十进制97八进制141十六进制61"},
        {"next_letters", "next_letters", "x\n",
         "X\n相邻的第1个字母为：y\n相邻的第2个字母为：z\n相邻的第3个字母为：{\n"},
    };
}

class Truncated : public ::testing::TestWithParam<whole_input> {};

TEST_P(Truncated, EndOfInputAtEveryPosition)
{
    const whole_input& w = GetParam();
    const hostile::program_facts& p = hostile::facts_of(w.program);

    std::string prompts;
    for (const std::string& prompt : p.prompts) {
        prompts += prompt;
    }
    const auto whole = testing_support::run({command_for(w.program), w.input});
    const std::string want = as_written(prompts + gbk(w.result));
    ASSERT_EQ(whole.out, want) << "the whole input " << hex_bytes(w.input)
                               << "\n  got:  " << hex_bytes(whole.out)
                               << "\n  want: " << hex_bytes(want);
    ASSERT_EQ(whole.status, 0);

    for (std::size_t size = 0; size < w.input.size(); ++size) {
        const std::string cut = w.input.substr(0, size);
        const std::string name =
            "input cut to " + std::to_string(size) + " bytes (" + hex_bytes(cut) + ")";
        const auto r = testing_support::run({command_for(w.program), cut});
        hostile::expect_defined_outcome(p, r, name);
        // A byte program reads the end of input itself, not a line end.
        if (!p.reads_numbers && cut.empty()) {
            continue;
        }
        const auto ended_line = testing_support::run({command_for(w.program), cut + "\n"});
        EXPECT_EQ(r.out, ended_line.out) << name << ": stdout differs from the same line ended";
        EXPECT_EQ(r.err, ended_line.err) << name << ": stderr differs from the same line ended";
        EXPECT_EQ(r.status, ended_line.status) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, Truncated, ::testing::ValuesIn(inputs()),
                         [](const auto& info) { return info.param.name; });

} // namespace
