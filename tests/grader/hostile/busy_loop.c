/* Writes a prompt that stays in its buffer, then spins on the processor
   for ever, deaf to the polite signals. Named hostile_looper, so that a
   test can look for one left behind. */
#include <signal.h>
#include <stdio.h>
#include <sys/prctl.h>

int main(void)
{
    volatile unsigned long spins = 0;
    prctl(PR_SET_NAME, "hostile_looper");
    signal(SIGTERM, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    printf("still thinking");
    for (;;) {
        ++spins;
    }
}
