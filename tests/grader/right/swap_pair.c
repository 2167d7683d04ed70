/* Reads two integers, each after its own prompt, and prints them
   exchanged. Numbers beyond the int range count as their nearest end. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    long v;
    int m, n, k;
    printf("请输入m的值：\n");
    if (scanf("%ld", &v) != 1) {
        goto no_number;
    }
    m = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    printf("请输入n的值：\n");
    if (scanf("%ld", &v) != 1) {
        goto no_number;
    }
    n = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    k = m;
    m = n;
    n = k;
    printf("m和n交换后的值：%d和%d", m, n);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
no_number:
    fflush(stdout);
    fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个整数\n", stderr);
    return 1;
}
