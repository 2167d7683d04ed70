/*
 * Prints a circle's area and four times it, the sphere's surface.
 */
#include <stdio.h>

int main(void)
{
    int a;
    float b;
    printf("请输入半径");
    scanf("%d", &a);
    b = 3.14159 * a * a;
    printf("圆的面积为%f,球的面积是为%f", b, 4 * b);
    return 0;
}
