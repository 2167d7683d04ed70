#include "support/process.hpp"

#include "support/runner_protocol.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

struct pipe_pair {
    int read_end = -1;
    int write_end = -1;

    pipe_pair()
    {
        int fds[2];
        check(::pipe2(fds, O_CLOEXEC) == 0, "pipe");
        read_end = fds[0];
        write_end = fds[1];
    }
};

void close_fd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// In the child of a fork, which may have been made while other threads held
// the allocator: argv is made before the fork.
[[noreturn]] void start_child(const launch& what, char* const* argv, pipe_pair& in, pipe_pair& out,
                              pipe_pair& err, pipe_pair& exec_error)
{
    std::signal(SIGPIPE, SIG_DFL);
    if (what.in == stdin_kind::closed) {
        ::close(0);
    } else {
        ::dup2(in.read_end, 0);
    }
    if (what.out == stdout_kind::full_device) {
        const int full = ::open("/dev/full", O_WRONLY);
        ::dup2(full, 1);
    } else {
        ::dup2(out.write_end, 1);
    }
    ::dup2(err.write_end, 2);
    ::execvp(argv[0], argv);
    const int error = errno;
    (void)!::write(exec_error.write_end, &error, sizeof error);
    _exit(127);
}

// posix_spawn reports a failed exec only where its child shares the
// parent's memory until the exec; under qemu-user the child is a copy, and
// a program that cannot be started looks like one that ended with status
// 127. Tried once on a path that does not exist.
bool spawn_reports_exec_errors()
{
    static const bool reports = [] {
        char empty[] = "";
        char* const argv[] = {empty, nullptr};
        pid_t pid = -1;
        if (::posix_spawn(&pid, empty, nullptr, nullptr, argv, environ) != 0) {
            return true;
        }
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return false;
    }();
    return reports;
}

// Starts the program as start_child does, without copying this process:
// 0 and the child's pid, or the errno of the failed start.
int spawn_child(const launch& what, char* const* argv, pipe_pair& in, pipe_pair& out,
                pipe_pair& err, pid_t& pid)
{
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (what.in == stdin_kind::closed) {
        ::posix_spawn_file_actions_addclose(&actions, 0);
    } else {
        ::posix_spawn_file_actions_adddup2(&actions, in.read_end, 0);
    }
    if (what.out == stdout_kind::full_device) {
        ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    } else {
        ::posix_spawn_file_actions_adddup2(&actions, out.write_end, 1);
    }
    ::posix_spawn_file_actions_adddup2(&actions, err.write_end, 2);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int error = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv, environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return error;
}

