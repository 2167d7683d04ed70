/* The baseline of poly_y's runs on the real-number sweep: a plain C program
   that reads one real number with the C library's scanf("%f") and prints
   one sentence with its printf. */
#include <stdio.h>

int main(void)
{
    float y, x = 0;

    /* "请输入x的值" in GBK */
    printf("\xc7\xeb\xca\xe4\xc8\xeb\x78\xb5\xc4\xd6\xb5");
    if (scanf("%f", &x) != 1) {
        x = 0;
    }
    y = 2 * x * x + 3 * x + 6;
    printf("y=%.2f", y);
    return 0;
}
