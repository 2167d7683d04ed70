// measure FD PROGRAM [ARG...]: runs the program with the standard streams
// it is given, waits for it, and writes how it ended and its peak resident
// memory to file descriptor FD, one line: "exit STATUS KIB" or
// "signal NUMBER KIB".
//
// The hostile-input tests start the programs through this small process
// because a child's peak memory includes what it shared with its parent at
// the fork: a program forked from the test itself would be charged for the
// test's memory.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: measure FD PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    const int report = std::atoi(argv[1]);
    const pid_t pid = fork();
    if (pid < 0) {
        return 2;
    }
    if (pid == 0) {
        close(report);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    close(STDIN_FILENO); // the program holds the only reading end of its input
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return 2;
        }
    }
    if (WIFSIGNALED(status)) {
        dprintf(report, "signal %d %ld\n", WTERMSIG(status), usage.ru_maxrss);
    } else {
        dprintf(report, "exit %d %ld\n", WEXITSTATUS(status), usage.ru_maxrss);
    }
    return 0;
}
