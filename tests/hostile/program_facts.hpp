// The shape of a defined outcome of a program, whatever it is given.
#pragma once

#include "support/process.hpp"
#include "support/program_facts.hpp"

#include <string>

namespace hostile {

using testing_support::all_programs;
using testing_support::facts_of;
using testing_support::program_facts;

// Checks that a run ended by itself and kept the promises: status 0 with
// every prompt and a result after them and nothing on stderr, or status 1
// with only the prompts shown so far on stdout and one of the program's
// messages on stderr. input_name names the input in the failure text.
void expect_defined_outcome(const program_facts& p, const testing_support::outcome& r,
                            const std::string& input_name);

} // namespace hostile
