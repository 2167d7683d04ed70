// Everything a program of this set uses: formatted input and output on the
// console's rules, its GBK text, and how a run ends.
#pragma once

#include "console/byte.hpp"
#include "console/extended.hpp"
#include "console/messages.hpp"
#include "console/print.hpp"
#include "console/scan.hpp"
#include "console/status.hpp"
#include "console/wrapping.hpp"
