// Single bytes of standard input and the 8-bit signed char that holds them.
#pragma once

namespace console {

// The next byte of standard input as 0 to 255, or -1 at end of input, as
// getchar gives it. A prompt written before it shows before the program
// waits for input (see stream/input.hpp).
int get_byte();

// value modulo 256 as an 8-bit signed char (-128 to 127): bytes 128 to 255
// become negative and end of input (-1) is the same as the byte 255.
// C++20 defines this conversion as modular.
constexpr signed char as_char(int value)
{
    return static_cast<signed char>(value);
}

} // namespace console
