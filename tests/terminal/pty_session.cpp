#include "terminal/pty_session.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace terminal {

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    }
}

// A terminal in canonical mode with the usual control keys: Enter sends a
// carriage return, which the terminal delivers as "\n"; Ctrl-D ends input.
termios line_mode(settings how)
{
    termios t{};
    t.c_iflag = ICRNL;
    t.c_oflag = how.output_processing ? OPOST | ONLCR : 0;
    t.c_cflag = CS8 | CREAD | CLOCAL;
    t.c_lflag = ICANON | ISIG | IEXTEN;
    if (how.echo) {
        t.c_lflag |= ECHO | ECHOE | ECHOK;
    }
    t.c_cc[VINTR] = 0x03;
    t.c_cc[VQUIT] = 0x1c;
    t.c_cc[VERASE] = 0x7f;
    t.c_cc[VKILL] = 0x15;
    t.c_cc[VEOF] = 0x04;
    t.c_cc[VSUSP] = 0x1a;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    return t;
}

std::string proc_file(pid_t pid, const char* name)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The read calls the process has completed, from /proc/PID/io.
long completed_reads(pid_t pid)
{
    const std::string io = proc_file(pid, "io");
    const std::size_t at = io.find("syscr:");
    if (at == std::string::npos) {
        return -1;
    }
    return std::stol(io.substr(at + 6));
}

// The number of read(2) in the process's own system call table: a 32-bit
// x86 program on a 64-bit x86 kernel makes the i386 calls, where read is 3,
// and a 64-bit one the x86-64 calls, where it is 0.
long read_call_number(pid_t pid)
{
    Elf32_Ehdr header{}; // e_ident and e_machine lie at the same place in both classes
    std::ifstream exe("/proc/" + std::to_string(pid) + "/exe", std::ios::binary);
    exe.read(reinterpret_cast<char*>(&header), sizeof header);
    if (exe && header.e_machine == EM_386 && header.e_ident[EI_CLASS] == ELFCLASS32) {
        return 3;
    }
    if (exe && header.e_machine == EM_X86_64 && header.e_ident[EI_CLASS] == ELFCLASS64) {
        return 0;
    }
    return SYS_read;
}

// True while the process is blocked in read(0, ...): /proc/PID/syscall
// names the call a sleeping process is in, "running" otherwise.
bool blocked_reading_stdin(pid_t pid, long read_number)
{
    std::istringstream call(proc_file(pid, "syscall"));
    long number = -1;
    std::string fd;
    call >> number >> fd;
    return !call.fail() && number == read_number && fd == "0x0";
}

// The read calls the process had completed when it was seen blocked in
// read(0, ...), or -1 if it is not blocked there. The count is taken on both
// sides of the look: if no read completed meanwhile, the read seen blocked is
// the one that follows them. A count taken on one side only could belong to
// an earlier moment (the forked test process before exec, the loader) and
// make the same blocked read look like a new one later.
long reads_before_blocked_read(pid_t pid)
{
    const long before = completed_reads(pid);
    if (!blocked_reading_stdin(pid, read_call_number(pid))) {
        return -1;
    }
    const long after = completed_reads(pid);
    return before == after ? after : -1;
}

} // namespace

session::session(const std::vector<std::string>& argv, settings how)
{
    termios mode = line_mode(how);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_ = ::forkpty(&master_, nullptr, &mode, nullptr);
    check(pid_ >= 0, "forkpty");
    if (pid_ == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        ::execvp(args[0], args.data());
        _exit(127);
    }
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
}

session::~session()
{
    if (!reaped_) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(master_);
}

// Reads what the program wrote. A read on the master side first moves every
// byte the program has written through the terminal, so this sees them all.
void session::drain(std::string& into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return; // EAGAIN: nothing more for now; EIO: the program closed the terminal
        }
    }
}

progress session::next(std::chrono::milliseconds limit)
{
    progress p;
    if (reaped_) {
        throw std::logic_error("the program has already ended");
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        drain(p.shown);
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        check(done >= 0, "waitpid");
        if (done == pid_) {
            reaped_ = true;
            drain(p.shown);
            p.now = state::ended;
            if (WIFEXITED(status)) {
                p.status = WEXITSTATUS(status);
            } else if (WIFSIGNALED(status)) {
                p.signal = WTERMSIG(status);
            }
            return p;
        }
        // Waiting again only counts once the read that was waiting before
        // has returned with what was typed.
        const long reads = reads_before_blocked_read(pid_);
        if (reads > reads_) {
            reads_ = reads;
            drain(p.shown);
            p.now = state::waiting;
            return p;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    drain(p.shown);
    return p;
}

void session::type(std::string_view keys)
{
    while (!keys.empty()) {
        const ssize_t n = ::write(master_, keys.data(), keys.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        check(n > 0, "write to the terminal");
        keys.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace terminal
