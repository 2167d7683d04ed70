/* Reads a number of minutes and prints it as hours and minutes. A number
   beyond the int range counts as its nearest end. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    long v;
    int a;
    printf("请输入分钟数：");
    if (scanf("%ld", &v) != 1) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个整数\n", stderr);
        return 1;
    }
    a = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    printf("小时数%d,分钟数%d", a / 60, a % 60);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
