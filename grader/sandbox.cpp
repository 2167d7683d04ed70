#include "sandbox.hpp"

#include "language.hpp"

#include "support/process.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <linux/close_range.h>
#include <pwd.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace grader {

namespace fs = std::filesystem;

std::string find_on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path == nullptr ? "/usr/bin:/bin" : path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string file = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(file.c_str(), X_OK) == 0) {
            return file;
        }
    }
    return {};
}

namespace {

// Ids that no account is given: below 2^31, above the ranges that systemd
// hands to containers.
constexpr unsigned first_free_id = 0x7FE00000;
constexpr unsigned free_ids = 1U << 16;

// Whether a range of subordinate ids (name:first:count lines) in file holds id.
bool subordinate(const char* file, unsigned id)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        unsigned long first = 0;
        unsigned long count = 0;
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos &&
            std::sscanf(line.c_str() + colon, ":%lu:%lu", &first, &count) == 2 && id >= first &&
            id - first < count) {
            return true;
        }
    }
    return false;
}

// Whether a process on the machine has id as one of its uids or gids.
bool some_process_has(unsigned id)
{
    DIR* proc = ::opendir("/proc");
    bool found = false;
    while (const dirent* e = proc == nullptr || found ? nullptr : ::readdir(proc)) {
        std::ifstream status(std::string("/proc/") + e->d_name + "/status");
        for (std::string line; !found && std::getline(status, line);) {
            if (line.starts_with("Uid:") || line.starts_with("Gid:")) {
                std::istringstream ids(line.substr(4));
                for (unsigned long one = 0; !found && ids >> one;) {
                    found = one == id;
                }
            }
        }
    }
    if (proc != nullptr) {
        ::closedir(proc);
    }
    return found;
}

unsigned first_free_sandbox_user()
{
    // Byte k of the lock file locked: first_free_id + k is taken.
    const char* path = "/run/grade-sandbox-users.lock";
    const int lock = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat st;
    if (lock < 0 || ::fstat(lock, &st) != 0 || st.st_uid != 0 || (st.st_mode & 022) != 0) {
        throw std::runtime_error(std::string("cannot take a user for the sandbox: ") + path + ": " +
                                 std::strerror(errno));
    }
    std::random_device random;
    const unsigned start = random() % free_ids;
    for (unsigned k = 0; k < free_ids; ++k) {
        const unsigned offset = (start + k) % free_ids;
        struct flock byte {};
        byte.l_type = F_WRLCK;
        byte.l_whence = SEEK_SET;
        byte.l_start = offset;
        byte.l_len = 1;
        if (::fcntl(lock, F_OFD_SETLK, &byte) != 0) {
            continue; // another grade run's
        }
        const unsigned id = first_free_id + offset;
        if (::getpwuid(id) == nullptr && ::getgrgid(id) == nullptr &&
            !subordinate("/etc/subuid", id) && !subordinate("/etc/subgid", id) &&
            !some_process_has(id)) {
            return id; // held while grade runs: the lock is never closed
        }
        byte.l_type = F_UNLCK;
        ::fcntl(lock, F_OFD_SETLK, &byte);
    }
    throw std::runtime_error("no user is free for the sandbox");
}

} // namespace

unsigned claim_sandbox_user()
{
    static const unsigned id = first_free_sandbox_user();
    return id;
}

