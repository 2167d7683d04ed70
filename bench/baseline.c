/* The baseline of the benchmarks: a plain C program that reads one integer
   with the C library's scanf and prints one sentence with its printf. */
#include <stdio.h>

int main(void)
{
    int a = 0;

    if (scanf("%d", &a) != 1) {
        a = 0;
    }
    /* "读入的整数是：%d" in GBK */
    printf("\xb6\xc1\xc8\xeb\xb5\xc4\xd5\xfb\xca\xfd\xca\xc7\xa3\xba%d", a);
    return 0;
}
