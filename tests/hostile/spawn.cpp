/*
 * Runs a program under a helper process that measures it, feeds it generated input and gathers its
 * output, ending and peak memory. spawn prepares the descriptors, forks, and then polls for the
 * end while a second thread writes the input. The program's stdout and stderr normally go to
 * memory files, which cannot fill up like a pipe and are read once the run is over. How the run
 * ended comes back separately, as one line on descriptor 3.
 */
#include "hostile/spawn.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hostile {

namespace {

// The text comes from errno, so call this straight after the system call it tests.
void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

// Quotes and backslashes become hex as well, so a quote inside the data shows as \x22 and cannot
// pass for the closing one.
std::string escaped(std::string_view bytes)
{
    std::string text = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
            text += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", u);
            text += code;
        }
    }
    return text + "\"";
}

// Writes the input in pieces; stops early if the program has stopped reading.
void write_input(int fd, const long_input& input)
{
    // A write to a pipe may take only part of the data, so this loops until all of it has gone.
    auto put = [fd](const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false; // EPIPE: the program has ended
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    };
    // One block serves the whole run of fill bytes: a count of 200000 goes out as three blocks of
    // 65536 and one piece of 3392.
    const std::string piece(65536, input.fill);
    bool open = put(input.head.data(), input.head.size());
    for (std::size_t left = input.count; open && left > 0;) {
        const std::size_t n = std::min(left, piece.size());
        open = put(piece.data(), n);
        left -= n;
    }
    if (open) {
        put(input.tail.data(), input.tail.size());
    }
    ::close(fd);
}

// Everything in a pipe, or in a file from its start.
std::string read_all(int fd)
{
    ::lseek(fd, 0, SEEK_SET); // fails harmlessly on a pipe
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        check(n >= 0, "read back the program's output");
        if (n == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

std::string long_input::describe() const
{
    std::string text = escaped(head) + " + " + std::to_string(count) + " x " +
                       escaped(std::string(1, fill)) + " + " + escaped(tail);
    return text;
}

spawn_result spawn(const spawn_options& what)
{
    // This holds for the whole test process and is not undone; a write to a dead reader then
    // returns EPIPE.
    std::signal(SIGPIPE, SIG_IGN); // the program may end before it reads all its input
    int in[2];
    int report[2];
    // Close-on-exec matters here: a program that inherited the writing end of its own input would
    // never see that input end.
    check(::pipe2(in, O_CLOEXEC) == 0, "pipe");
    check(::pipe2(report, O_CLOEXEC) == 0, "pipe");
    const int out = ::memfd_create("stdout", MFD_CLOEXEC);
    const int err = ::memfd_create("stderr", MFD_CLOEXEC);
    check(out >= 0 && err >= 0, "memfd_create");
    int broken[2] = {-1, -1};
    if (what.out == output_kind::closed_pipe) {
        check(::pipe2(broken, O_CLOEXEC) == 0, "pipe");
        ::close(broken[0]);
    }

    std::vector<std::string> argv = {HOSTILE_MEASURE, "3"};
    argv.insert(argv.end(), what.argv.begin(), what.argv.end());
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which must stay unchanged until the exec.
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);

    const pid_t pid = ::fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
        ::setpgid(0, 0); // one group, so that a run over its limit is ended whole
        // An ignored signal stays ignored across exec, so the default has to be restored
        // explicitly.
        std::signal(SIGPIPE, what.sigpipe_ignored ? SIG_IGN : SIG_DFL);
        ::dup2(in[0], 0);
        ::dup2(what.out == output_kind::closed_pipe ? broken[1] : out, 1);
        ::dup2(err, 2);
        // dup2 onto the same descriptor does nothing and would leave close-on-exec set, so the
        // flag is cleared by hand.
        if (report[1] == 3) {
            ::fcntl(3, F_SETFD, 0);
        } else {
            ::dup2(report[1], 3);
        }
        if (what.out == output_kind::closed) {
            ::close(1);
        }
        ::execv(args[0], args.data());
        _exit(127);
    }
    ::setpgid(pid, pid);
    ::close(in[0]);
    ::close(report[1]);
    if (broken[1] >= 0) {
        ::close(broken[1]);
    }
    // A thread is needed because input larger than the pipe would block this one before it could
    // watch the deadline.
    std::thread writer(write_input, in[1], std::cref(what.input));

    spawn_result result;
    const auto deadline = std::chrono::steady_clock::now() + what.limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        check(done == 0 || errno == EINTR, "waitpid");
        // The negative pid kills the whole group. A surviving program could keep the input pipe
        // open and leave the writer blocked at the join.
        if (std::chrono::steady_clock::now() > deadline) {
            result.timed_out = true;
            ::kill(-pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    writer.join();

    const std::string how = read_all(report[0]);
    ::close(report[0]);
    result.out = read_all(out);
    result.err = read_all(err);
    ::close(out);
    ::close(err);
    // A helper killed at the deadline may have reported nothing, so status and signal keep their
    // defaults. Otherwise "exit 1 3400" gives status 1 and peak_kib 3400.
    if (!result.timed_out) {
        std::istringstream line(how);
        std::string kind;
        int number = 0;
        line >> kind >> number >> result.peak_kib;
        if (line.fail() || (kind != "exit" && kind != "signal")) {
            throw std::runtime_error("no report from " + argv[0] + ": " + how);
        }
        if (kind == "exit") {
            result.status = number;
        } else {
            result.signal = number;
        }
    }
    return result;
}

} // namespace hostile
