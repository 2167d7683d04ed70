/* Reads x and y and prints z = (x - 9)^2 + (y - 8)^2, wrapping around in 32
   bits. Numbers beyond the int range count as their nearest end. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    long u, v;
    unsigned x, y, z;
    printf("请输入x和y的值");
    if (scanf("%ld%ld", &u, &v) != 2) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个整数\n", stderr);
        return 1;
    }
    /* Unsigned, so that the arithmetic wraps as the task wants. */
    x = (unsigned)(u > INT_MAX ? INT_MAX : u < INT_MIN ? INT_MIN : u);
    y = (unsigned)(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
    z = (x - 9) * (x - 9) + (y - 8) * (y - 8);
    printf("z=%d", (int)z);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
