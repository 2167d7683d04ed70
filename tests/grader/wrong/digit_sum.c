/* The tens digit taken as a % 10 / 10, always 0: 123 gives 4. */
#include <stdio.h>

int main(void)
{
    int a, x, y, z;
    printf("请输入一个三位数：");
    scanf("%d", &a);
    x = a / 100;
    y = a % 10 / 10;
    z = a % 10;
    printf("三位数的数码之和是：%d", x + y + z);
    return 0;
}
