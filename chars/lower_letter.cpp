// Reads one byte and prints the byte 32 codes higher: for an uppercase
// letter, its lowercase form.
#include "console/console.hpp"

int main()
{
    signed char a, b;

    console::print(u8"请输入一个大写字母：");
    a = console::as_char(console::get_byte());
    b = console::as_char(a + 32);
    console::print(u8"它的小写子没有是：%c", b);
    return console::finish();
}
