/*
 * Divides, truncating towards zero: -17 5 gives -3 and -2.
 */
#include <stdio.h>

int main()
{
    int m, n, q, r;
    printf("输入m和n的值：\n");
    scanf("%d%d", &m, &n);
    q = m / n;
    r = m % n;
    printf("商%d,余数%d", q, r);
    return 0;
}
