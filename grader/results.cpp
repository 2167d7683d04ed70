/*
 * Turns case verdicts into counts, points and one verdict for each program. passed is the base:
 * score, counts and program_judgement all ask it, so whether a presentation error passes is
 * decided there from the scoring. Points stay unrounded until points_text shows them.
 */
#include "results.hpp"

#include "support/gbk.hpp"

namespace grader {

int passed(const program_result& r, const scoring& s)
{
    int n = 0;
    for (const case_result& c : r.cases) {
        n += c.verdict == judgement::accepted ||
                     (s.accept_pe && c.verdict == judgement::presentation_error)
                 ? 1
                 : 0;
    }
    return n;
}

int total(const program_result& r)
{
    return static_cast<int>(r.cases.size());
}

double score(const program_result& r, const scoring& s)
{
    // The test for no cases also keeps the division below from dividing by zero.
    if (r.state != verdict::graded || r.cases.empty()) {
        return 0;
    }
    // Multiplying first keeps this in floating point: 10 points with 31 of 32 give 9.6875, where
    // 31 / 32 in integers would be 0.
    return s.points * passed(r, s) / total(r);
}

double total_score(const student_result& st, const scoring& s)
{
    double sum = 0;
    for (const program_result& r : st.programs) {
        sum += score(r, s);
    }
    return sum;
}

judgement program_judgement(const program_result& r, const scoring& s)
{
    switch (r.state) {
    case verdict::not_handed_in:
        return judgement::not_handed_in;
    case verdict::not_executable:
        return judgement::not_executable;
    case verdict::compile_error:
        return judgement::compile_error;
    case verdict::not_graded:
        return judgement::not_graded;
    case verdict::graded:
        break;
    }
    // Counted strictly, so a program with presentation errors is shown as such even when the
    // scoring accepts them and gives full points.
    const int accepted = passed(r, {s.points, false});
    const int passing = passed(r, s);
    if (r.cases.empty()) {
        return judgement::not_graded;
    }
    if (accepted == total(r)) {
        return judgement::accepted;
    }
    if (passed(r, {s.points, true}) == total(r)) {
        return judgement::presentation_error;
    }
    if (passing > 0) {
        return judgement::partly_correct;
    }
    for (const case_result& c : r.cases) {
        if (c.verdict != judgement::accepted) {
            return c.verdict;
        }
    }
    return judgement::wrong_answer;
}

std::string points_text(double points)
{
    // Rounds to tenths, for points not below zero: 9.6875 becomes 97.375, cut to 97, shown as
    // "9.7".
    const long tenths = static_cast<long>(points * 10 + 0.5);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string counts(const program_result& r, const scoring& s)
{
    return std::to_string(passed(r, s)) + "/" + std::to_string(total(r));
}

} // namespace grader
