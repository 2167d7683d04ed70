// The bytes that long_write writes: byte i of its standard output.
#pragma once

#include <cstddef>

namespace hostile {

// Records of 8 bytes, each its own number in 7 digits and a newline, so that
// a byte lost, repeated or moved changes what arrives.
inline char long_write_byte(std::size_t i)
{
    if (i % 8 == 7) {
        return '\n';
    }
    std::size_t record = i / 8;
    for (std::size_t digit = i % 8; digit < 6; ++digit) {
        record /= 10;
    }
    return static_cast<char>('0' + record % 10);
}

} // namespace hostile
