/*
 * Splits off the last decimal digit: 17 gives 1 and 7.
 */
#include <stdio.h>

int main()
{
    int n;
    printf("请输入一个大于10的数：");
    scanf("%d", &n);
    printf("商为:%d,余数为：%d", n / 10, n % 10);
    return 0;
}
