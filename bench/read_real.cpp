// Reads one real number from standard input and prints it: with the shared
// layer's reader or, built with BENCH_USE_SCANF, with the C library's scanf.
// bench/run feeds both the same large inputs.
#include "console/format/real_scan.hpp"
#include "console/stream/input.hpp"

#include <cstdio>

int main()
{
#ifdef BENCH_USE_SCANF
    double value = 0;
    const bool ok = std::scanf("%lf", &value) == 1;
#else
    const auto number = console::scan_double(console::standard_input);
    const bool ok = number.ok;
    const double value = number.value;
#endif
    if (!ok) {
        return 1;
    }
    std::printf("%g\n", value);
    return 0;
}
