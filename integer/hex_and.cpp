// Reads two hexadecimal numbers and prints the AND of their low 16 bits.
#include "console/console.hpp"

int main()
{
    int x, y;
    unsigned short a, b, c;

    console::print(u8"输入两个十六进制数：");
    if (!console::scan("%x%x", x, y)) {
        return console::fail(console::need_hex);
    }
    // Keeps the low 16 bits, whatever the sign.
    a = static_cast<unsigned short>(x);
    b = static_cast<unsigned short>(y);
    c = static_cast<unsigned short>(a & b);
    console::print(u8"%x", c);
    return console::finish();
}
