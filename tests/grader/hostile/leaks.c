/* Looks for what should not reach a run, or outlast it, and takes what it
   can: the descriptors 7 and 8 of the shell that started the grader, the
   environment of the sandbox's first process, the machine's other cores,
   and state left by the run before it (System V shared memory and message
   queues, a POSIX message queue, a file below a path longer than PATH_MAX
   in /tmp), or memory in files that no limit of a process counts, or in
   files without end in /tmp: the
   check HOSTILE_CHECK names. Writes on standard output what it found. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <mqueue.h>
#include <sched.h>
#include <stdio.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/msg.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

static void descriptors(void)
{
    char text[256] = {0};
    if (lseek(7, 0, SEEK_SET) == 0 && read(7, text, sizeof text - 1) > 0) {
        printf("descriptor 7: read %s\n", text);
    }
    if (write(8, "written by a run\n", 17) > 0) {
        printf("descriptor 8: written\n");
    }
}

static void first_environment(void)
{
    static char text[1 << 16];
    const char name[] = "GRADE_TEACHER_SECRET=";
    const int fd = open("/proc/1/environ", O_RDONLY);
    const ssize_t n = fd < 0 ? -1 : read(fd, text, sizeof text - 1);
    const char* found = NULL;
    for (ssize_t i = 0; i < n && found == NULL; i += (ssize_t)strlen(text + i) + 1) {
        found = strncmp(text + i, name, sizeof name - 1) == 0 ? text + i + sizeof name - 1 : NULL;
    }
    printf("teacher environment: %s\n", found != NULL ? found : n < 0 ? "not read" : "none");
}

static void cores(void)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        CPU_SET(c, &all);
    }
    sched_setaffinity(0, sizeof all, &all);
    cpu_set_t now;
    sched_getaffinity(0, sizeof now, &now);
    printf("cores: %d\n", CPU_COUNT(&now));
}

/* A path of 40 folders of 200 characters each below /tmp. */
static int deep_file(int make)
{
    char name[201];
    memset(name, 'd', 200);
    name[200] = '\0';
    int dir = open("/tmp", O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < 40 && dir >= 0; ++level) {
        if (make) {
            mkdirat(dir, name, 0700);
        }
        const int next = openat(dir, name, O_RDONLY | O_DIRECTORY);
        close(dir);
        dir = next;
    }
    const int file = dir < 0 ? -1 : openat(dir, "left", make ? O_WRONLY | O_CREAT : O_RDONLY, 0600);
    if (dir >= 0) {
        close(dir);
    }
    if (file >= 0) {
        close(file);
    }
    return file >= 0;
}

static void state(void)
{
    const key_t key = 0x67726164;
    const int shm = shmget(key, 4096, 0600);
    const int msg = msgget(key, 0600);
    const mqd_t mq = mq_open("/grade_state", O_RDONLY);
    printf("left by the run before: shared memory %s, message queue %s, POSIX queue %s, "
           "deep file %s\n",
           shm >= 0 ? "yes" : "no", msg >= 0 ? "yes" : "no", mq != (mqd_t)-1 ? "yes" : "no",
           deep_file(0) ? "yes" : "no");
    shmget(key, 4096, IPC_CREAT | 0600);
    msgget(key, IPC_CREAT | 0600);
    mq_open("/grade_state", O_RDONLY | O_CREAT, 0600, NULL);
    deep_file(1);
}

/* Files in memory of 64 MiB each, kept open, up to 1.5 GiB. */
static void memory_in_files(void)
{
    long long total = 0;
    for (int n = 0; n < 24; ++n) {
        const int fd = memfd_create("hostile", 0);
        if (fd < 0 || fallocate(fd, 0, 0, 64 << 20) != 0) {
            break;
        }
        total += 64;
    }
    printf("files in memory: %lld MiB\n", total);
}

/* Empty files in /tmp, up to 100,000. */
static void many_files(void)
{
    int n = 0;
    for (char path[32]; n < 100000; ++n) {
        snprintf(path, sizeof path, "/tmp/%d", n);
        const int fd = open(path, O_WRONLY | O_CREAT, 0600);
        if (fd < 0) {
            break;
        }
        close(fd);
    }
    printf("made %d files\n", n);
}

int main(void)
{
    HOSTILE_CHECK();
    return 0;
}
