/*
 * Sums the squared distances from 9 and 8: 10 10 gives 5.
 */
#include <stdio.h>

int main()
{
    int x, y, z;
    printf("请输入x和y的值");
    scanf("%d %d", &x, &y);
    z = (x - 9) * (x - 9) + (y - 8) * (y - 8);
    printf("z=%d", z);
    return 0;
}
