// 用 C++ 写的：输入输出用 iostream。
#include <iostream>

int main()
{
    int a;
    std::cout << "请输入一个三位数：";
    std::cin >> a;
    std::cout << "三位数的数码之和是：" << a / 100 + a % 100 / 10 + a % 10;
    return 0;
}
