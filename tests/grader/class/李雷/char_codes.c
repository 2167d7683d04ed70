/*
 * Prints one byte's code in three bases: A gives 65, 101, 41.
 */
#include <stdio.h>

int main(void)
{
    char a = getchar();
    printf("十进制%d八进制%o十六进制%x", a, a, a);
    return 0;
}
