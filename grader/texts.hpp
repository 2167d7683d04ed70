// Every text grade shows a teacher, in English and in Simplified Chinese:
// the language is chosen once, before grading.
#pragma once

#include "judge.hpp"

#include <string>

namespace grader {

enum class language { english, chinese };

// Chinese when the locale says so (the first of LC_ALL, LC_MESSAGES and
// LANG that is set begins with "zh"), English otherwise.
language language_of_locale();

// "zh" or "en"; throws std::invalid_argument for any other text.
language language_named(const std::string& name);

void use_language(language l);

// The texts of the language in use.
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
};
const texts& text();

// "AC", "PE", "PC" (partly correct), "WA", "TLE", "RE", "OLE", "CE",
// "NX" (not executable), "-" (not handed in), "??" (not graded).
const char* code(judgement j);

// The verdict in words: "Accepted", "答案正确".
std::string words(judgement j);

// Why a case had a runtime error: "SIGSEGV (segmentation fault)", "exit
// status 3".
std::string cause(const case_result& c);

} // namespace grader
