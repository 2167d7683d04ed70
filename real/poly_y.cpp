// Reads x and prints y = 2x^2 + 3x + 6 with two decimals.
#include "console/console.hpp"

int main()
{
    float y, x;

    console::print(u8"请输入x的值");
    if (!console::scan("%f", x)) {
        return console::fail(console::need_real);
    }
    // 2x is formed as x + x; every operation is extended, rounded once to float.
    y = static_cast<float>(((console::extended(x) + x) * x + console::extended(x) * 3) + 6);
    console::print(u8"y=%.2f", y);
    return console::finish();
}
