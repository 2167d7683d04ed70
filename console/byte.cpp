#include "console/byte.hpp"

#include <cstdio>

namespace console {

int get_byte()
{
    std::fflush(stdout);
    return std::getchar();
}

} // namespace console
