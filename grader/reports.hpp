// The results of a class as a table on the terminal, and as the report
// files: grades.csv for a spreadsheet or gradebook, report.html to read,
// junit.xml for a CI server.
#pragma once

#include "results.hpp"
#include "text.hpp"

#include <string>
#include <vector>

namespace grader {

struct grading {
    std::string submissions;           // the folder graded
    std::vector<std::string> programs; // the columns
    std::vector<student_result> students;
    std::string sandbox;  // how the submissions ran, one line
    bool confined = true; // in the sandbox
    std::string limits;   // the limits, one line
    grader::scoring scoring;
};

// Of the failed cases of a program, this many are shown in full; the
// others by name.
constexpr std::size_t cases_in_full = 3;

// The cases of the program not passed, in order.
std::vector<const case_result*> not_passed(const program_result& r, const scoring& sc);

// "WA Wrong Answer", "RE Runtime Error: SIGSEGV segmentation fault".
std::string case_heading(const case_result& c);

// The cases not passed, from the from-th on, by name and verdict: "int_max
// WA, no_number RE".
std::string names_of(const std::vector<const case_result*>& failures, std::size_t from);

// The class that colours a program's cell: "full" when every case passed,
// "part", "none", or "missing" when not handed in.
const char* colour_class(const program_result& r, const scoring& sc);

// One line for each set of students whose names look the same.
std::vector<std::string> lookalike_notes(const grading& g);

// Of a program not handed in, a note for each file found under a name
// near its own: "found Reverse_Digits.c; it must be named
// reverse_digits.c".
std::vector<std::string> misnamed_notes(const program_result& r);

std::string terminal_table(const grading& g);
std::string csv(const grading& g);
std::string html(const grading& g);
std::string junit(const grading& g);

} // namespace grader
