/* Reads one byte and prints its code, as a signed char, in decimal, octal
   and hexadecimal. */
#include <stdio.h>

int main(void)
{
    int c;
    char a;
    c = getchar();
    if (c == EOF && ferror(stdin)) {
        fputs("输入错误：无法读取标准输入\n", stderr);
        return 1;
    }
    a = (char)c;
    printf("十进制%d八进制%o十六进制%x", a, (unsigned)a, (unsigned)a);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
