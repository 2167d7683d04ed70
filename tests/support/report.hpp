// What a person reads when a run differs from what was expected: the input
// as typed, standard output and standard error as text, the first byte that
// differs, the exit status, and the same bytes in hexadecimal.
#pragma once

#include "support/process.hpp"

#include <string>

namespace testing_support {

struct expected_run {
    std::string input;
    std::string out;
    std::string err;
    int status = 0;
    std::string setting = {}; // how the streams were set up, if not as usual
};

// The words of a report, in one language; "{}" stands for a number or a
// text put in, in the order given.
struct report_words {
    const char* colon;          // after a label
    const char* input;          // the input as typed
    const char* not_started;    // before why the program could not be started
    const char* timed_out;      // {}: the time limit
    const char* buffer_note;    // what a stopped program's output buffer may hold
    const char* too_much;       // {}: the bytes of the output limit
    const char* out;            // standard output
    const char* err;            // standard error
    const char* same;           // {}: the text that was expected and written
    const char* differs_at;     // {}: the offset of the first byte that differs
    const char* want;           // before the expected text
    const char* got;            // before the text written
    const char* utf8_same;      // the text written is the expected text in UTF-8
    const char* utf8_reads;     // {}: the text written, read as UTF-8
    const char* none;           // no bytes, in hexadecimal
    const char* status_stopped; // {}: the exit status expected
    const char* status_signal;  // {}: the exit status expected, {}: the signal
    const char* status_differs; // {}: the exit status expected, {}: the one it had
    const char* status_same;    // {}: the exit status
    const char* in_hex;         // before the bytes in hexadecimal
    const char* bytes_before;   // {}: the bytes left out before a text
    const char* bytes_after;    // {}: the bytes left out after a text
    const char* stdout_full;    // how the streams were set up: standard output /dev/full
    const char* stdin_closed;   // standard input closed
};
extern const report_words english_words;

// Empty when the run gave exactly what was expected, otherwise the report,
// which begins with title.
std::string differences(const std::string& title, const launch& how, const expected_run& want,
                        const outcome& got, const report_words& words = english_words);

} // namespace testing_support
