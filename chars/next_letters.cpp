// Reads one byte and prints the byte 32 codes lower, then the three bytes
// after the one read, each on a numbered line.
#include "console/console.hpp"

int main()
{
    signed char c, i;

    c = console::as_char(console::get_byte());
    console::put_byte(c - 32);
    console::print(u8"\n");
    for (i = 1; i <= 3; ++i) {
        console::print(u8"相邻的第%d个字母为：%c\n", i, c + i);
    }
    return console::finish();
}
