/*
 * Evaluates in double, then rounds to float: 1 gives 11.00.
 */
#include <stdio.h>

int main()
{
    float x, y;
    printf("请输入x的值");
    scanf("%f", &x);
    y = 2.0 * x * x + 3.0 * x + 6.0;
    printf("y=%.2f", y);
    return 0;
}
