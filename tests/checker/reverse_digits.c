/* reverse_digits as it is usually written in C, with scanf and printf. It
   gives the right result for every number in the int range, but reads a
   number beyond it as the C library's scanf does, and prints a result even
   when there is no number. The texts are GBK bytes: "请输入一个数：" and
   "逆序数为：%d". */
#include <stdio.h>

int main(void)
{
    int a = 0, x, y, z;
    printf("\xc7\xeb\xca\xe4\xc8\xeb\xd2\xbb\xb8\xf6\xca\xfd\xa3\xba");
    scanf("%d", &a);
    x = a / 100;
    y = a % 100 / 10;
    z = a % 10;
    printf("\xc4\xe6\xd0\xf2\xca\xfd\xce\xaa\xa3\xba%d", z * 100 + y * 10 + x);
    return 0;
}
