// Reads the length, width and height of a box and prints its volume and
// surface area in 32-bit arithmetic that wraps around.
#include "console/console.hpp"

int main()
{
    int x, y, z;

    console::print(u8"请输入正方体的长宽高");
    if (!console::scan("%d %d %d", x, y, z)) {
        return console::fail(console::need_integer);
    }
    using console::wrap;
    console::print(u8"体积为%d,表面积为%d", wrap(x) * y * z,
                   2 * (wrap(x) * y + wrap(y) * z + wrap(z) * x));
    return console::finish();
}
