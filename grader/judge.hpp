// Judging one program on its cases, as the online judges that students know
// do: each case run on its own, with a verdict of its own.
#pragma once

#include "support/cases.hpp"
#include "support/process.hpp"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace grader {

// The verdict of a case, or of a program on its cases.
enum class judgement {
    accepted,           // AC: every byte and the exit status as expected
    presentation_error, // PE: the same once blanks, tabs and line ends are taken out
    partly_correct,     // of a program: some of its cases accepted
    wrong_answer,       // WA
    time_limit,         // TLE: still running at the limit
    runtime_error,      // RE: ended by a signal, or by an exit status it should not have
    output_limit,       // OLE: wrote more than the limit
    compile_error,      // CE: of a program, its source did not compile
    not_executable,     // of a program handed in built that cannot be run
    not_handed_in,
    not_graded, // grading itself failed
};

struct case_result {
    std::string name; // "above_int_max"
    testing_support::level level = testing_support::level::standard;
    judgement verdict = judgement::accepted;
    int signal = 0;     // of a runtime error: the signal that ended the run, or 0
    int status = 0;     // of a runtime error without a signal: the exit status
    std::string report; // of a case not accepted: what differs, UTF-8
};

// How a program is judged.
struct judging {
    testing_support::level most = testing_support::level::standard; // the levels counted
    std::chrono::milliseconds limit{1000};                          // of one run
    // All the runs of a program take no more than five runs' limits: after
    // two runs that were stopped at the limit, each later run gets a share
    // of what is left, never more than the limit.
    int budget_in_limits = 5;
};

// The cases of a program that count up to the level: a group of rows is
// one case. Cases for text mode only are left out.
std::vector<std::vector<testing_support::io_case>> counted_cases(const std::string& program,
                                                                 testing_support::level most);

// The verdict of one run of the case.
case_result judged_run(const testing_support::io_case& c, const testing_support::outcome& got);

// Runs a launch of the program: its input, streams and limit are the case's.
using program_run = std::function<testing_support::outcome(testing_support::launch&)>;

// Judges the program on every counted case, a group by its rows up to the
// first one that fails.
std::vector<case_result> judge_program(const std::string& program, const judging& how,
                                       const program_run& run);

} // namespace grader
