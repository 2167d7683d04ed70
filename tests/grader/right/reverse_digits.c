/* Reads a number and prints it with its hundreds, tens and units digits in
   the opposite order. A number beyond the int range counts as its nearest
   end. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    long v;
    int a, x, y, z;
    printf("请输入一个数：");
    if (scanf("%ld", &v) != 1) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个整数\n", stderr);
        return 1;
    }
    a = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    x = a / 100;
    y = a % 100 / 10;
    z = a % 10;
    printf("逆序数为：%d", z * 100 + y * 10 + x);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
