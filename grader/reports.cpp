/*
 * Renders one grading as four strings: a terminal table, a CSV file, an HTML page and a JUnit XML
 * file. Nothing is written or changed here; each renderer walks students, then their programs, and
 * takes points from score and total_score or verdicts from program_judgement under the same
 * scoring, so the formats agree. Columns are matched by position: a student's programs must stand
 * in the same order and number as g.programs. The small functions at the top build cells, anchors
 * and notes that the renderers share.
 */
#include "reports.hpp"

#include "language.hpp"

#include <algorithm>

namespace grader {

namespace {

// Pads on the right by screen columns, not bytes, so that names in wide or multibyte characters
// line up. A text already too wide is returned whole; the comparison keeps the unsigned
// subtraction from wrapping.
std::string padded(const std::string& text, std::size_t width)
{
    const std::size_t used = columns(text);
    return text + std::string(width > used ? width - used : 0, ' ');
}

// "AC 10.0": the verdict and the points.
std::string short_cell(const program_result& r, const scoring& sc)
{
    return std::string(code(program_judgement(r, sc))) + " " + points_text(score(r, sc));
}

// "AC 10.0 (32/32)", or "CE 0.0" for a program with no case run.
std::string cell(const program_result& r, const scoring& sc)
{
    return short_cell(r, sc) + (r.state == verdict::graded ? " (" + counts(r, sc) + ")" : "");
}

bool all_passed(const program_result& r, const scoring& sc)
{
    // Without total(r) > 0, a graded program with no cases would compare 0 with 0 and count as
    // fully passed.
    return r.state == verdict::graded && total(r) > 0 && passed(r, sc) == total(r);
}

// Keeps the students' order, one entry for each, so that an index into the result is also an index
// into g.students. junit relies on this for its suite names.
std::vector<std::string> folders(const grading& g)
{
    std::vector<std::string> names;
    for (const student_result& s : g.students) {
        names.push_back(s.folder);
    }
    return names;
}

// Made from the position, not the name, so equal names or odd characters cannot spoil a link:
// index 0 gives "s1". The HTML table and the sections below it must pass the same index.
std::string student_anchor(std::size_t index)
{
    std::string anchor = "s";
    anchor += std::to_string(index + 1);
    return anchor;
}

} // namespace

// The cases not passed, from the from-th on, by name.
std::string names_of(const std::vector<const case_result*>& failures, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < failures.size(); ++i) {
        // The separator depends on from, not on 0: with five failures and from 3, the list starts
        // at the fourth without a leading comma. A from at or past the end gives an empty text.
        text += (i == from ? "" : ", ") + failures[i]->name + " " + code(failures[i]->verdict);
    }
    return text;
}

// The pointers lead into r.cases, so they hold only while r lives and its cases are not changed.
// The test is the opposite of the one in passed, and junit repeats it too; a new verdict that
// passes must be added in all three places, or lists and counts disagree.
std::vector<const case_result*> not_passed(const program_result& r, const scoring& sc)
{
    std::vector<const case_result*> failures;
    for (const case_result& c : r.cases) {
        if (c.verdict != judgement::accepted &&
            !(sc.accept_pe && c.verdict == judgement::presentation_error)) {
            failures.push_back(&c);
        }
    }
    return failures;
}

// "WA Wrong Answer", "RE Runtime Error: SIGSEGV segmentation fault".
std::string case_heading(const case_result& c)
{
    return std::string(code(c.verdict)) + " " + words(c.verdict) +
           (c.verdict == judgement::runtime_error ? ": " + cause(c) : "");
}

const char* colour_class(const program_result& r, const scoring& sc)
{
    // The order matters: "full" is tested before "part", which it would also satisfy. Of 32 cases,
    // 32 passed give "full", 5 give "part" and 0 give "none", where a compile error ends up as
    // well. Accepted presentation errors count as passed here.
    return all_passed(r, sc)                                 ? "full"
           : r.state == verdict::not_handed_in               ? "missing"
           : r.state == verdict::graded && passed(r, sc) > 0 ? "part"
                                                             : "none";
}

std::vector<std::string> lookalike_notes(const grading& g)
{
    // Calls the overload that takes a list of names, not this function again. It gets the folder
    // names as bytes, not the UTF-8 names.
    return lookalike_notes(folders(g));
}

std::vector<std::string> misnamed_notes(const program_result& r)
{
    std::vector<std::string> notes;
    for (const misnamed_file& m : r.misnamed) {
        // The name found is raw bytes from the student's folder, so it is made UTF-8 first and
        // printable after that, before it goes into the message.
        notes.push_back(say(note::misnamed, printable(as_utf8(m.found)), m.wanted));
    }
    return notes;
}

