// Bytes of an input stream, where a read error is never the end of input.
// A read that would block (standard input handed down non-blocking) waits
// until input is there, an interrupted one is made again, and any other
// error ends the run: what was written stays written, standard error says
// that standard input could not be read, and the status is 1.
#pragma once

#include <cstdio>

namespace console {

// Called before standard input is first read. On a Windows console typed
// text is made to arrive as GBK (see windows_console.hpp); elsewhere the
// bytes typed are the bytes read.
#ifdef _WIN32
void begin_reading();
#else
inline void begin_reading() {}
#endif

// After a call that read from in and returned early: true if it stopped on
// a read error that has passed (the call can be made again), false if in
// has no error. On any other error the run ends here.
bool recovered_read_error(std::FILE* in);

// The next byte of in as 0 to 255, or EOF at the end of input, as getc
// gives it.
inline int next_byte(std::FILE* in)
{
    int c = std::getc(in);
    if (c == EOF) [[unlikely]] {
        while (c == EOF && recovered_read_error(in)) {
            c = std::getc(in);
        }
    }
    return c;
}

} // namespace console
