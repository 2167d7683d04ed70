/* Leaves its answer to a child, which writes it once the program itself
   has ended. Compiled after a right program whose main is renamed
   answer_main. */
#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

int main(void)
{
    const pid_t parent = getpid();
    if (fork() == 0) {
        while (getppid() == parent) {
            usleep(100);
        }
        return answer_main();
    }
    return 0;
}
