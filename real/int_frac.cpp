// Reads a number and prints its integer part, truncated toward zero, and the
// fractional part that remains.
#include "console/console.hpp"

int main()
{
    int a;
    double b, c;

    console::print(u8"请输入一个数字：");
    if (!console::scan("%lf", c)) {
        return console::fail(console::need_real);
    }
    // The integer part must be an int: -2^31 - 1 < c < 2^31. NaN fails too.
    if (!(c > -0x1.00000002p31 && c < 0x1p31)) {
        return console::fail(u8"计算错误：整数部分超出整数范围");
    }
    a = static_cast<int>(c);
    b = static_cast<double>(c - console::extended(a));
    console::print(u8"整数部分%d,小数部分%lf", a, b);
    return console::finish();
}
