// Reads a number of minutes and prints it as whole hours and the minutes
// left over.
#include "console/console.hpp"

int main()
{
    int a;

    console::print(u8"请输入分钟数：");
    if (!console::scan("%d", a)) {
        return console::fail(console::need_integer);
    }
    console::print(u8"小时数%d,分钟数%d", a / 60, a % 60);
    return console::finish();
}
