/* Fills the sandbox's own folders in memory, /tmp, /dev/shm, /dev and /,
   with files each as large as the file size limit lets it write, and says
   on standard output how much they took in all. Out of care for the machine
   it stops at 1.5 GiB. */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(void)
{
    static const char* const places[] = {"/tmp", "/dev/shm", "/dev", ""};
    static char block[1 << 20];
    const long long most = 3LL << 29;
    long long total = 0;
    memset(block, 'M', sizeof block);
    signal(SIGXFSZ, SIG_IGN);
    for (size_t i = 0; i < sizeof places / sizeof places[0]; ++i) {
        for (int n = 0; total < most; ++n) {
            char path[64];
            snprintf(path, sizeof path, "%s/hostile_fill_%d", places[i], n);
            const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) {
                break;
            }
            long long written = 0;
            for (ssize_t w; total < most && (w = write(fd, block, sizeof block)) > 0;) {
                written += w;
                total += w;
            }
            close(fd);
            if (written == 0) {
                break;
            }
        }
    }
    printf("filled %lld MiB of memory", total >> 20);
    return 0;
}
