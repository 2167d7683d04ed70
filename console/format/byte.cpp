#include "console/format/byte.hpp"

#include "console/stream/input.hpp"
#include "console/stream/output.hpp"

#include <cstdio>

namespace console {

int get_byte()
{
    static_cast<void>(flush_output()); // a write error is reported when the run ends
    begin_reading();
    return next_byte(stdin);
}

} // namespace console
