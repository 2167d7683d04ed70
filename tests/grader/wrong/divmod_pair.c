/* The remainder taken the other way round, n % m. */
#include <stdio.h>

int main(void)
{
    int m, n;
    printf("输入m和n的值：\n");
    scanf("%d %d", &m, &n);
    printf("商%d,余数%d", m / n, n % m);
    return 0;
}
