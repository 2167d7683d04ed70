// Runs a built program as a real process: stdin from a byte string, stdout
// and stderr captured, the exit status or the signal that ended it.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct outcome {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or -1 if a signal ended the process
    int signal = 0;  // the signal that ended it, or 0
    bool timed_out = false;
    bool too_much_output = false; // stopped when stdout or stderr passed the limit
    std::string start_error;      // why the executable could not be started, or empty
};

enum class stdin_kind { bytes, closed };
enum class stdout_kind { captured, full_device };

struct launch {
    std::vector<std::string> argv; // argv[0] is the executable, found on PATH if it has no slash
    std::string input;
    stdin_kind in = stdin_kind::bytes;
    stdout_kind out = stdout_kind::captured;
    std::chrono::milliseconds limit{20000};
    std::size_t output_limit = 1 << 20; // bytes on stdout and on stderr, each
    // The grade runner's socket that starts this run (see start_runs_with),
    // or empty for the one set there.
    std::string runner = {};
};

// "SIGSEGV" for SIGSEGV, "signal 70" for a number with no name.
std::string signal_name(int signal);

outcome run(const launch& what);

// From now on each run is asked of the grade runner listening on the Unix
// socket at this path, in its sandbox, rather than started here: the
// launch's last word is the program, and the runner starts it with the
// run's streams and answers with its wait status.
void start_runs_with(const std::string& socket);

} // namespace testing_support
