#include "console/fixed.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace console {

fixed_text fixed(double value, int decimals)
{
    fixed_text text;
    if (std::isnan(value)) {
        // The C library writes "-nan" for a NaN with its sign bit set.
        std::memcpy(text.bytes_.data(), "nan", 3);
        text.size_ = 3;
        return text;
    }
    // The C library's conversion is exact and rounds ties to even.
    const int length =
        std::snprintf(text.bytes_.data(), text.bytes_.size(), "%.*f", decimals, value);
    // Six decimals at most fit; snprintf cuts a longer text short.
    text.size_ =
        std::min(length > 0 ? static_cast<std::size_t>(length) : 0, text.bytes_.size() - 1);
    return text;
}

} // namespace console
