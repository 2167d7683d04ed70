// grade_runner: the first process (init) of a sandbox, one per student and
// program; it starts there each run that grade asks for.
// A run gets the standard streams grade passes, the limits given here (its
// CPU time no more than the request asks), and nothing left of the runs
// before it: when it ends, every other process of the sandbox is killed and
// reaped, and /tmp is emptied. The run's status goes back to grade.
//
//   grade_runner FD CPU_SECONDS ADDRESS_SPACE_BYTES FILE_SIZE_BYTES PROCESSES
//
// FD is a listening Unix socket, which only the runner holds. The programs
// it starts run as the same user, but cannot trace it, read its memory or
// take its descriptors (it is not dumpable), nor signal it (it is the
// sandbox's init).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/runner_protocol.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

struct run_limits {
    rlim_t cpu;
    rlim_t address_space; // 0: none
    rlim_t file_size;
    rlim_t processes;
};

rlim_t number(const char* text)
{
    return static_cast<rlim_t>(std::strtoull(text, nullptr, 10));
}

void set_limit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

// Empties a folder, whatever its files' permissions.
void empty_folder(const std::string& dir)
{
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = dir + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            ::chmod(path.c_str(), 0700);
            empty_folder(path);
            ::rmdir(path.c_str());
        } else {
            ::unlink(path.c_str());
        }
    }
    ::closedir(d);
}

// Every process of the sandbox but the runner, killed and reaped.
void kill_the_rest()
{
    ::kill(-1, SIGKILL);
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    empty_folder("/tmp");
    empty_folder("/dev/shm");
}

[[noreturn]] void start(const char* path, const int* fds, const run_limits& l)
{
    std::signal(SIGPIPE, SIG_DFL);
    for (int k = 0; k < 3; ++k) {
        if (fds[k] >= 0) {
            ::dup2(fds[k], k);
        } else {
            ::close(k);
        }
    }
    set_limit(RLIMIT_CPU, l.cpu);
    if (l.address_space != 0) {
        set_limit(RLIMIT_AS, l.address_space);
    }
    set_limit(RLIMIT_FSIZE, l.file_size);
    set_limit(RLIMIT_NPROC, l.processes);
    set_limit(RLIMIT_CORE, 0);
    if (::chdir("/tmp") != 0) {
        _exit(127);
    }
    char* const argv[] = {const_cast<char*>(path), nullptr};
    ::execv(path, argv);
    const int error = errno;
    std::fprintf(stderr, "grade_runner: %s: %s\n", path, std::strerror(error));
    _exit(127);
}

// One request (support/runner_protocol.hpp). Returns false for the end.
bool serve(int client, run_limits l)
{
    char data[runner_protocol::header_size + runner_protocol::path_max + 1] = {};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    iovec io{data, sizeof data - 1};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t size = ::recvmsg(client, &message, MSG_CMSG_CLOEXEC);
    if (size <= 0) {
        return true;
    }
    int received[3] = {-1, -1, -1};
    int count = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) {
            const std::size_t n = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < n && count < 3; ++i) {
                std::memcpy(&received[count++], CMSG_DATA(c) + i * sizeof(int), sizeof(int));
            }
        }
    }
    const auto mask = static_cast<unsigned char>(data[0]);
    int status = 0;
    if (mask == runner_protocol::ready || mask == runner_protocol::end) {
        (void)!::write(client, &status, sizeof status);
        return mask == runner_protocol::ready;
    }
    if (static_cast<std::size_t>(size) <= runner_protocol::header_size) {
        for (const int fd : received) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return true;
    }
    std::uint32_t cpu_seconds = 0;
    std::memcpy(&cpu_seconds, data + 1, sizeof cpu_seconds);
    l.cpu = std::min<rlim_t>(l.cpu, std::max<rlim_t>(cpu_seconds, 1));
    int fds[3] = {-1, -1, -1};
    for (int k = 0, next = 0; k < 3; ++k) {
        if ((mask & (1U << k)) != 0 && next < count) {
            fds[k] = received[next++];
        }
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        start(data + runner_protocol::header_size, fds, l);
    }
    for (const int fd : received) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (pid < 0) {
        return true;
    }
    // The run ends, or the suite hangs up (the run is at its time limit).
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    pollfd watch[2] = {{client, POLLRDHUP, 0}, {pidfd, POLLIN, 0}};
    bool ended = false;
    while (!ended) {
        const int ready = ::poll(watch, pidfd >= 0 ? 2 : 1, pidfd >= 0 ? -1 : 10);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if ((watch[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
            break;
        }
        ended =
            pidfd >= 0 ? (watch[1].revents & POLLIN) != 0 : ::waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
    }
    if (pidfd >= 0 || !ended) {
        ::waitpid(pid, &status, 0);
    }
    if (pidfd >= 0) {
        ::close(pidfd);
    }
    kill_the_rest();
    if (ended) {
        (void)!::write(client, &status, sizeof status);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fputs("usage: grade_runner FD CPU_SECONDS ADDRESS_SPACE FILE_SIZE PROCESSES\n",
                   stderr);
        return 2;
    }
    ::prctl(PR_SET_DUMPABLE, 0);
    std::signal(SIGPIPE, SIG_IGN);
    const int listener = std::atoi(argv[1]);
    ::fcntl(listener, F_SETFD, FD_CLOEXEC);
    const run_limits l{number(argv[2]), number(argv[3]), number(argv[4]), number(argv[5])};
    for (;;) {
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            std::perror("grade_runner: accept");
            return 1;
        }
        const bool more = serve(client, l);
        ::close(client);
        if (!more) {
            return 0;
        }
    }
}
