/*
 * Builds the command lines that run a program inside a bubblewrap sandbox, and has helpers for the
 * descriptors and files around it. The constructor finds the tools and the system folders once;
 * enclosure turns that state into words for bwrap, and prefix adds the runner and its limits, so
 * that a command can simply be appended. With the sandbox disabled both give no words, and check
 * finds nothing to complain of.
 */
#include "sandbox.hpp"

#include "support/process.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/close_range.h>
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
        // An empty entry of PATH means the current folder: with "/usr/bin::/bin" the second place
        // tried is "./" and the name.
        const std::string file = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(file.c_str(), X_OK) == 0) {
            return file;
        }
    }
    return {};
}

void keep_descriptors_from_sandboxes()
{
    // Only marks the descriptors from 3 up to close at an exec, so this process can go on using
    // them.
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
    // O_PATH does not open the file for reading, so a FIFO cannot block here and a device is not
    // touched. A symbolic link is opened as itself, and then refused below with EINVAL.
    const int where = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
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
        // An O_PATH descriptor cannot be read from, hence the second open. O_NOFOLLOW would make
        // it fail, as the entry in /proc is itself a link.
        fd = ::open(same.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    // Kept across the close, which may change errno: callers get the reason with the -1.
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
    // The limit itself still fits: with a room of 256 MiB, 268435456 bytes pass and one more does
    // not.
    if (bytes <= l.room_mib() << 20) {
        return {};
    }
    return "the student's programs take more than " + std::to_string(l.room_mib()) +
           " MiB together (four times --file-size-limit): this one is not kept\n";
}

sandbox::sandbox(bool enabled, limits l)
    : enabled_(enabled), drop_root_(enabled && ::geteuid() == 0), limits_(l),
      bwrap_(find_on_path("bwrap")), setpriv_(find_on_path("setpriv"))
{
    // The top-level folders the system's programs are loaded from: on a
    // merged /usr they are links into it.
    system_ = {"--ro-bind", "/usr", "/usr"};
    // A folder this system lacks, often /libx32, matches neither branch and is left out; bwrap
    // would fail on a missing source.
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
    std::vector<std::string> words;
    // The user is changed before bwrap starts, so bwrap itself already runs without root.
    if (drop_root_) {
        const std::string id = std::to_string(sandbox_uid);
        words = {setpriv_, "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
    }
    words.insert(words.end(), {bwrap_, "--unshare-all", "--unshare-user", "--disable-userns",
                               "--die-with-parent", "--new-session", "--clearenv", "--setenv",
                               "PATH", "/usr/bin:/bin"});
    words.insert(words.end(), system_.begin(), system_.end());
    // /tmp holds no more than one file may; the rest of the sandbox's own
    // folders are read-only.
    words.insert(words.end(), {"--proc", "/proc", "--dev", "/dev", "--size",
                               std::to_string(limits_.file_size_mib << 20), "--tmpfs", "/tmp"});
    for (const bind& b : binds) {
        words.insert(words.end(), {b.writable ? "--bind" : "--ro-bind", b.outside, b.inside});
    }
    // bwrap works through its arguments in order: the root must stay writable until the mount
    // points of the binds are made. A remount does not reach the mounts below it, so /tmp stays
    // writable.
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
    // In the order the runner reads after --exec. A memory_mib of 0 stays 0, for which the runner
    // sets no limit of address space.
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
        return "bubblewrap (bwrap) is not installed; install the Debian package bubblewrap "
               "(apt-get install bubblewrap), or grade unconfined with --no-sandbox (only for "
               "programs you trust: they run with your rights)";
    }
    if (drop_root_ && setpriv_.empty()) {
        return "setpriv is not installed; install the Debian package util-linux";
    }
    // Needs no runner, so this works while runner_ is still empty. The words end in "--", and the
    // program to try follows.
    std::vector<std::string> argv = enclosure({}, "/", false);
    argv.push_back("/bin/true");
    testing_support::launch how{argv, ""};
    how.limit = std::chrono::seconds(30);
    const testing_support::outcome got = testing_support::run(how);
    if (!got.start_error.empty() || got.status != 0) {
        return "bubblewrap does not start a sandbox here: " +
               (got.start_error.empty() ? got.err : got.start_error);
    }
    return {};
}

} // namespace grader
