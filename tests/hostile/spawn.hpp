// Runs a built program in the ways the conformance harness does not: input
// too large to hold, generated while it is written; standard output a pipe
// whose reader has gone; SIGPIPE ignored; and the program's peak memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace hostile {

// A head, one byte repeated count times, and a tail.
struct long_input {
    std::string head;
    char fill = ' ';
    std::size_t count = 0;
    std::string tail;

    std::size_t size() const { return head.size() + count + tail.size(); }
    std::string describe() const; // "head" + 10000000 x 'fill' + "tail", escaped
};

enum class output_kind {
    captured,    // stdout is read back
    closed_pipe, // stdout is a pipe whose reading end is closed
    closed,      // no stdout at all: descriptor 1 is not open
};

struct spawn_options {
    std::vector<std::string> argv;
    long_input input;
    output_kind out = output_kind::captured;
    bool sigpipe_ignored = false; // as a parent that ignores SIGPIPE leaves it
    std::chrono::milliseconds limit{120000};
};

struct spawn_result {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or -1 if a signal ended the program
    int signal = 0;
    bool timed_out = false;
    long peak_kib = 0; // the program's peak resident memory
};

spawn_result spawn(const spawn_options& what);

} // namespace hostile
