// Reads x and y and prints z = (x - 9)^2 + (y - 8)^2 in 32-bit arithmetic
// that wraps around.
#include "console/console.hpp"

int main()
{
    int x, y, z;

    console::print(u8"请输入x和y的值");
    if (!console::scan("%d%d", x, y)) {
        return console::fail(console::need_integer);
    }
    using console::wrap;
    z = ((wrap(x) - 9) * (wrap(x) - 9) + (wrap(y) - 8) * (wrap(y) - 8)).value();
    console::print(u8"z=%d", z);
    return console::finish();
}
