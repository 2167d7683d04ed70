/*
 * Reads whole files into memory and writes whole files out; a failed read gives false, a failed
 * write throws.
 */
#include "files.hpp"

#include "sandbox.hpp"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace grader {

bool read_plain_file(const std::string& path, std::string& bytes)
{
    // Not blocked by a named pipe: it is no plain file.
    const int fd = open_plain_file(path);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    // Tested on the open descriptor, so the file checked is the file read, even if the path
    // changes meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n >= 0;
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // After a read error bytes still holds what came before it, so it counts only when the result
    // is true.
    return ok;
}

void write_file(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before that is
    // tested.
    out.close();
    if (!out || ::chmod(path.c_str(), mode) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

void write_report(const std::string& dir, const std::string& name, const std::string& text)
{
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + dir + "/" + name);
    }
}

} // namespace grader
