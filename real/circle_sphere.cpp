// Reads a radius and prints the area of its circle and the surface of its
// sphere, with pi taken as 3.14159.
#include "console/console.hpp"

int main()
{
    int a;
    float b;

    console::print(u8"请输入半径");
    if (!console::scan("%d", a)) {
        return console::fail(console::need_integer);
    }
    // 3.14159 is the double nearest to it; both products are extended.
    b = static_cast<float>(console::extended(a) * 3.14159 * a);
    console::print(u8"圆的面积为%f,球的面积是为%f", b, 4 * b);
    return console::finish();
}
