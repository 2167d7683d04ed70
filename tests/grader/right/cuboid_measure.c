/* Reads the length, width and height of a box and prints its volume and
   surface area, wrapping around in 32 bits. Numbers beyond the int range
   count as their nearest end. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    long u, v, w;
    unsigned x, y, z;
    printf("请输入正方体的长宽高");
    if (scanf("%ld %ld %ld", &u, &v, &w) != 3) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个整数\n", stderr);
        return 1;
    }
    /* Unsigned, so that the arithmetic wraps as the task wants. */
    x = (unsigned)(u > INT_MAX ? INT_MAX : u < INT_MIN ? INT_MIN : u);
    y = (unsigned)(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
    z = (unsigned)(w > INT_MAX ? INT_MAX : w < INT_MIN ? INT_MIN : w);
    printf("体积为%d,表面积为%d", (int)(x * y * z), (int)(2 * (x * y + y * z + z * x)));
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
