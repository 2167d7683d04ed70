#include "console/format/space.hpp"

#include "console/stream/input.hpp"

namespace console {

int next_after_space(std::FILE* in)
{
    if (std::feof(in) == 0) {
        // A blank in a scanf format skips exactly the C locale's white space;
        // the C library's own loop does it at a fraction of the cost of getc
        // per byte.
        do {
            static_cast<void>(std::fscanf(in, " "));
        } while (recovered_read_error(in));
    }
    return std::feof(in) == 0 ? next_byte(in) : EOF;
}

} // namespace console