// A descriptor that becomes readable when the child ends, or -1 where the
// system has none.
int process_fd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// The errno of a failed exec, which the child sends before it exits; 0 once
// the exec has closed the pipe.
int exec_errno(pipe_pair& exec_error)
{
    close_fd(exec_error.write_end);
    int error = 0;
    ssize_t n;
    while ((n = ::read(exec_error.read_end, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close_fd(exec_error.read_end);
    return n == sizeof error ? error : 0;
}

// Wine now and then fails to start a program at all, and says so on one of
// the program's streams, the other staying empty: such a start, and only
// such a start, is tried again.
bool wine_did_not_start(const outcome& r)
{
    const auto wine_message = [](const std::string& text) {
        return text.find("ShellExecuteEx failed") != std::string::npos;
    };
    return r.status != 0 &&
           ((r.out.empty() && wine_message(r.err)) || (r.err.empty() && wine_message(r.out)));
}

std::string& runner_socket()
{
    static std::string path;
    return path;
}

// The runner's socket of the launch, or empty.
const std::string& runner_of(const launch& what)
{
    return what.runner.empty() ? runner_socket() : what.runner;
}

// Asks the launch's runner to start the launch's last word with the child's
// ends of the pipes (or /dev/full) as its streams and the launch's limit as
// its CPU time. Returns the connection, on which the runner answers with the
// run's wait status, or -1 with why in error.
int ask_runner(const launch& what, const pipe_pair& in, const pipe_pair& out, const pipe_pair& err,
               std::string& error)
{
    const std::string& socket_path = runner_of(what);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& program = what.argv.back();
    if (socket_path.size() >= sizeof address.sun_path ||
        program.size() > runner_protocol::path_max) {
        error = "the path of the runner's socket or of the program is too long";
        return -1;
    }
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = "no sandbox at " + socket_path + ": " + std::strerror(errno);
        if (s >= 0) {
            ::close(s);
        }
        return -1;
    }
    int fds[3];
    int count = 0;
    unsigned mask = 6; // stdout and stderr
    int full = -1;
    if (what.in != stdin_kind::closed) {
        fds[count++] = in.read_end;
        mask |= 1;
    }
    if (what.out == stdout_kind::full_device) {
        full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    }
    fds[count++] = what.out == stdout_kind::full_device ? full : out.write_end;
    fds[count++] = err.write_end;
    const auto cpu_seconds = static_cast<std::uint32_t>((what.limit.count() + 999) / 1000);
    std::string data = runner_protocol::run_request(mask, cpu_seconds, program);
    iovec io{data.data(), data.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = CMSG_SPACE(static_cast<std::size_t>(count) * sizeof(int));
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(static_cast<std::size_t>(count) * sizeof(int));
    std::memcpy(CMSG_DATA(c), fds, static_cast<std::size_t>(count) * sizeof(int));
    const bool opened = what.out != stdout_kind::full_device || full >= 0;
    const bool sent = opened && ::sendmsg(s, &message, MSG_NOSIGNAL) >= 0;
    if (!sent) {
        error = std::string("cannot ask the runner: ") + std::strerror(errno);
    }
    if (full >= 0) {
        ::close(full);
    }
    if (!sent) {
        ::close(s);
        return -1;
    }
    return s;
}

// Waits until fd can be read or the deadline has passed; false at the deadline.
bool readable_before(int fd, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready_fd{fd, POLLIN, 0};
        const int ready =
            ::poll(&ready_fd, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        check(ready >= 0, "poll");
        return ready > 0;
    }
}

// The wait status the runner answers with, the deadline kept: a run past
// it is stopped (the runner kills it when the connection closes) as a
// process killed here would be.
int runner_status(int& runner, std::chrono::steady_clock::time_point deadline, outcome& result)
{
    int status = SIGKILL;
    std::size_t got = 0;
    while (runner >= 0 && got < sizeof status) {
        if (!readable_before(runner, deadline)) {
            result.timed_out = true;
            break;
        }
        const ssize_t n =
            ::read(runner, reinterpret_cast<char*>(&status) + got, sizeof status - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            result.err += "the sandbox ended before the program did\n";
            status = 125 << 8;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close_fd(runner);
    return status;
}

// Waits for the child to end, and stops it at the deadline.
void wait_for(pid_t pid, std::chrono::steady_clock::time_point deadline, outcome& result,
              int& status)
{
    if (!result.timed_out && !result.too_much_output) {
        if (const int pidfd = process_fd(pid); pidfd >= 0) {
            if (!readable_before(pidfd, deadline)) { // a pidfd is readable once its process ends
                result.timed_out = true;
                ::kill(pid, SIGKILL);
            }
            ::close(pidfd);
        }
    }
    for (;;) {
        const bool killed = result.timed_out || result.too_much_output;
        const pid_t done = ::waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (done == pid) {
            break;
        }
        check(done >= 0 || errno == EINTR, "waitpid");
        if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
            result.timed_out = true;
            ::kill(pid, SIGKILL);
        } else if (done == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

outcome run_once(const launch& what)
{
    std::signal(SIGPIPE, SIG_IGN); // a program may end before it reads all its input
    pipe_pair in, out, err, exec_error;
    std::vector<char*> argv;
    for (const std::string& a : what.argv) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    outcome result;
    pid_t pid = -1;
    int runner = -1;
    // execvp runs a file that is not a program as a shell script, which
    // posix_spawnp does not: such a file is started the old way.
    int spawn_error = 0;
    const bool by_runner = !runner_of(what).empty();
    if (by_runner) {
        runner = ask_runner(what, in, out, err, result.start_error);
        spawn_error = runner < 0 ? ECONNREFUSED : 0;
    } else if (spawn_reports_exec_errors()) {
        spawn_error = spawn_child(what, argv.data(), in, out, err, pid);
    } else {
        spawn_error = ENOEXEC;
    }
    if (spawn_error != ENOEXEC) {
        close_fd(exec_error.read_end);
        close_fd(exec_error.write_end);
    }
    if (spawn_error != 0 && spawn_error != ENOEXEC) {
        for (pipe_pair* p : {&in, &out, &err}) {
            close_fd(p->read_end);
            close_fd(p->write_end);
        }
        if (!by_runner) {
            result.start_error = what.argv[0] + ": " + std::strerror(spawn_error);
        }
        result.status = 127; // as the child of a fork that could not exec ends
        return result;
    }
    if (spawn_error == ENOEXEC) {
        pid = ::fork();
        check(pid >= 0, "fork");
        if (pid == 0) {
            start_child(what, argv.data(), in, out, err, exec_error);
        }
        if (const int error = exec_errno(exec_error); error != 0) {
            result.start_error = what.argv[0] + ": " + std::strerror(error);
        }
    }
    close_fd(in.read_end);
    close_fd(out.write_end);
    close_fd(err.write_end);
    if (what.in == stdin_kind::closed) {
        close_fd(in.write_end);
    } else {
        ::fcntl(in.write_end, F_SETFL, O_NONBLOCK);
    }

    const auto stop = [&] {
        if (runner >= 0) {
            close_fd(runner); // the runner kills the run
        } else {
            ::kill(pid, SIGKILL);
        }
    };
    std::size_t written = 0;
    if (what.input.empty()) {
        close_fd(in.write_end);
    }
    const auto deadline = std::chrono::steady_clock::now() + what.limit;
    while (out.read_end >= 0 || err.read_end >= 0) {
        pollfd fds[3];
        nfds_t count = 0;
        for (int fd : {out.read_end, err.read_end}) {
            if (fd >= 0) {
                fds[count++] = {fd, POLLIN, 0};
            }
        }
        if (in.write_end >= 0) {
            fds[count++] = {in.write_end, POLLOUT, 0};
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timed_out = true;
            stop();
            break;
        }
        const int ready = ::poll(fds, count, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        check(ready >= 0, "poll");
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (fds[i].fd == in.write_end) {
                const ssize_t n =
                    ::write(in.write_end, what.input.data() + written, what.input.size() - written);
                if (n > 0) {
                    written += static_cast<std::size_t>(n);
                }
                if ((n < 0 && errno != EAGAIN) || written == what.input.size()) {
                    close_fd(in.write_end);
                }
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            int& fd = fds[i].fd == out.read_end ? out.read_end : err.read_end;
            std::string& sink = fds[i].fd == out.read_end ? result.out : result.err;
            if (n > 0) {
                sink.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close_fd(fd);
            }
        }
        if (result.out.size() > what.output_limit || result.err.size() > what.output_limit) {
            result.too_much_output = true;
            stop();
            break;
        }
    }
    close_fd(in.write_end);
    close_fd(out.read_end);
    close_fd(err.read_end);

    // A program can close its output and still run on: it too ends at the deadline.
    int status = 0;
    if (by_runner) {
        status = runner_status(runner, deadline, result);
    } else {
        wait_for(pid, deadline, result, status);
    }
    if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

} // namespace

void start_runs_with(const std::string& socket)
{
    runner_socket() = socket;
}

outcome run(const launch& what)
{
    outcome result = run_once(what);
    for (int again = 0; again < 3 && wine_did_not_start(result); ++again) {
        result = run_once(what);
    }
    return result;
}

std::string signal_name(int signal)
{
    const char* abbreviation = ::sigabbrev_np(signal);
    return abbreviation != nullptr ? std::string("SIG") + abbreviation
                                   : "signal " + std::to_string(signal);
}

} // namespace testing_support
