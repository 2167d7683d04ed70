// What every program promises whatever it is given: an input it answers,
// the prompts it shows, the only messages it may end with.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct program_facts {
    std::string name;
    std::string sample;                // an input it reads and answers
    std::vector<std::string> prompts;  // GBK, in the order shown; none for the character programs
    std::vector<std::string> failures; // GBK lines a failed run may write on stderr
    bool reads_numbers = true;         // false for the programs that read one byte
};

// The fifteen, in the order of program_names().
const std::vector<program_facts>& all_programs();

const program_facts& facts_of(const std::string& name);

// Names the program in a test's output.
void PrintTo(const program_facts& p, std::ostream* os);

} // namespace testing_support
