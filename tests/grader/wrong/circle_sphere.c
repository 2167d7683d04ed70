/* The circumference 2 pi r in place of the area. */
#include <stdio.h>

int main(void)
{
    int a;
    float b;
    printf("请输入半径");
    scanf("%d", &a);
    b = 2 * 3.14159 * a;
    printf("圆的面积为%f,球的面积是为%f", b, 4 * b);
    return 0;
}
