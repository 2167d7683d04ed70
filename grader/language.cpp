/*
 * Keeps the language in use as one pointer to a table of texts, through which the lookups here
 * read their strings or call the table's functions. use_language moves the pointer, so it has to
 * come before the first text is asked for; until then everything is in English. The codes of
 * verdicts and the units of durations are the same in both languages.
 */
#include "language.hpp"

#include "support/process.hpp"

#include <cstdlib>
#include <stdexcept>

namespace grader {

namespace {

// Nothing guards this pointer, so it must be set before other threads read it.
const texts* in_use = &english;

// Accepts "zh" as well as "zh_CN.UTF-8"; value must not be null.
bool is_chinese(const char* value)
{
    return std::string(value).starts_with("zh");
}

} // namespace

language language_of_locale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first one with a value decides alone: LC_ALL=C
        // gives English even when LANG is zh_CN.UTF-8.
        if (value != nullptr && *value != '\0') {
            return is_chinese(value) ? language::chinese : language::english;
        }
    }
    return language::english;
}

language language_named(const std::string& name)
{
    if (name == "zh") {
        return language::chinese;
    }
    if (name == "en") {
        return language::english;
    }
    // The match is exact, so "zh_CN" ends here too. The message is in the language in use at the
    // time of the call.
    throw std::invalid_argument(say(note::lang_needs, name));
}

void use_language(language l)
{
    in_use = l == language::chinese ? &chinese : &english;
}

const texts& text()
{
    return *in_use;
}

std::string duration_text(std::chrono::milliseconds t)
{
    const auto ms = t.count();
    // Whole seconds lose nothing by the shorter form: 60000 gives "60 s", and 0 gives "0 s".
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::string limits_text(const limits& l)
{
    return in_use->limits(l);
}

std::string started_text(std::size_t students, std::size_t programs, unsigned jobs)
{
    return in_use->started(students, programs, jobs);
}

std::string progress_text(std::size_t done, std::size_t all)
{
    return in_use->progress(done, all);
}

std::string say(note n, const std::string& a, const std::string& b)
{
    return in_use->say(n, a, b);
}

const char* code(judgement j)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // verdict added without a code.
    switch (j) {
    case judgement::accepted:
        return "AC";
    case judgement::presentation_error:
        return "PE";
    case judgement::partly_correct:
        return "PC";
    case judgement::wrong_answer:
        return "WA";
    case judgement::time_limit:
        return "TLE";
    case judgement::runtime_error:
        return "RE";
    case judgement::output_limit:
        return "OLE";
    case judgement::compile_error:
        return "CE";
    case judgement::not_executable:
        return "NX";
    case judgement::not_handed_in:
        return "-";
    case judgement::not_graded:
        break;
    }
    return "??";
}

std::string words(judgement j)
{
    // The verdict's value is the index, so each table must list its words in the order of the
    // enum: not_graded, the last, reads entry 10 of 11.
    return in_use->verdicts[static_cast<std::size_t>(j)];
}

std::string cause(const case_result& c)
{
    // Meaningful for a runtime error only, since judged_run leaves both signal and status at 0 for
    // the other verdicts.
    if (c.signal == 0) {
        return in_use->exit_status + std::to_string(c.status);
    }
    std::string text = testing_support::signal_name(c.signal);
    // A signal missing from the table, such as SIGTERM, is given by its name alone.
    for (const auto& [signal, meaning] : in_use->signals) {
        if (signal == c.signal) {
            text += std::string(" ") + meaning;
        }
    }
    return text;
}

} // namespace grader
