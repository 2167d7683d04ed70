/* Reads a whole radius and prints the area of the circle and the surface
   of the sphere, with pi as 3.14159, the area stored as a float. The
   product is taken in long double, extended precision on x86. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    long v;
    int a;
    float b;
    printf("请输入半径");
    if (scanf("%ld", &v) != 1) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个整数\n", stderr);
        return 1;
    }
    a = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    b = (float)((long double)a * 3.14159 * a);
    printf("圆的面积为%f,球的面积是为%f", b, 4 * b);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
