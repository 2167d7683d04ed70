/*
 * Prints the byte 32 lower, then three successors: a gives A, b, c, d.
 */
#include <stdio.h>

int main()
{
    char c;
    int i;
    c = getchar();
    printf("%c\n", c - 32);
    for (i = 1; i <= 3; i++)
        printf("相邻的第%d个字母为：%c\n", i, c + i);
    return 0;
}
