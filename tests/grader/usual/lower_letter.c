/*
 * Adds 32 to the byte read, which in ASCII turns A into a.
 */
#include <stdio.h>

int main()
{
    char c;
    printf("请输入一个大写字母：");
    scanf("%c", &c);
    c = c + 32;
    printf("它的小写子没有是：%c", c);
    return 0;
}
