/*
 * Adds the hundreds, tens and units digits: 123 gives 6.
 */
#include <stdio.h>

int main()
{
    int n, sum;
    printf("请输入一个三位数：");
    scanf("%d", &n);
    sum = n / 100 + n / 10 % 10 + n % 10;
    printf("三位数的数码之和是：%d", sum);
    return 0;
}
