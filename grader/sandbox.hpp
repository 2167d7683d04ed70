// The sandbox every compile and every run of a submission happens in:
// bubblewrap with no network and its own user, process, IPC, UTS and cgroup
// namespaces, a read-only view of /usr, an empty /tmp, and only the folders
// it is given; inside it prlimit sets the limits of CPU time, address
// space, file size and processes, then starts the command.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace grader {

struct limits {
    std::chrono::milliseconds run_time{5000};      // wall clock of one run
    std::chrono::milliseconds compile_time{60000}; // wall clock of one compile
    std::uint64_t memory_mib = 1024;               // address space of a process; 0: none
    std::uint64_t file_size_mib = 64;              // largest file a process writes
    unsigned processes = 64;                       // processes of one sandbox at once
};

struct bind {
    std::string outside;
    std::string inside;
    bool writable = false;
};

class sandbox {
public:
    // enabled false: commands run unconfined, with the user's rights.
    sandbox(bool enabled, limits l);

    // Empty when bubblewrap and prlimit are there and a sandbox starts,
    // otherwise why not.
    std::string check() const;

    // The words that start a command in a sandbox with these folders, the
    // CPU time of one process limited to cpu; the command follows them.
    std::vector<std::string> prefix(const std::vector<bind>& binds, std::chrono::seconds cpu,
                                    const std::string& chdir) const;

    // The same without the limits, for a command that sets them itself.
    std::vector<std::string> enclosure(const std::vector<bind>& binds,
                                       const std::string& chdir) const;

    bool enabled() const { return enabled_; }
    // Running as root, the sandbox runs as this user: the kernel limits the
    // processes of any user but root.
    bool drops_root() const { return drop_root_; }
    static constexpr unsigned sandbox_uid = 65534;
    const limits& limit() const { return limits_; }

private:
    bool enabled_;
    bool drop_root_;
    limits limits_;
    std::string bwrap_;
    std::string setpriv_;
    std::vector<std::string> system_; // the binds of the system's folders
};

// The absolute path of a command on PATH, or empty.
std::string find_on_path(const std::string& name);

} // namespace grader
