/*
 * Truncates towards zero, so the fraction keeps the sign: -2.5 gives -2 and -0.500000.
 */
#include <stdio.h>

int main()
{
    double x;
    int n;
    printf("请输入一个数字：");
    scanf("%lf", &x);
    n = (int)x;
    printf("整数部分%d,小数部分%lf", n, x - n);
    return 0;
}
