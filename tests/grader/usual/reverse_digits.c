/*
 * Exchanges the hundreds and units digits: 120 gives 21.
 */
#include <stdio.h>

int main()
{
    int n, r;
    printf("请输入一个数：");
    scanf("%d", &n);
    r = n % 10 * 100 + n / 10 % 10 * 10 + n / 100;
    printf("逆序数为：%d", r);
    return 0;
}