// Works in two passes, because a column's width depends on every student's cell: first the widths
// and the choice of headings, then the text. Names are left-aligned, the program columns
// right-aligned.
std::string terminal_table(const grading& g)
{
    const scoring& sc = g.scoring;
    const texts& t = text();
    // The programs' names as headings if they fit, otherwise their numbers
    // with a key below.
    std::size_t name_width = columns(t.student);
    // The heading gives the least width; names are measured in the printable form in which they
    // are shown later.
    for (const student_result& s : g.students) {
        name_width = std::max(name_width, columns(printable(s.name)));
    }
    std::vector<std::size_t> width;
    for (std::size_t i = 0; i < g.programs.size(); ++i) {
        std::size_t w = 0;
        for (const student_result& s : g.students) {
            // Bytes count as columns here, which holds while the verdict codes are ASCII; the
            // points are digits and a dot. With no students the width stays 0 and the heading
            // alone decides it.
            w = std::max(w, short_cell(s.programs[i], sc).size());
        }
        width.push_back(w);
    }
    // The width the table would take with full names, two spaces of gap for each column. With a
    // name column of 10 and fifteen programs of 12 letters this is 12 + 15 * 14 = 222, over 100,
    // so numbers are used.
    std::size_t wide = name_width + 2;
    for (std::size_t i = 0; i < g.programs.size(); ++i) {
        wide += std::max(width[i], g.programs[i].size()) + 2;
    }
    const bool by_name = wide <= 100;
    std::vector<std::string> headings;
    for (std::size_t i = 0; i < g.programs.size(); ++i) {
        headings.push_back(by_name ? g.programs[i] : std::to_string(i + 1));
        // Widens the column to its heading. The padding below subtracts the heading's size from
        // this width, and without this step the unsigned result could wrap to a huge length.
        width[i] = std::max(width[i], headings[i].size());
    }
    std::string text = padded(t.student, name_width);
    for (std::size_t i = 0; i < headings.size(); ++i) {
        text += "  " + std::string(width[i] - headings[i].size(), ' ') + headings[i];
    }
    text += "  " + std::string(t.total) + "\n";
    for (const student_result& s : g.students) {
        text += padded(printable(s.name), name_width);
        for (std::size_t i = 0; i < s.programs.size(); ++i) {
            const std::string c = short_cell(s.programs[i], sc);
            text += "  " + std::string(width[i] - c.size(), ' ') + c;
        }
        text += "  " + points_text(total_score(s, sc)) + "\n";
    }
    if (g.students.empty()) {
        text += std::string(t.no_student) + "\n";
    }
    if (!by_name) {
        text += "\n";
        for (std::size_t i = 0; i < g.programs.size(); ++i) {
            // The key to the numbers, five programs to a line.
            text += std::to_string(i + 1) + " " + g.programs[i] + (i % 5 == 4 ? "\n" : "   ");
        }
        // Ends a last line that is not full. Fifteen programs already ended theirs at i = 14,
        // since 14 % 5 is 4; seven need this.
        if (g.programs.size() % 5 != 0) {
            text += "\n";
        }
    }
    text += std::string(t.key) + "\n";
    for (const student_result& s : g.students) {
        for (const program_result& r : s.programs) {
            // These notes are too long for a cell, so they follow the table, led by student and
            // program.
            for (const std::string& note : misnamed_notes(r)) {
                text += printable(s.name) + "/" + r.program + t.colon + note + "\n";
            }
        }
    }
    return text;
}

std::string csv(const grading& g)
{
    // One column of points per program, then the total: what a gradebook
    // takes. The verdicts and the cases passed are in the reports.
    const texts& t = text();
    std::string out = "\xEF\xBB\xBF"; // the byte order mark: Excel then reads UTF-8
    out += csv_field(t.student);
    for (const std::string& p : g.programs) {
        // Program names go in unquoted, so they must hold no comma, quote or line break. The
        // headings from the texts and the students' names go through csv_field instead.
        out += "," + p;
    }
    out += "," + csv_field(t.total) + "\r\n";
    for (const student_result& s : g.students) {
        out += csv_field(s.name);
        for (const program_result& r : s.programs) {
            // Points need no quoting: points_text gives digits and a dot whatever the language.
            out += ',';
            out += points_text(score(r, g.scoring));
        }
        out += ',';
        out += points_text(total_score(s, g.scoring));
        out += "\r\n";
    }
    return out;
}

