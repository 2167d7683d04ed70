// Integer conversions of formatted input.
//
// Each skips white space, then takes an optional sign and the longest run of
// digits, however long; the byte that ends the run is pushed back with
// ungetc, the one byte of pushback a stream promises. Digits beyond the range
// are still consumed, so the stream is left after the whole number.
//
// A read fails, with nothing assigned, when no digit follows: end of input,
// a byte that starts no number, or a sign alone. The bytes taken up to the
// failure stay consumed.
#pragma once

#include "console/format/read_result.hpp"

#include <cstdint>
#include <cstdio>

namespace console {

// "%d": decimal, saturating to the 32-bit int range.
read_result<std::int32_t> scan_decimal(std::FILE* in);

// "%x": hexadecimal with an optional 0x or 0X, as a 32-bit strtoul: a minus
// sign negates modulo 2^32; a value above 32 bits, with or without a minus
// sign, is all 32 bits set. "0x" followed by a byte that is no hex digit
// reads as 0, the x consumed.
read_result<std::uint32_t> scan_hex(std::FILE* in);

} // namespace console
