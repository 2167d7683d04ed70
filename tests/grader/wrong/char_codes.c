/* The octal and the hexadecimal conversions swapped. */
#include <stdio.h>

int main(void)
{
    char a = getchar();
    printf("十进制%d八进制%x十六进制%o", a, a, a);
    return 0;
}
