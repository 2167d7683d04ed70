#include "runner_client.hpp"

#include "files.hpp"
#include "options.hpp"
#include "text.hpp"

#include "support/gbk.hpp"
#include "support/runner_protocol.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace grader {

namespace {

// Whether the runner answers the request, within a generous time.
bool runner_answers(const std::string& socket_path, unsigned char request)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    bool ready =
        s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ready = ready && ::send(s, &request, 1, MSG_NOSIGNAL) == 1;
    pollfd answer{s, POLLIN, 0};
    ready = ready && ::poll(&answer, 1, 30000) == 1;
    int status = -1;
    ready = ready && ::read(s, &status, sizeof status) == sizeof status && status == 0;
    if (s >= 0) {
        ::close(s);
    }
    return ready;
}

} // namespace

// Starts the sandbox that one program's runs happen in, one after the
// other: grade_runner listening on a socket of the grader's, which
// grade connects to for each run. Returns its process, or -1 with
// why in error.
pid_t start_runner(const sandbox& box, const std::string& runner, const std::string& bin,
                   const std::string& socket_path, std::string& error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket_path.size() >= sizeof address.sun_path) {
        error = "the path of a socket is too long: " + socket_path +
                " (set TMPDIR to a "
                "shorter folder)";
        return -1;
    }
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    const int made = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Not 3, which the runner gets it as: the sandbox's other streams stay closed.
    const int listener = made < 0 ? -1 : ::fcntl(made, F_DUPFD_CLOEXEC, 10);
    if (made >= 0) {
        ::close(made);
    }
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0) {
        error = "cannot make the socket " + socket_path + ": " + std::strerror(errno);
        if (listener >= 0) {
            ::close(listener);
        }
        return -1;
    }
    const limits& l = box.limit();
    std::vector<std::string> argv =
        box.enclosure({{bin, bin, false}, {runner, "/run/grade_runner", false}}, "/tmp", true);
    argv.insert(argv.end(),
                {"/run/grade_runner", "3", std::to_string(whole_seconds(l.run_time).count()),
                 std::to_string(l.memory_mib << 20), std::to_string(l.file_size_mib << 20),
                 std::to_string(l.processes)});
    std::vector<char*> args;
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    const std::string log = socket_path + ".log";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ::posix_spawn_file_actions_adddup2(&actions, listener, 3);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(listener);
    if (failed != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(failed);
        return -1;
    }
    if (!runner_answers(socket_path, runner_protocol::ready)) {
        stop_runner(pid, socket_path);
        std::string text;
        read_plain_file(log, text);
        error = "the sandbox did not start: " + grader::as_utf8(text);
        return -1;
    }
    return pid;
}

// Asks the runner to end, with it the sandbox and all in it; kills the
// sandbox if that does not happen soon. (A sandbox that is killed
// leaves its first process to the system to reap.)
void stop_runner(pid_t pid, const std::string& socket_path)
{
    if (runner_answers(socket_path, runner_protocol::end)) {
        for (int wait = 0; wait < 500; ++wait) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace grader
