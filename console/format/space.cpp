#include "console/format/space.hpp"

#include <cstdint>
#include <cstring>

namespace console {

namespace {

constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t high = ones * 0x80; // the top bit of each byte
constexpr std::uint64_t blanks = ones * ' ';

// True if each of the eight bytes of w is white space. Each byte is tested
// on its own, in whatever order the bytes stand, and no sum carries from one
// byte into the next: each is at most 0x7F + 0x77.
constexpr bool all_space(std::uint64_t w)
{
    const std::uint64_t low7 = w & ~high;
    // Tab to carriage return: below 0x80, at least 9 and not at least 14.
    const std::uint64_t control = (low7 + ones * (0x80 - 9)) & ~(low7 + ones * (0x80 - 14)) & ~w;
    // A blank: the byte ^ ' ' is zero.
    const std::uint64_t other = w ^ blanks;
    const std::uint64_t not_blank = ((other & ~high) + ~high) | other;
    return ((control | ~not_blank) & high) == high;
}

static_assert(all_space(blanks) && all_space(0x090a0b0c0d202020) &&
              !all_space(0x0820202020202020) && !all_space(0x2020202020200e20) &&
              !all_space(0x20202020a0202020) && !all_space(0x2020202020202000) &&
              !all_space(0x8920202020202020));

// The eight bytes at p, in whatever order the machine holds them.
std::uint64_t word_at(const unsigned char* p)
{
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

} // namespace

int space_detail::skip_more_space(input& in)
{
    for (;;) {
        const unsigned char* p = in.first();
        const unsigned char* const end = in.last();
        // A run of blanks sixty-four bytes at a time; then white space of
        // any kind eight bytes at a time, and the rest byte by byte.
        for (; end - p >= 64; p += 64) {
            std::uint64_t other = 0;
            for (int i = 0; i < 64; i += 8) {
                other |= word_at(p + i) ^ blanks;
            }
            if (other != 0) {
                break;
            }
        }
        for (; end - p >= 8; p += 8) {
            const std::uint64_t w = word_at(p);
            if (w != blanks && !all_space(w)) {
                break;
            }
        }
        while (p != end && is_space(*p)) {
            ++p;
        }
        in.take_to(p);
        if (p != end) {
            return *p;
        }
        const int c = in.peek(); // reads more
        if (!is_space(c)) {
            return c;
        }
    }
}

} // namespace console
