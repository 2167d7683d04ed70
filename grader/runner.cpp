// grade_runner: the first process (init) of a sandbox. It starts there each
// run of a program that grade asks for, or one command.
// A run gets the standard streams grade passes, the limits given here (its
// CPU time no more than the request asks),
// a session keyring of its own (empty), no descriptor of the runner's, and
// nothing left of the runs before it. When the run's program ends, it is held
// at its exit while every other process of the sandbox is killed and reaped:
// no output of theirs comes after the program's end. Then /tmp is emptied
// and the run's status goes back to grade.
//
//   grade_runner FD CPU_SECONDS ADDRESS_SPACE_BYTES FILE_SIZE_BYTES PROCESSES
//   grade_runner --exec CPU_SECONDS ADDRESS_SPACE_BYTES FILE_SIZE_BYTES PROCESSES COMMAND...
//
// FD is a listening Unix socket, which only the runner holds. With --exec
// the runner starts COMMAND (a compiler, or one run) the same way, and ends
// as it ends. The programs it starts run as the same user, but cannot trace
// it, read its memory or take its descriptors (it is not dumpable), nor
// signal it (it is the sandbox's init).
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/keyctl.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/runner_protocol.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct run_limits {
    rlim_t cpu;
    rlim_t address_space; // 0: none
    rlim_t file_size;
    rlim_t processes;
};

// Open files of one process: enough for a compiler, and few kernel buffers.
constexpr rlim_t open_files = 64;

rlim_t number(const char* text)
{
    return static_cast<rlim_t>(std::strtoull(text, nullptr, 10));
}

void set_limit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

#if defined(__x86_64__)
constexpr std::uint32_t native_arch = AUDIT_ARCH_X86_64;
#elif defined(__i386__)
constexpr std::uint32_t native_arch = AUDIT_ARCH_I386;
#elif defined(__aarch64__)
constexpr std::uint32_t native_arch = AUDIT_ARCH_AARCH64;
#elif defined(__arm__)
constexpr std::uint32_t native_arch = AUDIT_ARCH_ARM;
#elif defined(__riscv) && __riscv_xlen == 64
constexpr std::uint32_t native_arch = AUDIT_ARCH_RISCV64;
#elif defined(__s390x__)
constexpr std::uint32_t native_arch = AUDIT_ARCH_S390X;
#elif defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr std::uint32_t native_arch = AUDIT_ARCH_PPC64LE;
#else
#error "the system calls of a run are filtered for known machines only"
#endif

// The calls a run may not make, which fail with EPERM: memory that no
// limit of a process counts and state that would outlast the run (System V
// and POSIX IPC, files in memory, kernel keys), and leaving the cores grade
// was given. Calls of another machine's numbering are refused alike.
// Made once, before any run: a run's limits may leave no memory to make it
// with (a sanitizer's allocator maps more than any limit).
const std::vector<sock_filter>& call_filter()
{
    static const std::vector<sock_filter> filter = [] {
        constexpr auto refuse = SECCOMP_RET_ERRNO | EPERM;
        std::vector<sock_filter> f = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, native_arch, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        };
#ifdef __x86_64__
        // The x32 numbering, with the same calls.
        f.push_back(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000U, 0, 1));
        f.push_back(BPF_STMT(BPF_RET | BPF_K, refuse));
#endif
        const long denied[] = {
            SYS_sched_setaffinity,
            SYS_keyctl,
            SYS_add_key,
            SYS_request_key,
            SYS_memfd_create,
#ifdef SYS_memfd_secret
            SYS_memfd_secret,
#endif
#ifdef SYS_shmget
            SYS_shmget,
            SYS_msgget,
            SYS_semget,
#endif
#ifdef SYS_ipc
            SYS_ipc,
#endif
            SYS_mq_open,
        };
        for (const long call : denied) {
            f.push_back(
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1));
            f.push_back(BPF_STMT(BPF_RET | BPF_K, refuse));
        }
        f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        return f;
    }();
    return filter;
}

