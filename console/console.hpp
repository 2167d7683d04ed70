// Everything a program of this set uses: formatted input and output on the
// console's rules, its GBK text, and how a run ends. The layer is three
// rooms, each built only on the ones before it: number (exact arithmetic,
// no I/O), stream (the bytes in and out, and how a run ends) and format
// (the console's rules for reading and writing them).
#pragma once

#include "console/number/extended.hpp"
#include "console/number/wrapping.hpp"

#include "console/stream/status.hpp"

#include "console/format/byte.hpp"
#include "console/format/messages.hpp"
#include "console/format/print.hpp"
#include "console/format/scan.hpp"
