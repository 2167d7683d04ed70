/* Reads a number and prints the quotient and remainder by ten.
   A number beyond the int range counts as its nearest end. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    long v;
    int n, x, y;
    printf("请输入一个大于10的数：");
    if (scanf("%ld", &v) != 1) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个整数\n", stderr);
        return 1;
    }
    n = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    x = n / 10;
    y = n % 10;
    printf("商为:%d,余数为：%d", x, y);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