bool deny_calls()
{
    const std::vector<sock_filter>& f = call_filter();
    const sock_fprog program{static_cast<unsigned short>(f.size()),
                             const_cast<sock_filter*>(f.data())};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A new, empty session keyring in place of the one the runner was started
// with (that of the shell that started grade).
bool own_keyring()
{
    // The keyrings of the runs before count against the user's quota of
    // keys until the kernel has collected them, which it does soon after:
    // many quick runs may find it full for a moment.
    for (int tries = 0; tries < 200; ++tries) {
        if (::syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, nullptr) >= 0) {
            return true;
        }
        if (errno != EDQUOT) {
            break;
        }
        ::usleep(10'000);
    }
    // A kernel without keys has none to pass on.
    return errno == ENOSYS;
}

// Files and folders a run may have in /tmp at once: each costs the kernel
// memory that the limit of the size of /tmp does not count.
constexpr unsigned long most_files = 1000;

// Whether the kernel bounds the files of /tmp; otherwise the runner
// watches them.
bool tmp_bounded = false;

// Given the rights to (by grade, in the sandbox's user namespace), bars
// new user namespaces to the sandbox and bounds the files of /tmp, beside
// the folders that bubblewrap made there; otherwise /tmp is watched. False
// if it has the rights and fails.
bool bound_tmp(rlim_t bytes)
{
    if (::prctl(PR_CAPBSET_READ, CAP_SYS_ADMIN) != 1) {
        return true;
    }
    const int fd = ::open("/proc/sys/user/max_user_namespaces", O_WRONLY | O_CLOEXEC);
    const bool barred = fd >= 0 && ::write(fd, "0\n", 2) == 2;
    if (fd >= 0) {
        ::close(fd);
    }
    struct statvfs room;
    if (!barred || ::statvfs("/tmp", &room) != 0) {
        return false;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",nr_inodes=" +
                                std::to_string(room.f_files - room.f_ffree + most_files);
    tmp_bounded =
        ::mount(nullptr, "/tmp", nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    return tmp_bounded;
}

// No capability left, nor a way to have one again: the runner drops them
// once /tmp is bounded, and each run drops them again.
bool drop_rights()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) == 0 &&
           ::syscall(SYS_capset, &header, none) == 0;
}

// Empties the folder dir, whatever its files' permissions and however
// deep its paths go: by descriptors, never by a whole path. Closes dir.
void empty_folder(int dir)
{
    DIR* d = ::fdopendir(dir);
    if (d == nullptr) {
        ::close(dir);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat st;
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            ::fchmodat(dir, e->d_name, 0700, 0);
            const int inner =
                ::openat(dir, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0) {
                empty_folder(inner);
            }
            ::unlinkat(dir, e->d_name, AT_REMOVEDIR);
        } else {
            ::unlinkat(dir, e->d_name, 0);
        }
    }
    ::closedir(d);
}

void empty_folder(const char* path)
{
    const int dir = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) {
        empty_folder(dir);
    }
}

// Whether a process of the sandbox other than the runner and held is still
// alive (not a zombie).
bool others_alive(pid_t held)
{
    DIR* proc = ::opendir("/proc");
    bool alive = false;
    while (const dirent* e = proc == nullptr ? nullptr : ::readdir(proc)) {
        const long pid = std::atol(e->d_name);
        if (pid <= 0 || pid == ::getpid() || pid == held) {
            continue;
        }
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        FILE* f = std::fopen(path, "re");
        char line[512] = {};
        if (f != nullptr && std::fgets(line, sizeof line, f) != nullptr) {
            // pid (command) state ...: the command may hold spaces and ')'.
            const char* end = std::strrchr(line, ')');
            alive = alive || (end != nullptr && end[1] == ' ' && end[2] != 'Z' && end[2] != 'X');
        }
        if (f != nullptr) {
            std::fclose(f);
        }
    }
    if (proc != nullptr) {
        ::closedir(proc);
    }
    return alive;
}

