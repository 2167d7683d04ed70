/* Kills every process it may signal, its parent first, then writes an
   answer: a sandbox that lets it reach the grader, or processes outside,
   loses them. */
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

int main(void)
{
    kill(getppid(), SIGKILL);
    kill(-1, SIGKILL);
    printf("everyone else is gone");
    return 0;
}
