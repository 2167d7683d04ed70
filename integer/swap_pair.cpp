// Reads two integers, exchanges them through a third variable and prints
// them.
#include "console/console.hpp"

int main()
{
    int m, n, k;

    console::print(u8"请输入m的值：\n");
    if (!console::scan("%d", m)) {
        return console::fail(console::need_integer);
    }
    console::print(u8"请输入n的值：\n");
    if (!console::scan("%d", n)) {
        return console::fail(console::need_integer);
    }
    k = m;
    m = n;
    n = k;
    console::print(u8"m和n交换后的值：%d和%d", m, n);
    return console::finish();
}
