// grade's command line: what to grade and how.
#pragma once

#include "results.hpp"
#include "sandbox.hpp"

#include "support/cases.hpp"

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace grader {

struct options {
    std::string submissions;
    std::vector<std::string> programs;
    unsigned jobs = 0;
    std::string report_dir;
    bool sandboxed = true;
    bool per_run = false; // a new sandbox for each run, not for each program
    grader::limits limits;
    testing_support::level cases = testing_support::level::standard;
    grader::scoring scoring;
};

// A wrong argument: grade ends with status 2.
struct usage_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The options of the command line (--lang and --help are read before);
// throws usage_error.
options parse(int argc, char** argv);

// The whole seconds that hold t.
std::chrono::seconds whole_seconds(std::chrono::milliseconds t);

} // namespace grader
