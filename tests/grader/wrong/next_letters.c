/* The successors counted from the uppercase letter: a gives B, C and D. */
#include <stdio.h>

int main(void)
{
    char c = getchar();
    int i;
    putchar(c - 32);
    putchar('\n');
    for (i = 1; i <= 3; i++) {
        printf("相邻的第%d个字母为：%c\n", i, c - 32 + i);
    }
    return 0;
}
