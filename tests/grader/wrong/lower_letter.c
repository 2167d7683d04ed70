/* 32 subtracted instead of added: A gives !. */
#include <stdio.h>

int main(void)
{
    char a, b;
    printf("请输入一个大写字母：");
    a = getchar();
    b = a - 32;
    printf("它的小写子没有是：%c", b);
    return 0;
}
