// Reads a number and prints it with its hundreds, tens and units digits in
// the opposite order.
#include "console/console.hpp"

int main()
{
    int a, x, y, z;

    console::print(u8"请输入一个数：");
    if (!console::scan("%d", a)) {
        return console::fail(console::need_integer);
    }
    x = a / 100;
    y = (a % 100) / 10;
    z = a % 10;
    console::print(u8"逆序数为：%d", z * 100 + y * 10 + x);
    return console::finish();
}
