// Every text grade shows a teacher, in English and in Simplified Chinese:
// the language is chosen once, before grading.
#pragma once

#include "judge.hpp"
#include "sandbox.hpp"

#include <array>
#include <chrono>
#include <cstddef>

#include <string>
#include <utility>
#include <vector>

namespace grader {

enum class language { english, chinese };

// Chinese when the locale says so (the first of LC_ALL, LC_MESSAGES and
// LANG that is set begins with "zh"), English otherwise.
language language_of_locale();

// "zh" or "en"; throws std::invalid_argument for any other text.
language language_named(const std::string& name);

void use_language(language l);

// What grade says of a submission, or of grading it, with up to two
// words put in.
enum class note {
    too_large,                  // a: the file, b: the limit in MiB
    no_permission,              // a: the file
    not_plain_file,             // a: the file
    hard_link,                  // a: the file
    not_a_folder,               // a: the folder
    cannot_read_folder,         // a: the folder, b: why
    cannot_read_student_folder, // a: why
    no_compiler,                // a: the compiler
    compiled_as,                // a: the compiler, b: the source's encoding
    compiler_stopped,           // a: the compile limit
    compiler_ended_by,          // a: the signal
    compiler_not_started,       // a: why
    more_lines,                 // a: how many more lines of the compiler's
    more_bytes,                 // a: how many more bytes of the compiler's
};

// The texts of one language (language_en.cpp, language_zh.cpp).
struct texts {
    const char* usage;     // grade --help
    const char* html_lang; // report.html's lang
    const char* student;   // the heading of the names
    const char* total;     // the heading of a student's points
    const char* key;       // the table's key of the verdicts, after it
    const char* no_student;
    const char* passed;  // "cases passed" before P/T
    const char* reports; // before the list of report files
    const char* not_handed_in_list;
    const char* also_failed;
    const char* compiled_with;
    const char* title;        // of report.html
    const char* submissions;  // before the folder graded
    const char* limits_label; // before the limits
    const char* sandbox_on;
    const char* as_user; // after sandbox_on, when run as root
    const char* sandbox_off;
    const char* help_hint;      // after a wrong argument
    const char* nothing_graded; // after why the sandbox cannot start
    const char* some_not_graded;
    const char* colon; // after a label
    const char* comma; // between the parts of a line
    const char* open;  // of a remark in parentheses, with the blank before it where one belongs
    const char* close;
    std::array<const char*, 11> verdicts;             // in words, in the order of judgement
    const char* exit_status;                          // before the number
    std::vector<std::pair<int, const char*>> signals; // what a signal means
    std::string (*limits)(const grader::limits& l);   // the limits, one line
    // "40 students, 600 programs handed in, 3 at once".
    std::string (*started)(std::size_t students, std::size_t programs, unsigned jobs);
    std::string (*progress)(std::size_t done, std::size_t all); // "graded 5 of 600"
    std::string (*say)(note n, const std::string& a, const std::string& b);
};
extern const texts english;
extern const texts chinese;

// The texts of the language in use.
const texts& text();

// "5 s", "1500 ms".
std::string duration_text(std::chrono::milliseconds t);

// The limits, one line.
std::string limits_text(const limits& l);

// "40 students, 600 programs handed in, 3 at once".
std::string started_text(std::size_t students, std::size_t programs, unsigned jobs);

// "graded 5 of 600".
std::string progress_text(std::size_t done, std::size_t all);

// The note in the language in use.
std::string say(note n, const std::string& a = {}, const std::string& b = {});

// "AC", "PE", "PC" (partly correct), "WA", "TLE", "RE", "OLE", "CE",
// "NX" (not executable), "-" (not handed in), "??" (not graded).
const char* code(judgement j);

// The verdict in words: "Accepted", "答案正确".
std::string words(judgement j);

// Why a case had a runtime error: "SIGSEGV (segmentation fault)", "exit
// status 3".
std::string cause(const case_result& c);

} // namespace grader
