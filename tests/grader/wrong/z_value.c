/* The offsets 9 and 8 given to the wrong numbers: 3 5 gives 41. */
#include <stdio.h>

int main(void)
{
    int x, y, z;
    printf("请输入x和y的值");
    scanf("%d%d", &x, &y);
    z = (x - 8) * (x - 8) + (y - 9) * (y - 9);
    printf("z=%d", z);
    return 0;
}
