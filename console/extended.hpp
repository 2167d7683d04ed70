// Extended precision: a 64-bit significand and a 15-bit exponent, rounding
// to nearest with ties to even. Real-valued expressions are evaluated in it
// operation by operation and rounded once when stored in a float or double.
//
// On x86 this is the x87 format of long double. Its arithmetic follows the
// operations as written: there is no fused multiply-add on the x87 unit, and
// the build turns off contraction and reassociation for the other types.
#pragma once

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "The real-number programs need long double to be the x87 extended format "
              "(64-bit significand, 15-bit exponent), as on x86 Linux and MinGW. "
              "This platform needs its own extended arithmetic.");

#if defined(__FAST_MATH__)
#error "Build without -ffast-math: the results depend on every rounding step."
#endif

namespace console {

using extended = long double;

} // namespace console
