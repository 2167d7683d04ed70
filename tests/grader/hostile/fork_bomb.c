/* Forks without end: the first process and every child keep forking, and
   each ignores the polite signals. Every process is named hostile_forker, so
   that a test can look for any left behind. */
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(void)
{
    prctl(PR_SET_NAME, "hostile_forker");
    signal(SIGTERM, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    for (;;) {
        fork();
    }
}
