/* Reads two integers and prints the quotient and remainder of the first by
   the second. Numbers beyond the int range count as their nearest end. */
#include <limits.h>
#include <stdio.h>

int main(void)
{
    long u, v;
    int m, n;
    printf("输入m和n的值：\n");
    if (scanf("%ld %ld", &u, &v) != 2) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个整数\n", stderr);
        return 1;
    }
    m = u > INT_MAX ? INT_MAX : u < INT_MIN ? INT_MIN : (int)u;
    n = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    if (n == 0 || (m == INT_MIN && n == -1)) {
        fflush(stdout);
        fputs(n == 0 ? "计算错误：除数为0，没有商和余数\n" : "计算错误：商超出整数范围\n", stderr);
        return 1;
    }
    printf("商%d,余数%d", m / n, m % n);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
