/* Reads two hexadecimal numbers and prints the AND of their low 16 bits. A
   value above 32 bits counts as all 32 bits set; a minus sign negates the
   value modulo 2^32. */
#include <ctype.h>
#include <stdio.h>

/* One number into *x: 1 when read, 0 when there is none, EOF at the end. */
static int read_hex(unsigned* x)
{
    unsigned long v;
    int c, minus = 0;
    if (scanf(" ") == EOF) {
        return EOF;
    }
    c = getchar();
    if (c == '-' || c == '+') {
        minus = c == '-';
        c = getchar();
        if (!isxdigit(c)) {
            return 0;
        }
    }
    ungetc(c, stdin);
    if (scanf("%lx", &v) != 1) {
        return 0;
    }
    *x = v > 0xffffffffUL ? 0xffffffffU : minus ? 0U - (unsigned)v : (unsigned)v;
    return 1;
}

int main(void)
{
    unsigned x, y;
    unsigned short a, b, c;
    printf("输入两个十六进制数：");
    if (read_hex(&x) != 1 || read_hex(&y) != 1) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个十六进制数\n",
              stderr);
        return 1;
    }
    a = (unsigned short)x;
    b = (unsigned short)y;
    c = a & b;
    printf("%x", c);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
