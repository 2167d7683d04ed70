#include "results.hpp"

#include "support/gbk.hpp"

namespace grader {

std::string as_utf8(const std::string& bytes)
{
    if (testing_support::is_utf8(bytes)) {
        return bytes;
    }
    // GBK; ASCII kept as it is, other bytes that start no character escaped.
    std::string text;
    for (const testing_support::glyph& g : testing_support::decode_gbk(bytes)) {
        const auto c = static_cast<unsigned char>(bytes[g.offset]);
        const bool plain = g.size == 1 && (c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7f));
        text += plain ? std::string(1, bytes[g.offset]) : g.shown;
    }
    return text;
}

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
    if (r.state != verdict::graded || r.cases.empty()) {
        return 0;
    }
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
    const long tenths = static_cast<long>(points * 10 + 0.5);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string counts(const program_result& r, const scoring& s)
{
    return std::to_string(passed(r, s)) + "/" + std::to_string(total(r));
}

} // namespace grader
