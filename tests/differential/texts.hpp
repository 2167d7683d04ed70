// Random texts of numbers, for the differential tests and for comparing two
// builds of the programs: real numbers at and near the rounding decisions
// of float, double and the extended format, long, hexadecimal and far-out
// ones, infinities and NaNs; integers in, at the edges of and far outside
// the int range; hexadecimal integers.
#pragma once

#include "numeral.hpp"
#include "random_cases.hpp"

#include <string>

namespace differential {

// A numeral at or near a rounding decision of one of the formats.
numeral near_value(random& r);

// Random digits: long, hexadecimal, far out or short.
numeral random_numeral(random& r);

// The numeral as a text, in one of the many ways of writing it.
std::string spelled(random& r, const numeral& n);

// Infinities, NaNs, zeros and exponents far beyond every range.
std::string special_text(random& r);

// One of all the above, as the differential tests draw them.
std::string real_text(random& r);

// A decimal integer: short, at the edges of the int range, or far outside.
std::string integer_text(random& r);

// A hexadecimal integer, with or without 0x, in either case.
std::string hex_integer_text(random& r);

} // namespace differential
