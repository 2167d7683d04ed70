/* The fractional part subtracted the wrong way round, a - c. */
#include <stdio.h>

int main(void)
{
    int a;
    double b, c;
    printf("请输入一个数字：");
    scanf("%lf", &c);
    a = (int)c;
    b = a - c;
    printf("整数部分%d,小数部分%lf", a, b);
    return 0;
}
