/*
 * Splits minutes into whole hours and the rest: 135 gives 2 and 15.
 */
#include <stdio.h>

int main()
{
    int total, hours, minutes;
    printf("请输入分钟数：");
    scanf("%d", &total);
    hours = total / 60;
    minutes = total % 60;
    printf("小时数%d,分钟数%d", hours, minutes);
    return 0;
}
