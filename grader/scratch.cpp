/*
 * Makes the private temporary folder a grading run works in, and takes it down again when a signal
 * arrives. The signal handler only writes the signal's number to a pipe; a detached thread waiting
 * at the other end does the rest, because walking folders and allocating memory are not allowed in
 * a handler. That thread sets interrupted before it kills and deletes, so that code watching the
 * flag can stop starting work. The pipe and the thread have to exist before the handlers are
 * installed.
 */
#include "scratch.hpp"

#include "sandbox.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace grader {

namespace fs = std::filesystem;

std::atomic<bool> interrupted{false};

std::string tools_folder(const char* argv0)
{
    std::error_code error;
    // The link names the running executable even when the shell found it on PATH and argv0 is a
    // bare name; argv0 is only the fallback.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        self = fs::absolute(argv0);
    }
    return self.parent_path().string();
}

std::string make_scratch(bool for_sandbox)
{
    // mkdtemp replaces the six X's in place, so from there on pattern is the folder's real path.
    std::string pattern = (fs::temp_directory_path() / "grade.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder in " +
                                 fs::temp_directory_path().string());
    }
    // Checks each folder above the new one, short of the root: for /a/b/grade.x that is /a/b, then
    // /a. One without the execute bit for others would stop the sandbox's user.
    for (fs::path up = fs::path(pattern).parent_path(); for_sandbox && up != up.root_path();
         up = up.parent_path()) {
        struct stat st;
        if (::stat(up.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) {
            fs::remove_all(pattern);
            throw std::runtime_error("the sandbox's user " +
                                     std::to_string(grader::sandbox::sandbox_uid) +
                                     " cannot pass through " + up.string() +
                                     ": set TMPDIR to a folder it can, such as /tmp");
        }
    }
    fs::create_directory(pattern + "/results");
    if (::chmod((pattern + "/results").c_str(), 0700) != 0) {
        throw std::runtime_error("cannot set up " + pattern);
    }
    return pattern;
}

namespace {

// The handler writes to [1], the cleaning thread reads from [0]; global because a handler gets no
// argument but the number.
int signal_pipe[2] = {-1, -1};

void on_signal(int number)
{
    const auto byte = static_cast<unsigned char>(number);
    (void)!::write(signal_pipe[1], &byte, 1);
}

// Kills the processes this one started and theirs, so that none writes
// into the scratch folder once it is gone, nor runs on unconfined.
void kill_children()
{
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return;
    }
    // The whole table is read before the first kill: once a parent dies its children get another
    // parent, and the link to them would be lost.
    std::vector<std::pair<long, long>> parents; // process, its parent
    while (const dirent* e = ::readdir(proc)) {
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string stat;
        std::getline(in, stat);
        // pid (command) state ppid ...: the command may hold spaces and ')'.
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        std::string state;
        long parent = 0;
        if (fields >> state >> parent) {
            parents.emplace_back(std::atol(e->d_name), parent);
        }
    }
    ::closedir(proc);
    // The list grows while it is walked, hence the index, which stays good when push_back moves
    // the elements. If 100 is this process, 200 its child and 300 a child of 200, it grows from
    // 100 to 100, 200, 300; 100 itself is not killed.
    std::vector<long> family = {static_cast<long>(::getpid())};
    for (std::size_t k = 0; k < family.size(); ++k) {
        for (const auto& [process, parent] : parents) {
            if (parent == family[k]) {
                ::kill(static_cast<pid_t>(process), SIGKILL);
                family.push_back(process);
            }
        }
    }
}

} // namespace

void clean_up_when_interrupted(const std::string& scratch)
{
    if (::pipe2(signal_pipe, O_CLOEXEC) != 0) {
        return;
    }
    std::thread([scratch] {
        unsigned char number = 0;
        while (::read(signal_pipe[0], &number, 1) < 0 && errno == EINTR) {
        }
        interrupted = true;
        // A worker may start one more process before it sees the flag.
        for (int round = 0; round < 10; ++round) {
            kill_children();
            // An error here is left to the next round, when processes still dying in this one may
            // have let go of the folder.
            std::error_code ignored;
            fs::remove_all(scratch, ignored);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::signal(number, SIG_DFL);
        ::raise(number);
    }).detach();
    // The flags stay 0, without SA_RESTART, so a blocking call that a signal interrupts can fail
    // with EINTR; loops around read and write have to retry.
    struct sigaction action {};
    action.sa_handler = on_signal;
    ::sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(number, &action, nullptr);
    }
}

} // namespace grader