void keep_descriptors_from_sandboxes()
{
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
    // Before Linux 5.11.
    for (int fd = 3; fd < ::getdtablesize(); ++fd) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

int open_plain_file(const std::string& path)
{
    return open_plain_file(AT_FDCWD, path);
}

int open_plain_file(int dir, const std::string& name)
{
    const int where = ::openat(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (where < 0) {
        return -1;
    }
    struct stat st;
    int fd = -1;
    if (::fstat(where, &st) != 0) {
        // errno says why
    } else if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
    } else if (st.st_nlink != 1) {
        errno = EMLINK;
    } else {
        // The same file, whatever is at path now.
        const std::string same = "/proc/self/fd/" + std::to_string(where);
        fd = ::open(same.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    const int error = errno;
    ::close(where);
    errno = error;
    return fd;
}

std::string past_room(const std::string& bin, const limits& l)
{
    std::uint64_t bytes = 0;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(bin, error)) {
        if (e.is_regular_file(error) && !e.is_symlink(error)) {
            bytes += e.file_size(error);
        }
    }
    if (bytes <= l.room_mib() << 20) {
        return {};
    }
    return say(note::past_room, std::to_string(l.room_mib())) + "\n";
}

sandbox::sandbox(bool enabled, limits l)
    : enabled_(enabled), drop_root_(enabled && ::geteuid() == 0),
      uid_(drop_root_ ? claim_sandbox_user() : 0), limits_(l), bwrap_(find_on_path("bwrap")),
      setpriv_(find_on_path("setpriv"))
{
    // The top-level folders the system's programs are loaded from: on a
    // merged /usr they are links into it.
    system_ = {"--ro-bind", "/usr", "/usr"};
    for (const char* top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(top, error);
        if (fs::is_symlink(status)) {
            system_.insert(system_.end(), {"--symlink", fs::read_symlink(top).string(), top});
        } else if (fs::is_directory(status)) {
            system_.insert(system_.end(), {"--ro-bind", top, top});
        }
    }
}

std::vector<std::string> sandbox::enclosure(const std::vector<bind>& binds,
                                            const std::string& chdir, bool command_is_init) const
{
    if (!enabled_) {
        return {};
    }
    return words(binds, chdir, command_is_init, command_is_init && init_mounts_tmp());
}

bool sandbox::init_mounts_tmp() const
{
    static const bool granted = [this] {
        std::vector<std::string> argv = words({}, "/", true, true);
        argv.push_back("/bin/true");
        testing_support::launch how{argv, ""};
        how.limit = std::chrono::seconds(30);
        const testing_support::outcome got = testing_support::run(how);
        return got.start_error.empty() && got.status == 0;
    }();
    return granted;
}

std::vector<std::string> sandbox::words(const std::vector<bind>& binds, const std::string& chdir,
                                        bool command_is_init, bool init_mounts) const
{
    std::vector<std::string> words;
    if (drop_root_) {
        const std::string id = std::to_string(uid_);
        words = {setpriv_, "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
    }
    words.insert(words.end(), {bwrap_, "--unshare-all", "--unshare-user", "--die-with-parent",
                               "--new-session", "--clearenv", "--setenv", "PATH", "/usr/bin:/bin"});
    words.insert(words.end(), system_.begin(), system_.end());
    words.insert(words.end(), {"--proc", "/proc"});
    if (init_mounts) {
        // The init, grade_runner, bounds the files of /tmp, and bars new
        // user namespaces itself: it holds the rights to in the sandbox's
        // one user namespace, and drops them for what it starts.
        // bubblewrap's own /dev and --disable-userns would put the sandbox
        // in a second one, where they are no use.
        words.insert(words.end(), {"--tmpfs", "/dev"});
        for (const char* device :
             {"/dev/null", "/dev/zero", "/dev/full", "/dev/random", "/dev/urandom"}) {
            words.insert(words.end(), {"--dev-bind", device, device});
        }
        words.insert(words.end(), {"--symlink", "/proc/self/fd", "/dev/fd", "--symlink",
                                   "/proc/self/fd/0", "/dev/stdin", "--symlink", "/proc/self/fd/1",
                                   "/dev/stdout", "--symlink", "/proc/self/fd/2", "/dev/stderr",
                                   "--cap-add", "CAP_SYS_ADMIN", "--cap-add", "CAP_SYS_RESOURCE"});
    } else {
        words.insert(words.end(), {"--disable-userns", "--dev", "/dev"});
    }
    // /tmp holds no more than one file may; the rest of the sandbox's own
    // folders are read-only.
    words.insert(words.end(),
                 {"--size", std::to_string(limits_.file_size_mib << 20), "--tmpfs", "/tmp"});
    for (const bind& b : binds) {
        words.insert(words.end(), {b.writable ? "--bind" : "--ro-bind", b.outside, b.inside});
    }
    words.insert(words.end(), {"--remount-ro", "/dev", "--remount-ro", "/"});
    if (command_is_init) {
        words.push_back("--as-pid-1");
    }
    words.insert(words.end(), {"--chdir", chdir, "--"});
    return words;
}

std::vector<std::string> sandbox::prefix(const std::vector<bind>& binds, std::chrono::seconds cpu,
                                         std::uint64_t memory_mib, const std::string& chdir) const
{
    if (!enabled_) {
        return {};
    }
    if (runner_.empty()) {
        throw std::logic_error("the sandbox has no runner to start a command with");
    }
    std::vector<bind> with_runner = binds;
    with_runner.push_back({runner_, "/run/grade_runner", false});
    std::vector<std::string> words = enclosure(with_runner, chdir, true);
    words.insert(words.end(),
                 {"/run/grade_runner", "--exec", std::to_string(cpu.count()),
                  std::to_string(memory_mib << 20), std::to_string(limits_.file_size_mib << 20),
                  std::to_string(limits_.processes)});
    return words;
}

std::string sandbox::check() const
{
    if (!enabled_) {
        return {};
    }
    if (bwrap_.empty()) {
        return say(note::no_bubblewrap);
    }
    if (drop_root_ && setpriv_.empty()) {
        return say(note::not_installed, "setpriv");
    }
    std::vector<std::string> argv = enclosure({}, "/", false);
    argv.push_back("/bin/true");
    testing_support::launch how{argv, ""};
    how.limit = std::chrono::seconds(30);
    const testing_support::outcome got = testing_support::run(how);
    if (!got.start_error.empty() || got.status != 0) {
        return say(note::no_sandbox_here, got.start_error.empty() ? got.err : got.start_error);
    }
    return {};
}

} // namespace grader
