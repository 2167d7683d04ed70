// The sandbox every compile and every run of a submission happens in:
// bubblewrap with no network and its own user, process, IPC, UTS and cgroup
// namespaces, a read-only view of /usr, an empty /tmp, and only the folders
// it is given; inside it grade_runner sets the limits of CPU time, address
// space, file size, open files and processes, then starts the command.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace grader {

struct limits {
    std::chrono::milliseconds run_time{5000};      // wall clock of one run
    std::chrono::milliseconds compile_time{60000}; // wall clock of one compile
    std::uint64_t memory_mib = 256;                // address space of a program's process; 0: none
    std::uint64_t file_size_mib = 64;              // largest file, and the size of /tmp
    unsigned processes = 16;                       // processes of one sandbox at once

    // What one student's programs, built and handed in, take together.
    std::uint64_t room_mib() const { return 4 * file_size_mib; }

    // A compiler gets at least 1 GiB.
    std::uint64_t compile_memory_mib() const
    {
        return memory_mib == 0 ? 0 : std::max<std::uint64_t>(memory_mib, 1024);
    }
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

    // Empty when bubblewrap (and setpriv, as root) is there and a sandbox starts,
    // otherwise why not.
    std::string check() const;

    // The words that start a command in a sandbox with these folders, the
    // CPU time of one process limited to cpu and its address space to
    // memory_mib (0: none), started by grade_runner (use_runner); the
    // command follows them.
    std::vector<std::string> prefix(const std::vector<bind>& binds, std::chrono::seconds cpu,
                                    std::uint64_t memory_mib, const std::string& chdir) const;

    // The same without the limits, for a command that sets them itself and
    // is the sandbox's first process, its init, which the processes it
    // starts cannot signal.
    std::vector<std::string> enclosure(const std::vector<bind>& binds, const std::string& chdir,
                                       bool command_is_init) const;

    // grade_runner, where the sandbox's user can read it.
    void use_runner(const std::string& path) { runner_ = path; }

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
    std::string runner_;
    std::vector<std::string> system_; // the binds of the system's folders
};

// Marks every descriptor this process was started with, but the standard
// streams, close-on-exec: none reaches a command it starts.
void keep_descriptors_from_sandboxes();

// A descriptor to read the file at path with, or -1 (errno says why): only
// a plain file with no other name is opened. A link, a device, a named
// pipe or a hard link (perhaps to a file of yours, beside a student's
// sources) is not; a device is not even opened to find out.
int open_plain_file(const std::string& path);

// Why the programs in a student's folder bin take too much room together
// (more than room_mib), or empty.
std::string past_room(const std::string& bin, const limits& l);

// The absolute path of a command on PATH, or empty.
std::string find_on_path(const std::string& name);

} // namespace grader
