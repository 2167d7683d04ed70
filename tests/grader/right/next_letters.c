/* Reads one byte, prints the byte 32 codes lower on a line of its own, then
   the three bytes after the one read, one numbered line each. */
#include <stdio.h>

int main(void)
{
    int r;
    char c, i;
    r = getchar();
    if (r == EOF && ferror(stdin)) {
        fputs("输入错误：无法读取标准输入\n", stderr);
        return 1;
    }
    c = (char)r;
    putchar(c - 32);
    printf("\n");
    for (i = 1; i <= 3; i++) {
        printf("相邻的第%d个字母为：%c\n", i, c + i);
    }
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
