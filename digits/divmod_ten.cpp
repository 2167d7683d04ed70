// Reads a number and prints its quotient and remainder by ten.
#include "console/console.hpp"

int main()
{
    int n, x, y;

    console::print(u8"请输入一个大于10的数：");
    if (!console::scan("%d", n)) {
        return console::fail(console::need_integer);
    }
    x = n / 10;
    y = n % 10;
    console::print(u8"商为:%d,余数为：%d", x, y);
    return console::finish();
}
