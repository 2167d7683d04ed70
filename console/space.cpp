#include "console/space.hpp"

namespace console {

void skip_space(std::FILE* in)
{
    // A blank in a scanf format skips exactly the C locale's white space; the
    // C library's own loop does it at a fraction of the cost of getc per byte.
    static_cast<void>(std::fscanf(in, " "));
}

} // namespace console
