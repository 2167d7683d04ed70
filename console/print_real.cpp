// Apart from print.cpp, so that only the programs that print real numbers
// link the printer of a double.
#include "console/fixed.hpp"
#include "console/print.hpp"

#include <cstdio>

namespace console {

void print_detail::write_fixed(double value, int decimals)
{
    const fixed_text text = fixed(value, decimals);
    std::fwrite(text.view().data(), 1, text.view().size(), stdout);
}

} // namespace console
