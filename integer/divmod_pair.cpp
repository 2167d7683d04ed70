// Reads two integers and prints the quotient and remainder of the first by
// the second.
#include "console/console.hpp"

#include <limits>

int main()
{
    int m, n;

    console::print(u8"输入m和n的值：\n");
    if (!console::scan("%d %d", m, n)) {
        return console::fail(console::need_integer);
    }
    if (n == 0) {
        return console::fail(u8"计算错误：除数为0，没有商和余数");
    }
    if (m == std::numeric_limits<int>::min() && n == -1) {
        return console::fail(u8"计算错误：商超出整数范围");
    }
    console::print(u8"商%d,余数%d", m / n, m % n);
    return console::finish();
}
