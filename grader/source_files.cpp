/*
 * Copies and checks files in pieces of 64 KiB, so that memory use does not grow with the file.
 * Both public functions open their input with open_plain_file, then call read_some until it gives
 * 0 at the end or -1 on an error. Copying keeps two failures apart: a bad input gives false, a bad
 * output throws. The UTF-8 check takes an unreadable file for one that is not UTF-8.
 */
#include "source_files.hpp"

#include "sandbox.hpp"

#include "support/gbk.hpp"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace grader {

namespace {

constexpr std::size_t piece = 1 << 16;

// Reads up to size bytes; -1 on an error.
ssize_t read_some(int fd, char* buffer, std::size_t size)
{
    ssize_t n;
    while ((n = ::read(fd, buffer, size)) < 0 && errno == EINTR) {
    }
    return n;
}

bool write_all(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as failure too, or the loop might never end.
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Where the bytes end in a character that goes on past them, if they do:
// the offset of its first byte; otherwise their size.
std::size_t whole_characters(std::string_view bytes)
{
    // Three bytes back are enough, since a character has at most four. For a text ending in E6 9D,
    // 9D is a following byte and E6 starts a character of 3 with only 2 there, so the result is
    // size - 2.
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto lead = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((lead & 0xC0) == 0x80) {
            continue; // a following byte
        }
        const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return size > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

} // namespace

bool copy_plain_file(const std::string& from, const std::string& to, mode_t mode)
{
    const int in = open_plain_file(from);
    if (in < 0) {
        return false;
    }
    // Open to the owner alone while it is being filled; fchmod then sets the exact mode, which the
    // umask would otherwise cut.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool read_ok = true;
    bool written = out >= 0;
    char buffer[piece];
    for (ssize_t n; written && (n = read_some(in, buffer, sizeof buffer)) != 0;) {
        read_ok = n > 0;
        written = read_ok && write_all(out, buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    // A read error has also cleared written, so !read_ok keeps it from being reported as a failure
    // to write. The result of close counts because some file systems report a failed write only
    // there.
    written = out >= 0 && ::fchmod(out, mode) == 0 && ::close(out) == 0 && (written || !read_ok);
    if (!written) {
        throw std::runtime_error("cannot write " + to);
    }
    if (!read_ok) {
        ::unlink(to.c_str());
    }
    return read_ok;
}

bool file_is_utf8(const std::string& path)
{
    const int fd = open_plain_file(path);
    if (fd < 0) {
        return false;
    }
    std::string bytes; // a character cut off at the end of a piece, then the next piece
    bool valid = true;
    char buffer[piece];
    for (ssize_t n; valid && (n = read_some(fd, buffer, sizeof buffer)) != 0;) {
        valid = n > 0;
        bytes.append(buffer, valid ? static_cast<std::size_t>(n) : 0);
        const std::size_t end = whole_characters(bytes);
        valid = valid && testing_support::is_utf8(std::string_view(bytes).substr(0, end));
        bytes.erase(0, end);
    }
    ::close(fd);
    // Bytes left over mean that the file ends inside a character. An empty file is valid.
    return valid && bytes.empty();
}

} // namespace grader
