// A double in fixed notation: every integer digit, a given number of
// decimals, correctly rounded from the exact binary value with ties to even.
// The sign is written whenever it is negative, for -0 and for negative values
// that round to zero too; infinities are "inf" and "-inf", and a NaN is "nan"
// whatever its sign.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace console {

class fixed_text {
public:
    // The largest double has 309 integer digits.
    static constexpr std::size_t capacity = 1 + 309 + 1 + 6 + 1;

    std::string_view view() const { return {bytes_.data(), size_}; }

private:
    friend fixed_text fixed(double value, int decimals);
    std::array<char, capacity> bytes_{};
    std::size_t size_ = 0;
};

// decimals is 0 to 6.
fixed_text fixed(double value, int decimals);

} // namespace console
