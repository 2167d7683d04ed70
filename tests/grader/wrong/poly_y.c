/* The square written as x * 2: 1 gives 13.00. */
#include <stdio.h>

int main(void)
{
    float x, y;
    printf("请输入x的值");
    scanf("%f", &x);
    y = 2 * x * 2 + 3 * x + 6;
    printf("y=%.2f", y);
    return 0;
}
