// console::fixed against printf("%.*f") of the C library: eight bytes are the
// double, the ninth the number of decimals (0 to 6). The same text, but for
// a NaN, which fixed writes "nan" whatever its sign.
#include "console/number/fixed.hpp"
#include "fuzz_stream.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t bytes[9] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double value;
    std::memcpy(&value, bytes, sizeof value);
    const int decimals = bytes[8] % 7;
    char want[400];
    std::snprintf(want, sizeof want, "%.*f", decimals, value);
    const auto got = console::fixed(value, decimals);
    const bool same = std::isnan(value) ? got.view() == "nan" : got.view() == want;
    if (!same) {
        char details[800];
        std::snprintf(details, sizeof details, "%a with %d decimals\nprintf %s\nfixed  %.*s", value,
                      decimals, want, static_cast<int>(got.view().size()), got.view().data());
        fuzzing::broken("fixed prints what printf prints", "", details);
    }
    return 0;
}
