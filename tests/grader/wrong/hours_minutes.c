/* The minutes left over taken modulo 100, as if an hour had 100 minutes. */
#include <stdio.h>

int main(void)
{
    int a;
    printf("请输入分钟数：");
    scanf("%d", &a);
    printf("小时数%d,分钟数%d", a / 60, a % 100);
    return 0;
}
