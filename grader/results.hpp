// What grading found for each student and program, and the conformance
// suite's JUnit report read back into it.
#pragma once

#include <string>
#include <vector>

namespace grader {

struct failed_case {
    std::string name;   // "above_int_max"
    std::string report; // the suite's readable report, UTF-8
};

enum class verdict {
    not_handed_in,
    not_executable, // a file with the program's name that cannot be run
    compile_error,  // the compiler failed or was stopped
    graded,
    not_graded, // the suite gave no report: grading itself failed
};

struct program_result {
    std::string program;
    verdict state = verdict::not_handed_in;
    std::string handed_in; // "reverse_digits.c", or "reverse_digits" for a program
    std::string compiled;  // "cc, from UTF-8", or empty
    std::string message;   // the compiler's message, or why the suite failed, UTF-8
    int passed = 0;
    int total = 0;
    std::vector<std::string> cases; // every case run, in order
    std::vector<failed_case> failures;
};

struct student_result {
    std::string folder; // the folder's name as bytes
    std::string name;   // the same name as shown: UTF-8, printable
    std::vector<program_result> programs;
};

// The cases of the suite's JUnit report, and the failed ones with their
// reports. Returns false if the text is no such report.
bool read_junit(const std::string& xml, std::vector<std::string>& cases,
                std::vector<failed_case>& failures);

// "P/T", "compile error", "not handed in", "not executable", "not graded".
std::string cell(const program_result& r);

} // namespace grader
