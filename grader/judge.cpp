/*
 * Turns the runs of one program into verdicts. judge_program takes its cases from counted_cases,
 * launches their rows through the caller's run function, has judged_run rate each outcome, and
 * folds the rows of a group into one result. The time spent and the number of stopped runs carry
 * over from case to case, so the order of the cases bears on the limit that later runs get.
 */
#include "judge.hpp"

#include "language.hpp"

#include "support/gbk.hpp"
#include "support/report.hpp"

#include <algorithm>
#include <csignal>

namespace grader {

namespace {

using testing_support::io_case;
using testing_support::outcome;

// Both sides of a comparison go through this, so "1 2\n" and "12" count as the same text: it
// ignores where the blanks were, not just how many. Other control characters, such as a form feed,
// are kept.
std::string without_blanks(const std::string& bytes)
{
    // A byte of a blank, a tab or a line end is never part of a GBK character.
    std::string kept;
    for (const char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            kept += c;
        }
    }
    return kept;
}

// A presentation error is no failure here, so the later rows of its group still run and may turn
// up something worse.
bool failed(judgement v)
{
    return v != judgement::accepted && v != judgement::presentation_error;
}

} // namespace

std::vector<std::vector<io_case>> counted_cases(const std::string& program,
                                                testing_support::level most)
{
    std::vector<std::vector<io_case>> cases;
    for (const io_case& c : testing_support::cases_of(program)) {
        // Rows are dropped before they are grouped, so a group whose middle row is left out still
        // forms one case. The comparison relies on the levels being declared from the narrowest to
        // the widest.
        if (c.text_mode_only || c.level > most) {
            continue;
        }
        // Only neighbouring rows are joined: a group name that returns after another case starts a
        // new case. No inner vector is ever empty, which is what makes front() valid.
        if (!c.group.empty() && !cases.empty() && cases.back().front().group == c.group) {
            cases.back().push_back(c);
        } else {
            cases.push_back({c});
        }
    }
    return cases;
}

// The order of the tests matters: a run stopped by a limit may also carry a signal, and must be
// given its limit's verdict before the general test for signals.
case_result judged_run(const io_case& c, const outcome& got)
{
    case_result r;
    r.name = c.group.empty() ? c.name : c.group;
    r.level = c.level;
    // Stopped by the limits of CPU time and of file size, as by grade's.
    if (got.timed_out || got.signal == SIGXCPU) {
        r.verdict = judgement::time_limit;
    } else if (got.too_much_output || got.signal == SIGXFSZ) {
        r.verdict = judgement::output_limit;
    } else if (got.signal != 0) {
        r.verdict = judgement::runtime_error;
        // Set only in this branch, so a run ended by SIGXCPU or SIGXFSZ leaves signal at 0 in its
        // result.
        r.signal = got.signal;
    } else if (got.status != c.status && got.status != 0) {
        // With status 0 expected, an exit with 3 is a runtime error. With 1 expected, an exit with
        // 0 is not: it passes this test, fails both comparisons below and ends as a wrong answer.
        r.verdict = judgement::runtime_error;
        r.status = got.status;
    } else if (got.out == c.out && got.err == c.err && got.status == c.status) {
        r.verdict = judgement::accepted;
    } else if (got.status == c.status && without_blanks(got.out) == without_blanks(c.out) &&
               without_blanks(got.err) == without_blanks(c.err)) {
        r.verdict = judgement::presentation_error;
    } else {
        r.verdict = judgement::wrong_answer;
    }
    return r;
}

std::vector<case_result> judge_program(const std::string& program, const judging& how,
                                       const program_run& run)
{
    const std::vector<std::vector<io_case>> cases = counted_cases(program, how.most);
    // With the default limit of 1000 ms and 5 limits, the budget is 5000 ms.
    const auto budget = how.limit * how.budget_in_limits;
    std::chrono::milliseconds spent{0};
    int stopped = 0; // runs stopped at their limit
    std::vector<case_result> results;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        case_result verdict;
        for (const io_case& c : cases[k]) {
            testing_support::launch l{{}, c.input, c.in, c.stdout_to};
            l.limit = how.limit;
            if (stopped >= 2) {
                // Still many times what a right program needs, which is a
                // few milliseconds.
                constexpr std::chrono::milliseconds least{20};
                const auto left = std::max(budget - spent, std::chrono::milliseconds{0});
                // The divisor counts the current case, so it is at least 1. With 3000 ms left and
                // 10 cases to go, a run gets 300 ms. With nothing left, it still gets the 20 ms of
                // least.
                const auto share = left / static_cast<long>(cases.size() - k);
                l.limit = std::clamp(share, least, how.limit);
            }
            const auto started = std::chrono::steady_clock::now();
            const outcome got = run(l);
            // A run is charged its limit at most, so the time to start and stop it beyond that
            // does not eat into the budget.
            spent += std::min(l.limit, std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - started));
            // Counts timed_out alone: a run ended by SIGXCPU gets the same verdict but does not
            // bring the shorter limits nearer.
            stopped += got.timed_out ? 1 : 0;
            case_result r = judged_run(c, got);
            if (r.verdict != judgement::accepted) {
                const std::string title =
                    program + "." + (c.group.empty() ? c.name : c.group + ", " + c.name);
                const testing_support::report_words& words = *text().report;
                const testing_support::expected_run want{c.input, c.out, c.err, c.status,
                                                         testing_support::stream_setting(c, words)};
                r.report = testing_support::differences(title, l, want, got, words);
            }
            // The first row sets the result, and a later row replaces it only while it is
            // accepted. Rows rated AC, PE, AC thus give PE, with the report of the second row.
            if (verdict.name.empty() || verdict.verdict == judgement::accepted) {
                verdict = r;
            }
            // A failure also replaces an earlier presentation error, and the rest of the group is
            // not run.
            if (failed(r.verdict)) {
                verdict = r;
                break;
            }
        }
        results.push_back(verdict);
    }
    return results;
}

} // namespace grader
