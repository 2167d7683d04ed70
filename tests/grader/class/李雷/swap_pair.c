/*
 * Reads two integers and prints them exchanged.
 */
#include <stdio.h>

int main(void)
{
    int m, n, t;
    printf("请输入m的值：\n");
    scanf("%d", &m);
    printf("请输入n的值：\n");
    scanf("%d", &n);
    /* Keeps m's value, which the next line overwrites. */
    t = m;
    m = n;
    n = t;
    printf("m和n交换后的值：%d和%d", m, n);
    return 0;
}
