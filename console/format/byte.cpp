/*
 * Reads one byte by peeking at the shared input, then taking it.
 */
#include "console/format/byte.hpp"

#include "console/stream/input.hpp"

namespace console {

int get_byte()
{
    begin_reading();
    const int c = standard_input.peek();
    // At end of input there is no byte to take.
    if (c != end_of_input) {
        standard_input.take();
    }
    return c;
}

} // namespace console
