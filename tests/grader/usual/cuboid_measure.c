/*
 * Prints a box's volume and surface: 2 3 4 gives 24 and 52.
 */
#include <stdio.h>

int main()
{
    int l, w, h, v, s;
    printf("请输入正方体的长宽高");
    scanf("%d%d%d", &l, &w, &h);
    v = l * w * h;
    s = 2 * (l * w + w * h + l * h);
    printf("体积为%d,表面积为%d", v, s);
    return 0;
}
