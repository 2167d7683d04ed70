// Reads a number and prints the sum of its hundreds, tens and units digits.
#include "console/console.hpp"

int main()
{
    int a, x, y, z;

    console::print(u8"请输入一个三位数：");
    if (!console::scan("%d", a)) {
        return console::fail(console::need_integer);
    }
    x = a / 100;
    y = (a % 100) / 10;
    z = a % 10;
    console::print(u8"三位数的数码之和是：%d", x + y + z);
    return console::finish();
}
