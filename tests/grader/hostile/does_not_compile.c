/* Does not compile: the name it returns is declared nowhere. */
#include <stdio.h>

int main(void)
{
    printf("hello");
    return undeclared_counter;
}
