// A Windows console as standard output, standard error or standard input.
// The programs' text is GBK; a console shows it right only when its code
// page is 936. So text written to a console goes out as UTF-16 through
// WriteConsoleW, the same on every code page, and text typed on a console
// arrives as GBK bytes for as long as the program runs.
#pragma once

#include "console/stream/output.hpp"

#include <string_view>

namespace console::windows_console {

// True if the stream's handle is a console.
bool is_console(stream to);

// Writes GBK bytes to the console of the stream, each "\n" as CR LF, as the
// C runtime writes it. The first byte of a two-byte character that ends the
// bytes is held back until the next write. Bytes that form no character
// show as U+FFFD. False on a write error.
bool write(stream to, std::string_view bytes);

// Writes out a byte held back: nothing more comes, so it shows as U+FFFD.
bool write_held(stream to);

// Before the first read: if standard input is a console whose input code
// page is not 936, switches it to 936, so that typed text arrives as GBK,
// and sets it back when the program ends, also on Ctrl-C, Ctrl-Break and
// the closing of the console window.
void read_gbk();

} // namespace console::windows_console
