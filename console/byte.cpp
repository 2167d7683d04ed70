#include "console/byte.hpp"

#include "console/input.hpp"
#include "console/output.hpp"

#include <cstdio>

namespace console {

int get_byte()
{
    static_cast<void>(flush_output()); // a write error is reported when the run ends
    begin_reading();
    return next_byte(stdin);
}

} // namespace console