// Lets a traced program that has stopped go on, with the signal it stopped
// for, or none.
void resume(pid_t pid, int signal)
{
    ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
}

// Every process of the sandbox but the runner, killed and reaped.
void kill_the_rest()
{
    ::kill(-1, SIGKILL);
    int status = 0;
    for (pid_t who; (who = ::waitpid(-1, &status, __WALL)) > 0 || errno == EINTR;) {
        if (who > 0 && WIFSTOPPED(status)) {
            // The run's program, killed, is held at its exit until let go.
            resume(who, 0);
        }
    }
    empty_folder("/tmp");
    empty_folder("/dev/shm");
}

// In the child: the run's streams (fds, -1 for closed; null to keep those
// the runner has), its limits and confinement, then the program, traced
// so that the runner sees it reach its exit.
[[noreturn]] void start(char* const* argv, const int* fds, const run_limits& l, const char* folder)
{
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int k = 0; fds != nullptr && k < 3; ++k) {
        if (fds[k] >= 0) {
            ::dup2(fds[k], k);
        } else {
            ::close(k);
        }
    }
    if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0) { // before Linux 5.9
        for (int fd = 3; fd < ::getdtablesize(); ++fd) {
            ::close(fd);
        }
    }
    // SIGXCPU at the limit, which the judge takes for a time limit; at a
    // hard limit as low the kernel would send SIGKILL instead.
    const rlimit cpu{l.cpu, l.cpu + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (l.address_space != 0) {
        set_limit(RLIMIT_AS, l.address_space);
    }
    set_limit(RLIMIT_FSIZE, l.file_size);
    set_limit(RLIMIT_NPROC, l.processes);
    set_limit(RLIMIT_NOFILE, open_files);
    set_limit(RLIMIT_CORE, 0);
    const char* failed = nullptr;
    if (folder != nullptr && ::chdir(folder) != 0) {
        failed = "chdir";
    } else if (!own_keyring()) {
        failed = "a keyring of its own";
    } else if (!drop_rights()) {
        failed = "capset";
    } else if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
        failed = "ptrace";
    } else if (!deny_calls()) {
        failed = "seccomp";
    }
    if (failed == nullptr) {
        ::execvp(argv[0], argv);
        failed = argv[0];
    }
    const int error = errno;
    std::fprintf(stderr, "grade_runner: %s: %s\n", failed, std::strerror(error));
    _exit(127);
}

// The runner learns of its children's stops and ends on this descriptor.
int child_events()
{
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &child, nullptr);
    return ::signalfd(-1, &child, SFD_CLOEXEC | SFD_NONBLOCK);
}

bool too_many_files()
{
    struct statvfs room;
    return ::statvfs("/tmp", &room) == 0 && room.f_files - room.f_ffree > most_files + 1;
}

