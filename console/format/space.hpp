// White space of formatted input: blank, tab, newline, vertical tab, form
// feed and carriage return, the C locale's six.
#pragma once

#include <cstdio>

namespace console {

// Skips any amount of white space, none included, and takes the byte after
// it from the stream: 0 to 255, or EOF. Once the stream has ended it reads
// no more: a console whose C runtime forgets an end of input (Ctrl-Z on
// Windows) would otherwise wait for another line.
int next_after_space(std::FILE* in);

} // namespace console
