/* The baseline of the real-number runs on large inputs: a plain C program
   that reads one real number with the C library's scanf("%lf") and prints
   one sentence with its printf. */
#include <stdio.h>

int main(void)
{
    double x = 0;

    if (scanf("%lf", &x) != 1) {
        x = 0;
    }
    /* "读入的实数是：%f" in GBK */
    printf("\xb6\xc1\xc8\xeb\xb5\xc4\xca\xb5\xca\xfd\xca\xc7\xa3\xba%f", x);
    return 0;
}
