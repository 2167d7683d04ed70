#include "console/stream/status.hpp"

#include "console/stream/input.hpp"
#include "console/stream/keep_open.hpp"
#include "console/stream/output.hpp"

#include <cstddef>

namespace console {

namespace {

// One line, in one write; every message is far shorter than the buffer.
void report(std::string_view message)
{
    char line[256];
    const std::size_t size = message.copy(line, sizeof line - 1);
    line[size] = '\n';
    write_bytes(stream::err, {line, size + 1});
}

} // namespace

int finish()
{
    standard_input.give_back();
    if (!finish_output()) {
        report(cannot_write_output);
        return keep_open(1);
    }
    return keep_open(0);
}

int fail(std::string_view message)
{
    // What was written shows before the message; a write error is reported
    // after it. The status is 1 either way.
    standard_input.give_back();
    const bool written = finish_output();
    report(message);
    if (!written) {
        report(cannot_write_output);
    }
    return keep_open(1);
}

} // namespace console