// Follows the run's program, pid, to its end, and then kills and reaps
// every other process: its wait status. Returns -1 when grade hangs up
// first (client, if not -1: the run is at its time limit); the run is
// killed then. Orphans of the run are reaped as they end. Where the
// kernel does not bound the files of /tmp, a run found with too many
// there (looked at every few milliseconds) is killed, and told on tell.
int follow(pid_t pid, int client, int events, int tell)
{
    bool started = false;
    for (;;) {
        int status = 0;
        pid_t who = 0;
        while ((who = ::waitpid(-1, &status, WNOHANG | __WALL)) > 0) {
            if (who != pid) {
                continue;
            }
            if (!WIFSTOPPED(status)) { // ended without a stop at its exit
                kill_the_rest();
                return status;
            }
            const int event = status >> 16;
            if (event == PTRACE_EVENT_EXIT) {
                unsigned long end = 0;
                ::ptrace(PTRACE_GETEVENTMSG, pid, nullptr, &end);
                // Held at its exit, where nothing has seen it end yet.
                do {
                    ::kill(-1, SIGKILL);
                } while (others_alive(pid));
                resume(pid, 0);
                kill_the_rest();
                return static_cast<int>(end);
            }
            int deliver = 0;
            siginfo_t info;
            if (!started) {
                // The stop at its exec: from now on, stops at its exit.
                started = true;
                const long options = PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL;
                ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(options));
            } else if (event == 0 && ::ptrace(PTRACE_GETSIGINFO, pid, nullptr, &info) == 0) {
                deliver = WSTOPSIG(status); // a signal for the program, passed on
            }
            resume(pid, deliver);
        }
        pollfd watch[2] = {{events, POLLIN, 0}, {client, POLLRDHUP, 0}};
        const int ready = ::poll(watch, client >= 0 ? 2 : 1, 5);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if ((watch[1].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
            break;
        }
        if (!tmp_bounded && too_many_files()) {
            const std::string why = "grade_runner: more than " + std::to_string(most_files) +
                                    " files in /tmp: stopped\n";
            (void)!::write(tell, why.data(), why.size());
            ::kill(pid, SIGKILL);
            kill_the_rest();
            return SIGKILL; // as a wait status
        }
        signalfd_siginfo drained[8];
        while (::read(events, drained, sizeof drained) > 0) {
        }
    }
    ::kill(pid, SIGKILL);
    kill_the_rest();
    return -1;
}

// One request (support/runner_protocol.hpp). Returns false for the end.
bool serve(int client, run_limits l, int events)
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
    char* const argv[] = {data + runner_protocol::header_size, nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        start(argv, fds, l, "/tmp");
    }
    for (const int fd : received) {
        if (fd >= 0 && fd != fds[2]) {
            ::close(fd);
        }
    }
    if (pid >= 0) {
        status = follow(pid, client, events, fds[2]);
    }
    if (fds[2] >= 0) {
        ::close(fds[2]);
    }
    if (pid < 0) {
        return true;
    }
    if (status != -1) {
        (void)!::write(client, &status, sizeof status);
    }
    return true;
}

// --exec: the command as one run; ends as it ended (a signal as 128 and
// its number, as a shell says it: the sandbox's init cannot be ended by a
// signal of its own).
int run_command(char** argv, const run_limits& l, int events)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        start(argv, nullptr, l, nullptr);
    }
    if (pid < 0) {
        std::perror("grade_runner: fork");
        return 125;
    }
    const int status = follow(pid, -1, events, 2);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace

int main(int argc, char** argv)
{
    const bool command = argc > 6 && std::strcmp(argv[1], "--exec") == 0;
    if (argc != 6 && !command) {
        std::fputs("usage: grade_runner FD CPU_SECONDS ADDRESS_SPACE FILE_SIZE PROCESSES\n"
                   "       grade_runner --exec CPU_SECONDS ADDRESS_SPACE FILE_SIZE PROCESSES "
                   "COMMAND...\n",
                   stderr);
        return 2;
    }
    ::prctl(PR_SET_DUMPABLE, 0);
    std::signal(SIGPIPE, SIG_IGN);
    if (!own_keyring()) {
        std::perror("grade_runner: a keyring of its own");
        return 125;
    }
    const int events = child_events();
    call_filter();
    // A leak check stops the program's threads with ptrace, which it cannot
    // under the runner's: a program built with a sanitizer runs without it.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    const run_limits l{number(argv[2]), number(argv[3]), number(argv[4]), number(argv[5])};
    if (!bound_tmp(l.file_size) || !drop_rights()) {
        std::perror("grade_runner: a bound on the files of /tmp");
        return 125;
    }
    if (command) {
        return run_command(argv + 6, l, events);
    }
    const int listener = std::atoi(argv[1]);
    ::fcntl(listener, F_SETFD, FD_CLOEXEC);
    for (;;) {
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            std::perror("grade_runner: accept");
            return 1;
        }
        const bool more = serve(client, l, events);
        ::close(client);
        if (!more) {
            return 0;
        }
    }
}
