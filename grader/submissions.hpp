// Finding what each student handed in, before any grading: a folder per
// student, a source or a program per exercise, copied to grade's scratch
// folder for the sandbox to see.
#pragma once

#include "options.hpp"
#include "reports.hpp"
#include "sandbox.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace grader {

// What a student handed in of one program, found before any grading.
struct task {
    std::size_t index; // in the order found
    std::size_t student;
    std::size_t program;
    std::string source; // "reverse_digits.c", or empty for a program handed in built
    std::string work;   // the student's scratch folder
};

// Finds the students and what each handed in, in g (a row for each
// student, a cell for each program); copies it to scratch. Returns what is
// to be compiled and judged; not_graded is set for a student whose folder
// cannot be read.
std::vector<task> prepare(const options& o, const sandbox& box, const std::string& scratch,
                          grading& g, bool& not_graded);

} // namespace grader
