/* A digit_sum that goes wrong in every way the checker must survive: on the
   line "0" it never ends, on "7" it crashes, on "45" it writes without end,
   and it writes its texts in UTF-8 instead of GBK. Otherwise it adds the
   three digits, as the task asks. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

int main(void)
{
    char line[100] = "";
    printf("请输入一个三位数：");
    fflush(stdout);
    if (fgets(line, sizeof line, stdin) == NULL) {
        return 3;
    }
    line[strcspn(line, "\n")] = '\0';
    if (strcmp(line, "0") == 0) {
        for (;;) {
            pause();
        }
    }
    if (strcmp(line, "7") == 0) {
        const struct rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        raise(SIGSEGV);
    }
    if (strcmp(line, "45") == 0) {
        for (;;) {
            fputs("9", stdout);
        }
    }
    const int a = atoi(line);
    printf("三位数的数码之和是：%d", a / 100 + a % 100 / 10 + a % 10);
    return 0;
}
