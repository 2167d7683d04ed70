#include "console/stream/input.hpp"

#include "console/stream/output.hpp"
#include "console/stream/status.hpp"

#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#include "console/stream/windows_console.hpp"

#include <cstdio>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace console {

namespace {

[[noreturn]] void cannot_read()
{
    std::exit(fail(cannot_read_input));
}

#ifdef _WIN32
// One byte at a time through the C runtime, whose text mode turns CR LF into
// "\n" and ends the input at Ctrl-Z.
unsigned char buffer[1];
#else
// Large enough that a long input costs few reads; a short one touches only
// the first page of it.
unsigned char buffer[65536];
#endif

} // namespace

constinit input standard_input{0, buffer, sizeof buffer};

#ifdef _WIN32

void begin_reading()
{
    windows_console::read_gbk();
}

int input::refill()
{
    if (ended_) {
        return end_of_input;
    }
    static_cast<void>(flush_output()); // a write error is reported when the run ends
    int c = std::getc(stdin);
    while (c == EOF) {
        if (std::ferror(stdin) == 0) {
            ended_ = true;
            return end_of_input;
        }
        if (errno != EINTR) {
            cannot_read();
        }
        std::clearerr(stdin);
        c = std::getc(stdin);
    }
    buffer_[0] = static_cast<unsigned char>(c);
    next_ = buffer_;
    end_ = buffer_ + 1;
    return c;
}

void input::give_back()
{
    // The C runtime takes the byte back and leaves its stream as it would.
    if (next_ != end_ && fd_ >= 0) {
        static_cast<void>(std::ungetc(*next_, stdin));
        next_ = end_;
    }
}

#else

int input::refill()
{
    if (ended_) {
        return end_of_input;
    }
    static_cast<void>(flush_output()); // a write error is reported when the run ends
    for (;;) {
        const ssize_t size = ::read(fd_, buffer_, size_);
        if (size > 0) {
            next_ = buffer_;
            end_ = buffer_ + size;
            return *next_;
        }
        if (size == 0) {
            ended_ = true;
            return end_of_input;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR) {
                cannot_read(); // no way left to wait for input
            }
        } else if (errno != EINTR) {
            cannot_read();
        }
    }
}

void input::give_back()
{
    if (next_ != end_ && fd_ >= 0) {
        // Fails harmlessly on a pipe or a terminal.
        static_cast<void>(::lseek(fd_, -static_cast<off_t>(end_ - next_), SEEK_CUR));
        next_ = end_;
    }
}

#endif

} // namespace console
