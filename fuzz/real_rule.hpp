// The rule for the real-number readers, checked against a strto* function
// on the same bytes. strto* takes the longest prefix that is a number; the
// reader takes the longest run that is, or begins, a number.
//
// - Where the reader reads a number, strto* accepts exactly the bytes it
//   took and gives the same value, bit for bit. The one exception is a NaN
//   followed by "(chars)", which strto* takes too: the reader stops at the
//   parenthesis.
// - Where the reader fails, strto* accepts nothing, or fewer bytes than the
//   reader took: those began a longer number that the input did not finish.
#pragma once

#include "console/format/read_result.hpp"
#include "fuzz_stream.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace fuzzing {

// glibc's strto* lose the bits past the half unit of some hexadecimal texts
// whose value is subnormal: "0x1.000001p-150" gives a float 0, not the
// smallest subnormal. There the C library's value may be the neighbour of
// the right one; the differential tests check such texts exactly.
template <class T>
bool c_library_slip(const char* text, T c_value, T value)
{
    text += leading_space(text);
    text += *text == '+' || *text == '-' ? 1 : 0;
    const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    return hex && std::fabs(c_value) < std::numeric_limits<T>::min() &&
           std::nextafter(c_value, value) == value;
}

template <class T>
void check_real(const fuzz_stream& in, console::read_result<T> r, T (*convert)(const char*, char**))
{
    const std::size_t taken = in.taken();
    const char* text = in.text();
    char* end = nullptr;
    const T value = convert(text, &end);
    const auto accepted = static_cast<std::size_t>(end - text);

    char details[160];
    std::snprintf(details, sizeof details, "read %s %La taken %zu; strto* %La accepted %zu",
                  r.ok ? "ok" : "failed", static_cast<long double>(r.value), taken,
                  static_cast<long double>(value), accepted);
    if (!r.ok) {
        FUZZ_REQUIRE(accepted == 0 || accepted < taken, text, details);
        return;
    }
    if (accepted > taken && text[taken] == '(') {
        FUZZ_REQUIRE(std::isnan(r.value) && std::isnan(value), text, details);
        return;
    }
    FUZZ_REQUIRE(accepted == taken, text, details);
    FUZZ_REQUIRE(std::memcmp(&r.value, &value, sizeof value) == 0 ||
                     c_library_slip(text, value, r.value),
                 text, details);
}

} // namespace fuzzing
