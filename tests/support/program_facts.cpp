/*
 * Keeps one fixed table with a row for each program under test and looks rows up by name. The
 * table is built on the first call of all_programs() and lives until the process exits, so the
 * references that facts_of() returns point into it and stay valid. A name outside the table throws
 * instead of yielding empty facts.
 */
#include "support/program_facts.hpp"

#include "support/cases.hpp"

#include <stdexcept>

namespace testing_support {

const std::vector<program_facts>& all_programs()
{
    // The lambda runs once, and C++ makes that first initialisation thread-safe. A row that gives
    // four values leaves reads_numbers at its default of true; the last three rows have to spell
    // out an empty failures list to reach that fifth field and set it to false.
    static const std::vector<program_facts> programs = [] {
        const std::string need_integer = testing_support::need_integer();
        const std::string need_hex = testing_support::need_hex();
        const std::string need_real = testing_support::need_real();
        return std::vector<program_facts>{
            {"reverse_digits", "123\n", {gbk("请输入一个数：")}, {need_integer}},
            {"digit_sum", "123\n", {gbk("请输入一个三位数：")}, {need_integer}},
            {"divmod_ten", "123\n", {gbk("请输入一个大于10的数：")}, {need_integer}},
            {"divmod_pair",
             "17 5\n",
             {gbk("输入m和n的值：\n")},
             {need_integer, message("计算错误：除数为0，没有商和余数"),
              message("计算错误：商超出整数范围")}},
            {"hours_minutes", "125\n", {gbk("请输入分钟数：")}, {need_integer}},
            {"swap_pair",
             "3 5\n",
             {gbk("请输入m的值：\n"), gbk("请输入n的值：\n")},
             {need_integer}},
            {"z_value", "10 10\n", {gbk("请输入x和y的值")}, {need_integer}},
            {"cuboid_measure", "2 3 4\n", {gbk("请输入正方体的长宽高")}, {need_integer}},
            {"hex_and", "ff 0f0\n", {gbk("输入两个十六进制数：")}, {need_hex}},
            {"circle_sphere", "1\n", {gbk("请输入半径")}, {need_integer}},
            {"int_frac",
             "2.5\n",
             {gbk("请输入一个数字：")},
             {need_real, message("计算错误：整数部分超出整数范围")}},
            {"poly_y", "0\n", {gbk("请输入x的值")}, {need_real}},
            {"lower_letter", "A\n", {gbk("请输入一个大写字母：")}, {}, false},
            {"char_codes", "A\n", {}, {}, false},
            {"next_letters", "a\n", {}, {}, false},
        };
    }();
    return programs;
}

const program_facts& facts_of(const std::string& name)
{
    for (const program_facts& p : all_programs()) {
        if (p.name == name) {
            return p;
        }
    }
    throw std::invalid_argument("no such program: " + name);
}

void PrintTo(const program_facts& p, std::ostream* os)
{
    *os << p.name;
}

} // namespace testing_support
