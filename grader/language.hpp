// Every text grade shows a teacher, in English and in Simplified Chinese:
// the language is chosen once, before grading.
#pragma once

#include "judge.hpp"
#include "sandbox.hpp"

#include "support/report.hpp"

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
    link_not_folder,            // a: the link in place of a student's folder
    folder_replaced,            // a: the student's folder
    misnamed,                   // a: the file found, b: the name it must have
    lang_needs,                 // a: the text given
    needs_a_number,             // a: the option
    unknown_option,             // a: the argument
    one_folder_only,            // a: the second folder
    no_folder,                  // none named
    unknown_program,            // a: the name, b: the programs' names
    no_program,                 // --programs names none
    cases_needs,                // a: the text given
    lookalike,                  // a: the names
    lookalike_name,             // a: a name, b: how it differs, or empty
    name_in_gbk,                // how a name differs from one that looks the same
    name_not_nfc,               // the same
    name_in_junit,              // the same; a: the name in junit.xml
    no_bubblewrap,              // no bwrap on PATH
    not_installed,              // a: the command, of the Debian package util-linux
    no_sandbox_here,            // a: why
    no_runner,                  // a: the folder of grade
    socket_too_long,            // a: the socket's path
    cannot_make_socket,         // a: the socket's path, b: why
    cannot_start,               // a: the command, b: why
    sandbox_not_started,        // a: why
    past_room,                  // a: the room of a student's programs in MiB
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
    // A student's own report, handed back (student_report.cpp).
    std::string (*student_title)(const std::string& name); // "Results for 李雷"
    // "Total: 87.5 of 150.0 points".
    std::string (*student_total)(const std::string& points, const std::string& most);
    const char* points_unit;  // after a program's points
    const char* student_note; // which failed cases are shown in full
    const char* semicolon;    // between the parts of a sentence
    // "--points needs a number from 1 to 1000: 0".
    std::string (*needs_number)(const std::string& option, const std::string& low,
                                const std::string& high, const std::string& given);
    const testing_support::report_words* report; // the words of a failed case's report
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
