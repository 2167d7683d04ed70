/*
 * Gathers standard output in one shared 4096-byte buffer and hands it to the platform's write_all,
 * while standard error goes to write_all at once. A failed write to standard output sets a flag
 * that is never cleared, so later flushes drop their bytes and return false. finish_output belongs
 * after the last write_bytes.
 */
#include "console/stream/output.hpp"

#include <cstddef>

#ifdef _WIN32
#include "console/stream/windows_console.hpp"

#include <cstdio>
#else
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#endif

namespace console {

namespace {

#ifdef _WIN32

// The C runtime's streams, in text mode: each "\n" goes out as CR LF. A
// console is written as UTF-16 instead, so that the text reads the same on
// any code page.
bool write_all(stream to, std::string_view bytes)
{
    if (windows_console::is_console(to)) {
        return windows_console::write(to, bytes);
    }
    std::FILE* const file = to == stream::out ? stdout : stderr;
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
           std::fflush(file) == 0;
}

#else

bool write_all(stream to, std::string_view bytes)
{
    const int fd = to == stream::out ? STDOUT_FILENO : STDERR_FILENO;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A non-blocking descriptor that is full: wait until it drains.
            pollfd ready{fd, POLLOUT, 0};
            // Whatever poll returns, the loop tries the write again.
            static_cast<void>(::poll(&ready, 1, -1));
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

#endif

struct output_buffer {
    char bytes[4096] = {};
    std::size_t size = 0;
    bool failed = false;
};

constinit output_buffer out;

} // namespace

void write_bytes(stream to, std::string_view bytes)
{
    if (to == stream::err) {
        static_cast<void>(write_all(stream::err, bytes));
        return;
    }
    // With 4000 bytes held, 96 are free: a piece of 200 flushes first and is then buffered, while
    // one of 5000 goes straight out after the flush, which keeps the bytes in order.
    if (bytes.size() > sizeof out.bytes - out.size) {
        static_cast<void>(flush_output());
        if (bytes.size() > sizeof out.bytes) {
            out.failed = out.failed || !write_all(stream::out, bytes);
            return;
        }
    }
    for (const char byte : bytes) {
        out.bytes[out.size++] = byte;
    }
}

bool flush_output()
{
    if (out.size > 0 && !out.failed) {
        out.failed = !write_all(stream::out, {out.bytes, out.size});
    }
    // Emptied even after a failure: write_bytes counts on a whole free buffer after a flush, or
    // its copy would run past the end.
    out.size = 0;
    return !out.failed;
}

bool finish_output()
{
    static_cast<void>(flush_output());
#ifdef _WIN32
    // Comes after the flush, since the flushed bytes may themselves end in half a character.
    if (windows_console::is_console(stream::out) && !out.failed) {
        out.failed = !windows_console::write_held(stream::out);
    }
    if (windows_console::is_console(stream::err)) {
        static_cast<void>(windows_console::write_held(stream::err));
    }
#endif
    return !out.failed;
}

} // namespace console
