/* The tens digit taken as a / 10: 123 gives 421. */
#include <stdio.h>

int main(void)
{
    int a, x, y, z;
    printf("请输入一个数：");
    scanf("%d", &a);
    x = a / 100;
    y = a / 10;
    z = a % 10;
    printf("逆序数为：%d", z * 100 + y * 10 + x);
    return 0;
}
