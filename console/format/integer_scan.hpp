// Integer conversions of formatted input.
//
// Each skips white space, then takes an optional sign and the longest run of
// digits, however long; the byte that ends the run is left in the stream,
// not taken. Digits beyond the range are still taken, so the stream is left
// after the whole number.
//
// A read fails, with nothing assigned, when no digit follows: end of input,
// a byte that starts no number, or a sign alone. The bytes taken up to the
// failure stay taken.
#pragma once

#include "console/format/read_result.hpp"
#include "console/stream/input.hpp"

#include <cstdint>

namespace console {

// "%d": decimal, saturating to the 32-bit int range.
read_result<std::int32_t> scan_decimal(input& in);

// "%x": hexadecimal with an optional 0x or 0X, as a 32-bit strtoul: a minus
// sign negates modulo 2^32; a value above 32 bits, with or without a minus
// sign, is all 32 bits set. "0x" followed by a byte that is no hex digit
// reads as 0, the x taken.
read_result<std::uint32_t> scan_hex(input& in);

} // namespace console
