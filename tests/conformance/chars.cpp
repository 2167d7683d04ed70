#include "support/conformance.hpp"
