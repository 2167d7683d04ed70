// Real-number conversions of formatted input.
//
// Each skips white space, then takes the longest run of bytes that is, or
// begins, a number of one of these forms, any letter in either case:
//
//   [+-] digits [. digits] [e [+-] digits]     also ". digits"
//   [+-] 0x hexdigits [. hexdigits] [p [+-] digits]
//   [+-] inf | infinity | nan
//
// and leaves the byte that ends it in the stream, not taken. If that run is
// only the beginning of a number ("1e", "1e+", "0x", ".", "-", "infin"), the
// read fails: a stream looks one byte ahead, not the several it would take
// to leave just the number, and the C standard's scanf fails there too. The
// run stays taken. Texts of any length are read and correctly rounded; at
// most the 113 (float) or 816 (double) significant digits that can decide a
// rounding are kept, in a buffer of that size, however long the text.
#pragma once

#include "console/format/read_result.hpp"
#include "console/stream/input.hpp"

namespace console {

// "%f": the text rounded once to the nearest float, ties to even.
read_result<float> scan_float(input& in);

// "%lf": the text rounded to the nearest value with a 64-bit significand,
// then that value rounded to the nearest double, both ties to even. The two
// roundings differ from one where the text lies within half a unit of the
// 64th bit of a midpoint between two doubles.
read_result<double> scan_double(input& in);

} // namespace console
