// White space of formatted input: blank, tab, newline, vertical tab, form
// feed and carriage return, the C locale's six.
#pragma once

#include "console/stream/input.hpp"

namespace console {

constexpr bool is_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

namespace space_detail {

// skip_space past its first byte of white space.
int skip_more_space(input& in);

} // namespace space_detail

// Skips any amount of white space, none included, and shows the byte after
// it, not taken: 0 to 255, or end_of_input.
inline int skip_space(input& in)
{
    const int c = in.peek();
    return is_space(c) ? space_detail::skip_more_space(in) : c;
}

} // namespace console
