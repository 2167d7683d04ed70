/*
 * Splits an integer by ten: 123 gives 12 and 3.
 */
#include <stdio.h>

int main(void)
{
    int n, x, y;
    printf("请输入一个大于10的数：");
    scanf("%d", &n);
    x = n / 10;
    y = n % 10;
    printf("商为:%d,余数为：%d", x, y);
    return 0;
}
