// grade_run: the launcher the conformance suite starts each run of a
// student's program with. It hands its standard streams and the program's
// path to the grade_runner in the sandbox at SOCKET, and ends as the run
// did: with its exit status, or by its signal.
//
//   grade_run SOCKET PROGRAM
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Sends one message holding a byte of open streams, the program's path with its terminator and the
// open descriptors, then waits for an int in the form wait gives. Its own failures end with 125.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: grade_run SOCKET PROGRAM\n", stderr);
        return 125;
    }
    // Which streams are open, before the socket takes a free number.
    unsigned char mask = 0;
    int fds[3];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        if (::fcntl(k, F_GETFD) != -1) {
            mask = static_cast<unsigned char>(mask | (1U << k));
            // Open descriptors are packed without gaps and the mask tells which they are: with
            // standard input closed, the mask is 6 and fds holds 1 and 2.
            fds[count++] = k;
        }
    }
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, as strcpy also needs room for the terminator.
    if (std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fputs("grade_run: the socket's path is too long\n", stderr);
        return 125;
    }
    std::strcpy(address.sun_path, argv[1]);
    if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "grade_run: no sandbox at %s: %s\n", argv[1], std::strerror(errno));
        return 125;
    }
    char data[4097];
    const std::size_t path = std::strlen(argv[2]);
    // The two extra bytes are the mask and the terminator, so a path may have up to 4095 bytes.
    if (path + 2 > sizeof data) {
        std::fputs("grade_run: the program's path is too long\n", stderr);
        return 125;
    }
    data[0] = static_cast<char>(mask);
    std::memcpy(data + 1, argv[2], path + 1);
    iovec io{data, path + 2};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    if (count > 0) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(static_cast<std::size_t>(count) * sizeof(int));
        cmsghdr* c = CMSG_FIRSTHDR(&message);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(static_cast<std::size_t>(count) * sizeof(int));
        std::memcpy(CMSG_DATA(c), fds, static_cast<std::size_t>(count) * sizeof(int));
    }
    // MSG_NOSIGNAL turns a closed peer into an error return; SIGPIPE would look like the program's
    // own death.
    if (::sendmsg(s, &message, MSG_NOSIGNAL) < 0) {
        std::fprintf(stderr, "grade_run: %s\n", std::strerror(errno));
        return 125;
    }
    int status = 0;
    std::size_t got = 0;
    // A stream may deliver the int in pieces. End of file before it is complete means no status
    // will come.
    while (got < sizeof status) {
        const ssize_t n = ::read(s, reinterpret_cast<char*>(&status) + got, sizeof status - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            std::fputs("grade_run: the sandbox ended before the program did\n", stderr);
            return 125;
        }
        got += static_cast<std::size_t>(n);
    }
    if (WIFSIGNALED(status)) {
        // Dies by the same signal, but without a core file of its own. An ignored or blocked
        // signal is inherited across exec, so both are reset before raise.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        std::signal(WTERMSIG(status), SIG_DFL);
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
        ::raise(WTERMSIG(status));
        // Reached if the signal did not end this process; 128 plus its number is the shell's
        // convention.
        return 128 + WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
