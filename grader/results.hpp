// What grading found for each student and program, and its verdicts and
// points.
#pragma once

#include "judge.hpp"

#include <string>
#include <vector>

namespace grader {

enum class verdict {
    not_handed_in,
    not_executable, // a file with the program's name that cannot be run
    compile_error,  // the compiler failed or was stopped
    graded,
    not_graded, // the program's sandbox did not start: grading itself failed
};

// A file found in a student's folder under a name that misses the
// program's as a careless hand-in does.
struct misnamed_file {
    std::string found;  // the name as bytes: "Reverse_Digits.c"
    std::string wanted; // "reverse_digits.c"
};

struct program_result {
    std::string program;
    verdict state = verdict::not_handed_in;
    std::string handed_in;          // "reverse_digits.c", or "reverse_digits" for a program
    std::string compiled;           // "cc, from UTF-8", or empty
    std::string message;            // the compiler's message, or why grading failed, UTF-8
    std::vector<case_result> cases; // every counted case, in order
    // When not handed in: the files found under names near the program's,
    // not graded.
    std::vector<misnamed_file> misnamed;
};

struct student_result {
    std::string folder; // the folder's name as bytes
    std::string name;   // the same name in UTF-8
    std::vector<program_result> programs;
};

// How the cases passed make points.
struct scoring {
    double points = 10;     // of each program
    bool accept_pe = false; // a presentation error passes
};

// The cases passed, and how many counted.
int passed(const program_result& r, const scoring& s);
int total(const program_result& r);

// The program's points: its share of the cases passed.
double score(const program_result& r, const scoring& s);
double total_score(const student_result& st, const scoring& s);

// The program's verdict: AC when every case is accepted, PE when the others
// are presentation errors, partly correct when some pass, otherwise the
// first case's that failed; or why it was not judged.
judgement program_judgement(const program_result& r, const scoring& s);

// Points as shown: one decimal.
std::string points_text(double points);

// "P/T": cases passed of total.
std::string counts(const program_result& r, const scoring& s);

} // namespace grader
