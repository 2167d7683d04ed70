// Reads one byte and prints its code in decimal, octal and hexadecimal, as
// the 8-bit signed char that holds it.
#include "console/console.hpp"

int main()
{
    signed char a;

    a = console::as_char(console::get_byte());
    console::print(u8"十进制%d八进制%o十六进制%x", a, a, a);
    return console::finish();
}
