// Unsigned integers of a fixed capacity, in 32-bit limbs, for the rare
// conversions that need more than 128 bits: long or far-out real-number
// texts, and the integer digits of a large double.
#pragma once

#include "console/number/wide.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace console {

template <std::size_t Bits>
class big_integer {
public:
    static constexpr std::size_t capacity = (Bits + 31) / 32;
    static_assert(capacity >= 4, "room for a 128-bit value");

    big_integer() = default;
    // A copy takes the limbs in use: those above are never set.
    big_integer(const big_integer& other) : size_(other.size_)
    {
        std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
    }
    big_integer& operator=(const big_integer& other)
    {
        size_ = other.size_;
        std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
        return *this;
    }

    explicit big_integer(wide::u128 value)
    {
        for (std::uint64_t half : {value.lo, value.hi}) {
            limbs_[size_++] = static_cast<std::uint32_t>(half);
            limbs_[size_++] = static_cast<std::uint32_t>(half >> 32);
        }
        trim();
    }

    bool is_zero() const { return size_ == 0; }
    void clear() { size_ = 0; }

    std::size_t bit_length() const
    {
        return size_ == 0
                   ? 0
                   : 32 * size_ - static_cast<std::size_t>(std::countl_zero(limbs_[size_ - 1]));
    }

    // *this = *this * factor + addend
    void multiply_add(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < size_; ++i) {
            carry += std::uint64_t{limbs_[i]} * factor;
            limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) {
            push(static_cast<std::uint32_t>(carry));
        }
    }

    // *this = *this / divisor; returns the remainder.
    std::uint32_t divide(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (std::size_t i = size_; i-- > 0;) {
            remainder = remainder << 32 | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(remainder / divisor);
            remainder %= divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void shift_left(std::size_t bits)
    {
        if (size_ == 0) {
            return;
        }
        const std::size_t limbs = bits / 32;
        const unsigned offset = bits % 32;
        assert(size_ + limbs + 1 <= capacity);
        limbs_[size_ + limbs] = 0;
        for (std::size_t i = size_; i-- > 0;) {
            const std::uint64_t moved = std::uint64_t{limbs_[i]} << offset;
            limbs_[i + limbs + 1] |= static_cast<std::uint32_t>(moved >> 32);
            limbs_[i + limbs] = static_cast<std::uint32_t>(moved);
        }
        for (std::size_t i = 0; i < limbs; ++i) {
            limbs_[i] = 0;
        }
        size_ += limbs + 1;
        trim();
    }

    void shift_right_one()
    {
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint32_t next = i + 1 < size_ ? limbs_[i + 1] : 0;
            limbs_[i] = limbs_[i] >> 1 | next << 31;
        }
        trim();
    }

    // *this -= other, for other <= *this.
    void subtract(const big_integer& other)
    {
        std::uint32_t borrow = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t taken = std::uint64_t{other.limb(i)} + borrow;
            borrow = limbs_[i] < taken ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - taken);
        }
        trim();
    }

    friend bool operator<(const big_integer& a, const big_integer& b)
    {
        if (a.size_ != b.size_) {
            return a.size_ < b.size_;
        }
        for (std::size_t i = a.size_; i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i];
            }
        }
        return false;
    }

    // The 128 bits from the leading one down, and whether any bit below
    // them is set. For a value of fewer bits the rest are zeros.
    wide::u128 leading_bits(bool& inexact) const
    {
        inexact = false;
        if (size_ == 0) {
            return {};
        }
        const int lead = 32 - std::countl_zero(limbs_[size_ - 1]);
        wide::u128 top = wide::shift_left({0, limbs_[size_ - 1]}, 128 - lead);
        int filled = lead;
        for (std::size_t i = size_ - 1; i-- > 0;) {
            const std::uint32_t limb = limbs_[i];
            if (filled + 32 <= 128) {
                top = top | wide::shift_left({0, limb}, 128 - filled - 32);
                filled += 32;
            } else if (filled < 128) {
                const int room = 128 - filled;
                top = top | wide::u128{0, limb >> (32 - room)};
                inexact = inexact || (limb & ((1u << (32 - room)) - 1)) != 0;
                filled = 128;
            } else {
                inexact = inexact || limb != 0;
            }
        }
        return top;
    }

private:
    std::uint32_t limb(std::size_t i) const { return i < size_ ? limbs_[i] : 0; }

    void push(std::uint32_t limb)
    {
        assert(size_ < capacity);
        limbs_[size_++] = limb;
    }

    void trim()
    {
        while (size_ > 0 && limbs_[size_ - 1] == 0) {
            --size_;
        }
    }

    // Only the first size_ are ever read or copied: the rest need no
    // clearing, which for the largest capacity would cost more than the
    // work done in them.
    std::array<std::uint32_t, capacity> limbs_;
    std::size_t size_ = 0;
};

} // namespace console
