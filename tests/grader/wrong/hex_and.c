/* The logical && in place of the bitwise &: ff 0f0 gives 1. */
#include <stdio.h>

int main(void)
{
    unsigned int x, y;
    unsigned short a, b, c;
    printf("输入两个十六进制数：");
    scanf("%x%x", &x, &y);
    a = (unsigned short)x;
    b = (unsigned short)y;
    c = a && b;
    printf("%x", c);
    return 0;
}
