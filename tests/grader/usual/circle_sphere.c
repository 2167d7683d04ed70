/*
 * Prints a circle's area, then four times it as the sphere's surface.
 */
#include <stdio.h>
#define PI 3.14159

int main()
{
    int r;
    float s;
    printf("请输入半径");
    scanf("%d", &r);
    s = PI * r * r;
    printf("圆的面积为%f,球的面积是为%f", s, 4 * s);
    return 0;
}
