#include "console/stream/input.hpp"

#include "console/stream/status.hpp"

#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#include "console/stream/windows_console.hpp"
#else
#include <poll.h>
#endif

namespace console {

namespace {

[[noreturn]] void cannot_read()
{
    std::exit(fail(cannot_read_input));
}

} // namespace

#ifdef _WIN32
void begin_reading()
{
    windows_console::read_gbk();
}
#endif

bool recovered_read_error(std::FILE* in)
{
    if (std::ferror(in) == 0) {
        return false;
    }
    int error = errno;
#ifndef _WIN32
    if (error == EAGAIN || error == EWOULDBLOCK) {
        pollfd ready{fileno(in), POLLIN, 0};
        static_cast<void>(::poll(&ready, 1, -1));
        error = EINTR;
    }
#endif
    if (error != EINTR) {
        cannot_read();
    }
    std::clearerr(in);
    return true;
}

} // namespace console
