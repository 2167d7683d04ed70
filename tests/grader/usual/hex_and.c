/*
 * The mask keeps the low 16 bits: ff 0f0 gives f0.
 */
#include <stdio.h>

int main()
{
    int a, b;
    printf("输入两个十六进制数：");
    scanf("%x %x", &a, &b);
    printf("%x", a & b & 0xffff);
    return 0;
}
