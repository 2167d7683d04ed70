// A program started on a pseudo-terminal, the way a user at a console starts
// it: the terminal is in canonical (line) mode, so the program receives what
// is typed a whole line at a time, after Enter.
//
// The test sees the program's output exactly as written: echo and output
// processing are off unless asked for, so typed keys do not show up among
// the program's bytes and its "\n" is not turned into "\r\n".
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace terminal {

struct settings {
    bool echo = false;              // the terminal echoes typed keys
    bool output_processing = false; // the terminal writes each "\n" as "\r\n"
};

enum class state {
    waiting,   // blocked reading the terminal
    ended,     // exited or was ended by a signal
    timed_out, // neither within the limit
};

struct progress {
    std::string shown; // the bytes that arrived since the previous call
    state now = state::timed_out;
    int status = -1; // exit status once ended, -1 if a signal ended it
    int signal = 0;  // the signal that ended it, or 0
};

// Keys as a terminal sends them.
inline constexpr std::string_view enter = "\r";
inline constexpr std::string_view end_of_file = "\x04"; // Ctrl-D

class session {
public:
    explicit session(const std::vector<std::string>& argv, settings how = {});
    ~session(); // kills the program if it still runs

    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // Collects output until the program waits for input again, having taken
    // what was typed before, or until it ends.
    progress next(std::chrono::milliseconds limit = std::chrono::seconds(20));

    // Types keys on the terminal.
    void type(std::string_view keys);

private:
    void drain(std::string& into);

    pid_t pid_ = -1;
    int master_ = -1;
    bool reaped_ = false;
    long reads_ = -1; // the program's read calls when it was last seen waiting
};

} // namespace terminal
