/*
 * Prints the squares of x - 9 and y - 8, summed.
 */
#include <stdio.h>

int main(void)
{
    int x, y;
    unsigned int dx, dy;
    printf("请输入x和y的值");
    scanf("%d%d", &x, &y);
    /* Unsigned arithmetic wraps, where int overflow would be undefined. */
    dx = (unsigned int)x - 9u;
    dy = (unsigned int)y - 8u;
    printf("z=%d", (int)(dx * dx + dy * dy));
    return 0;
}
