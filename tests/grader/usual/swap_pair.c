/*
 * Exchanges two integers through a third variable: 3 5 gives 5 and 3.
 */
#include <stdio.h>

int main()
{
    int m, n, temp;
    printf("请输入m的值：\n");
    scanf("%d", &m);
    printf("请输入n的值：\n");
    scanf("%d", &n);
    temp = m;
    m = n;
    n = temp;
    printf("m和n交换后的值：%d和%d", m, n);
    return 0;
}
