#include "console/space.hpp"

namespace console {

void skip_space(std::FILE* in)
{
    int c = std::getc(in);
    while (is_space(c)) {
        c = std::getc(in);
    }
    std::ungetc(c, in);
}

} // namespace console
