/* Swapped without a third variable: both end up as n. */
#include <stdio.h>

int main(void)
{
    int m, n;
    printf("请输入m的值：\n");
    scanf("%d", &m);
    printf("请输入n的值：\n");
    scanf("%d", &n);
    m = n;
    n = m;
    printf("m和n交换后的值：%d和%d", m, n);
    return 0;
}
