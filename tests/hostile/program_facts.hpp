// What every program promises whatever it is given: the prompts it shows,
// the only messages it may end with, and the shape of a defined outcome.
#pragma once

#include "support/process.hpp"

#include <string>
#include <vector>

namespace hostile {

struct program_facts {
    std::string name;
    std::string sample;                // an input it reads and answers
    std::vector<std::string> prompts;  // GBK, in the order shown; none for the character programs
    std::vector<std::string> failures; // GBK lines a failed run may write on stderr
    bool reads_numbers = true;         // false for the programs that read one byte
};

const std::vector<program_facts>& all_programs();

const program_facts& facts_of(const std::string& name);

// Names the program in GoogleTest's output.
void PrintTo(const program_facts& p, std::ostream* os);

// Checks that a run ended by itself and kept the promises: status 0 with
// every prompt and a result after them and nothing on stderr, or status 1
// with only the prompts shown so far on stdout and one of the program's
// messages on stderr. input_name names the input in the failure text.
void expect_defined_outcome(const program_facts& p, const testing_support::outcome& r,
                            const std::string& input_name);

} // namespace hostile