// Builds the page in one string: the run's settings and warnings, a table with one row for each
// student, then a section for each student that the row links to.
std::string html(const grading& g)
{
    const scoring& sc = g.scoring;
    const texts& tx = text();
    // html_lang and title are put in as they stand, unlike the texts further down, so a
    // translation of them must hold no markup characters.
    std::string t = std::string(R"(<!DOCTYPE html>
<html lang=")") + tx.html_lang +
                    R"(">
<head>
<meta charset="utf-8">
<title>)" + tx.title +
                    R"(</title>
<style>
body { font-family: sans-serif; margin: 1.5em; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.5em; text-align: right; }
th.name, td.name { text-align: left; }
td.full { background: #c8f0c8; }
td.part { background: #fff2b3; }
td.none { background: #f6c6c6; }
td.missing { background: #e6e6e6; color: #666; }
pre { background: #f5f5f5; padding: 0.5em; overflow-x: auto; }
.warning { color: #a00; font-weight: bold; }
</style>
</head>
<body>
<h1>)" + tx.title + R"(</h1>
)";
    t += "<p>" + escaped_xml(tx.submissions) + tx.colon + escaped_xml(g.submissions) + "</p>\n";
    // When the submissions ran unconfined, the same line is shown in the warning style.
    t += std::string("<p") + (g.confined ? "" : " class=\"warning\"") + ">" +
         escaped_xml(g.sandbox) + "</p>\n";
    t += "<p>" + escaped_xml(tx.limits_label) + tx.colon + escaped_xml(g.limits) + "</p>\n";
    for (const std::string& note : lookalike_notes(g)) {
        t += "<p class=\"warning\">" + escaped_xml(note) + "</p>\n";
    }
    t += "<p>" + escaped_xml(tx.key) + "</p>\n";
    t += "<table>\n<tr><th class=\"name\">" + escaped_xml(tx.student) + "</th>";
    for (const std::string& p : g.programs) {
        t += "<th>" + escaped_xml(p) + "</th>";
    }
    t += "<th>" + escaped_xml(tx.total) + "</th></tr>\n";
    for (std::size_t i = 0; i < g.students.size(); ++i) {
        const student_result& s = g.students[i];
        // The same i is used for the heading's id in the loop below, which is what makes the link
        // land.
        t += "<tr><td class=\"name\"><a href=\"#" + student_anchor(i) + "\">" +
             escaped_xml(s.name) + "</a></td>";
        for (const program_result& r : s.programs) {
            t += std::string("<td class=\"") + colour_class(r, sc) + "\">" +
                 escaped_xml(cell(r, sc)) + "</td>";
        }
        t += "<td>" + points_text(total_score(s, sc)) + "</td></tr>\n";
    }
    t += "</table>\n";
    for (std::size_t i = 0; i < g.students.size(); ++i) {
        const student_result& s = g.students[i];
        t += "<h2 id=\"" + student_anchor(i) + "\">" + escaped_xml(s.name) + "</h2>\n<ul>\n";
        std::string missing;
        for (const program_result& r : s.programs) {
            // Programs simply not handed in are gathered into one line at the end of the section.
            // One with a misnamed file keeps its own entry, because its notes would be lost in
            // that line.
            if (r.state == verdict::not_handed_in && r.misnamed.empty()) {
                missing += (missing.empty() ? "" : ", ") + r.program;
                continue;
            }
            const judgement j = program_judgement(r, sc);
            t += "<li><b>" + escaped_xml(r.program) + "</b>" + tx.colon + code(j) + " " +
                 escaped_xml(words(j)) + tx.comma + points_text(score(r, sc));
            if (r.state == verdict::graded) {
                t += tx.comma + escaped_xml(tx.passed) + " " + counts(r, sc);
            }
            // The file name, and inside the same brackets how it was compiled, if that is known.
            if (!r.handed_in.empty()) {
                t += std::string(tx.open) + escaped_xml(r.handed_in) +
                     (r.compiled.empty() ? ""
                                         : tx.comma + std::string(tx.compiled_with) + " " +
                                               escaped_xml(r.compiled)) +
                     tx.close;
            }
            // The compiler's output or the reason grading failed; pre keeps its line breaks.
            if (!r.message.empty()) {
                t += "\n<pre>" + escaped_xml(r.message) + "</pre>";
            }
            for (const std::string& note : misnamed_notes(r)) {
                t += "\n<p>" + escaped_xml(note) + "</p>";
            }
            const std::vector<const case_result*> failures = not_passed(r, sc);
            // With five failures, the first three are shown with their reports. The block below
            // then gives the count 2 and the names from index 3 on, so both must use
            // cases_in_full.
            for (std::size_t k = 0; k < failures.size() && k < cases_in_full; ++k) {
                t += "\n<p>" + escaped_xml(case_heading(*failures[k])) + "</p><pre>" +
                     escaped_xml(failures[k]->report) + "</pre>";
            }
            if (failures.size() > cases_in_full) {
                t += "\n<p>" + escaped_xml(tx.also_failed) + " (" +
                     std::to_string(failures.size() - cases_in_full) + ")" + tx.colon +
                     escaped_xml(names_of(failures, cases_in_full)) + "</p>";
            }
            t += "</li>\n";
        }
        if (!missing.empty()) {
            t += "<li>" + escaped_xml(tx.not_handed_in_list) + tx.colon + escaped_xml(missing) +
                 "</li>\n";
        }
        t += "</ul>\n";
    }
    t += "</body>\n</html>\n";
    return t;
}

// Makes one testsuite for each pair of student and program. A program that was not judged still
// gets a single testcase, so it shows up in the CI server instead of vanishing.
std::string junit(const grading& g)
{
    const scoring& sc = g.scoring;
    int tests = 0;
    int failures = 0;
    std::string suites;
    // Suites are told apart by name, so folders that would read the same must be made distinct.
    // The result is indexed like g.students.
    const std::vector<std::string> names = unique_names(folders(g));
    for (std::size_t i = 0; i < g.students.size(); ++i) {
        for (const program_result& r : g.students[i].programs) {
            const std::string suite = names[i] + "/" + r.program;
            std::string cases;
            int suite_tests = 0;
            int suite_failures = 0;
            int suite_skipped = 0;
            // Adds one testcase and updates this suite's counters. The arguments choose the
            // outcome: skipped wins, otherwise a message means failure and an empty message means
            // passed, in which case the failure text is ignored.
            auto add = [&](const std::string& name, const std::string& message,
                           const std::string& failure, bool skipped) {
                ++suite_tests;
                cases += "    <testcase name=\"" + escaped_xml(name) + "\" classname=\"" +
                         escaped_xml(suite) + "\"";
                if (skipped) {
                    ++suite_skipped;
                    cases += ">\n      <skipped message=\"" + escaped_xml(message) + "\"" +
                             (failure.empty() ? "/>" : ">" + escaped_xml(failure) + "</skipped>") +
                             "\n    </testcase>\n";
                } else if (!message.empty()) {
                    ++suite_failures;
                    cases += ">\n      <failure message=\"" + escaped_xml(message) + "\">" +
                             escaped_xml(failure) + "</failure>\n    </testcase>\n";
                } else {
                    cases += "/>\n";
                }
            };
            const judgement j = program_judgement(r, sc);
            const std::string program_message = std::string(code(j)) + " " + words(j);
            // There is no default, so a compiler that checks enum switches can point here when a
            // verdict is added.
            switch (r.state) {
            case verdict::not_handed_in: {
                std::string notes;
                for (const std::string& note : misnamed_notes(r)) {
                    notes += (notes.empty() ? "" : "\n") + note;
                }
                // Skipped, not failed: a missing program raises the tests and skipped counts but
                // leaves failures alone. Misnamed files are listed in the element's text.
                add("handed_in", program_message, notes, true);
                break;
            }
            case verdict::not_executable:
                add("handed_in", program_message, r.message, false);
                break;
            case verdict::compile_error:
            case verdict::not_graded:
                // A sandbox that did not start is reported under the same testcase name as a
                // compiler error; the message tells them apart.
                add("compile", program_message, r.message, false);
                break;
            case verdict::graded:
                for (const case_result& c : r.cases) {
                    const bool ok = c.verdict == judgement::accepted ||
                                    (sc.accept_pe && c.verdict == judgement::presentation_error);
                    // The empty message marks a pass, so case_heading must never return an empty
                    // text for a failed case.
                    add(c.name, ok ? "" : case_heading(c), c.report, false);
                }
                break;
            }
            tests += suite_tests;
            failures += suite_failures;
            suites += "  <testsuite name=\"" + escaped_xml(suite) + "\" tests=\"" +
                      std::to_string(suite_tests) + "\" failures=\"" +
                      std::to_string(suite_failures) + "\" skipped=\"" +
                      std::to_string(suite_skipped) + "\">\n" + cases + "  </testsuite>\n";
        }
    }
    // The root element carries the totals, which are known only after the loops; that is why the
    // suites are collected first.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"grade\" tests=\"" +
           std::to_string(tests) + "\" failures=\"" + std::to_string(failures) + "\">\n" + suites +
           "</testsuites>\n";
}

} // namespace grader
