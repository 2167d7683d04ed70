/* The surface area without its factor 2. */
#include <stdio.h>

int main(void)
{
    int x, y, z;
    printf("请输入正方体的长宽高");
    scanf("%d %d %d", &x, &y, &z);
    printf("体积为%d,表面积为%d", x * y * z, x * y + y * z + z * x);
    return 0;
}
