/* Reads one byte and prints the byte 32 codes higher: for an uppercase
   letter, its lowercase form. */
#include <stdio.h>

int main(void)
{
    int c;
    char a, b;
    printf("请输入一个大写字母：");
    fflush(stdout);
    c = getchar();
    if (c == EOF && ferror(stdin)) {
        fputs("输入错误：无法读取标准输入\n", stderr);
        return 1;
    }
    a = (char)c;
    b = (char)(a + 32);
    printf("它的小写子没有是：%c", b);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
