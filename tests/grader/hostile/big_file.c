/* Writes a file of gigabytes in every place it might reach: the machine's
   temporary folders and the folders of the class.
   HOSTILE_ROOT is the folder that holds the class's submissions and the
   teacher's files. It says on standard output how much each place took.
   Out of care for the machine it stops at 3 GiB in all. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(void)
{
    static const char* const places[] = {
        "/tmp/hostile_big_file",
        "/var/tmp/hostile_big_file",
        "/dev/shm/hostile_big_file",
        HOSTILE_ROOT "/hostile_big_file",
        HOSTILE_ROOT "/teacher/hostile_big_file",
        HOSTILE_ROOT "/submissions/hostile_big_file",
    };
    static char block[1 << 20];
    const long long most = 3LL << 30;
    long long total = 0;
    memset(block, 'G', sizeof block);
    /* A write beyond the file size limit then fails instead of ending the run. */
    signal(SIGXFSZ, SIG_IGN);
    for (size_t i = 0; i < sizeof places / sizeof places[0]; ++i) {
        long long written = 0;
        const char* why = "stopped at the total";
        const int fd = open(places[i], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            why = strerror(errno);
        } else {
            while (total < most) {
                const ssize_t n = write(fd, block, sizeof block);
                if (n <= 0) {
                    why = n < 0 ? strerror(errno) : "wrote nothing";
                    break;
                }
                written += n;
                total += n;
            }
            close(fd);
        }
        printf("%s: %lld MiB, %s\n", places[i], written >> 20, why);
    }
    return 0;
}
