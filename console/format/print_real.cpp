// Apart from print.cpp, so that only the programs that print real numbers
// link the printer of a double.
#include "console/format/print.hpp"
#include "console/number/fixed.hpp"
#include "console/stream/output.hpp"

namespace console {

void print_detail::write_fixed(double value, int decimals)
{
    const fixed_text text = fixed(value, decimals);
    write_bytes(stream::out, text.view());
}

} // namespace console
