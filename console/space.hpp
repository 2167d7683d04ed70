// White space as the C locale has it, and the format blank that skips it.
#pragma once

#include <cstdio>

namespace console {

// Blank, tab, newline, vertical tab, form feed and carriage return.
constexpr bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips any amount of white space, none included. The byte after it is left
// in the stream.
void skip_space(std::FILE* in);

} // namespace console
