// Bytes of an input stream, where a read error is never the end of input.
//
// Standard input is read by the layer itself, as standard output is written:
// with read() into the layer's own buffer on Linux and the other POSIX
// systems, through the C runtime's text mode on Windows (CR LF as "\n",
// Ctrl-Z as the end of input). A read that would block (standard input
// handed down non-blocking) waits until input is there, an interrupted one
// is made again, and any other error ends the run: what was written stays
// written, standard error says that standard input could not be read, and
// the status is 1. Standard output is flushed before every read, so that a
// prompt shows before the program waits. The end of input stays the end:
// once a read has found it, none is made again, also on a terminal.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// What peek gives at the end of input.
inline constexpr int end_of_input = -1;

// Called before standard input is first read. On a Windows console typed
// text is made to arrive as GBK (see windows_console.hpp); elsewhere the
// bytes typed are the bytes read.
#ifdef _WIN32
void begin_reading();
#else
inline void begin_reading() {}
#endif

// A stream of bytes with one byte of look-ahead: peek shows the next byte
// and leaves it there; take takes it. A scanner that stops at a byte peeks
// at it and leaves it for the next read. Loops over many bytes work on the
// buffered bytes directly and take up to where they stop.
class input {
public:
    // Bytes read from the file descriptor fd into buffer, as they are asked for.
    // On Windows the bytes are those of the C runtime's stdin in text mode,
    // whatever fd is.
    constexpr input(int fd, unsigned char* buffer, std::size_t size)
        : next_(buffer), end_(buffer), buffer_(buffer), size_(size), fd_(fd)
    {
    }

    // The bytes given, then the end of input; they must outlive the stream.
    explicit input(std::string_view bytes)
        : next_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(next_ + bytes.size()),
          ended_(true)
    {
    }

    input(const input&) = delete;
    input& operator=(const input&) = delete;

    // The next byte as 0 to 255, not taken; or end_of_input.
    int peek() { return next_ != end_ ? *next_ : refill(); }

    // Takes the byte that peek has shown.
    void take() { ++next_; }

    // The bytes read and not taken, from first to last (one past the end).
    const unsigned char* first() const { return next_; }
    const unsigned char* last() const { return end_; }

    // Takes the bytes before next, one of first() to last().
    void take_to(const unsigned char* next) { next_ = next; }

    // Whether the end of input has been found: no byte follows last().
    bool ended() const { return ended_; }

    // Where the run ends: leaves the bytes read and not taken to whatever
    // reads the stream next. A file that can seek is set back to the first
    // of them, as the C library leaves its streams at exit; from a pipe or
    // a terminal they are gone.
    void give_back();

private:
    // With no byte left: reads more and returns the first, or finds the end.
    int refill();

    const unsigned char* next_;
    const unsigned char* end_;
    unsigned char* buffer_ = nullptr;
    std::size_t size_ = 0;
    int fd_ = -1;
    bool ended_ = false;
};

extern input standard_input;

} // namespace console
