// Reads one integer from standard input and prints it: with the shared
// layer's reader or, built with BENCH_USE_SCANF, with the C library's scanf.
// bench/run feeds both the same large inputs.
#include "console/format/integer_scan.hpp"
#include "console/stream/input.hpp"

#include <cstdio>

int main()
{
#ifdef BENCH_USE_SCANF
    int value = 0;
    const bool ok = std::scanf("%d", &value) == 1;
#else
    const auto number = console::scan_decimal(console::standard_input);
    const bool ok = number.ok;
    const int value = number.value;
#endif
    if (!ok) {
        return 1;
    }
    std::printf("%d\n", value);
    return 0;
}
