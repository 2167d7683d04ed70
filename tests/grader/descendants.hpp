// The processes that a test's runs of grade leave behind, told apart from
// those of other tests running at the same time: this process is made the
// reaper of its orphaned descendants, so that whatever survives a run stays
// below it.
#pragma once

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace grader_test {

// Call before the runs whose leftovers are looked for.
inline void keep_descendants()
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

struct process {
    int pid;
    std::string name; // the command's name, as /proc/PID/comm gives it
    uid_t user;
};

// The processes below this one that have not ended (a zombie has ended and
// only waits to be reaped).
inline std::vector<process> live_descendants()
{
    namespace fs = std::filesystem;
    // "PID (comm) S PPID ...", of which the state and the parent.
    const auto state_and_parent = [](int pid, char& state) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        const std::string stat((std::istreambuf_iterator<char>(in)), {});
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) {
            return 0;
        }
        std::istringstream rest(stat.substr(close + 1));
        int parent = 0;
        rest >> state >> parent;
        return parent;
    };
    const int self = static_cast<int>(::getpid());
    std::vector<process> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const int pid = std::stoi(name);
        char state = 'X';
        int parent = state_and_parent(pid, state);
        if (state == 'Z' || state == 'X') {
            continue;
        }
        for (int depth = 0; parent > 1 && parent != self && depth < 4096; ++depth) {
            char ignored_state = 'X';
            parent = state_and_parent(parent, ignored_state);
        }
        struct stat st {};
        if (parent != self || ::stat(entry.path().c_str(), &st) != 0) {
            continue;
        }
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        std::getline(comm, command);
        found.push_back({pid, command, st.st_uid});
    }
    return found;
}

} // namespace grader_test
