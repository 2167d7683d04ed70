/*
 * Builds one HTML page per student, as strings in memory, from results that are already complete.
 * student_reports names the files and calls student_html for each student; that function writes
 * the frame, the styles and the total, and has program_part add a list item per program. Names,
 * messages and case reports go through escaped_xml, so that a '<' in them cannot be read as
 * markup.
 */
#include "student_report.hpp"

#include "language.hpp"

namespace grader {

namespace {

std::string program_part(const program_result& r, const scoring& sc)
{
    const texts& tx = text();
    const judgement j = program_judgement(r, sc);
    // The class from colour_class picks the background among the style rules in student_html, so
    // the two have to be changed together.
    std::string t = "<li><h2>" + escaped_xml(r.program) + "</h2>\n<p><span class=\"" +
                    colour_class(r, sc) + "\">" + code(j) + " " + escaped_xml(words(j)) +
                    "</span> · " + points_text(score(r, sc)) + " " + escaped_xml(tx.points_unit);
    // A program that did not get as far as being graded, such as one with a compile error, shows
    // no count of passed cases.
    if (r.state == verdict::graded) {
        t += " · " + escaped_xml(tx.passed) + " " + counts(r, sc);
    }
    t += "</p>\n";
    for (const std::string& note : misnamed_notes(r)) {
        t += "<p>" + escaped_xml(note) + "</p>\n";
    }
    // Why grading failed is the teacher's concern, and may name their files.
    if (!r.message.empty() && r.state != verdict::not_graded) {
        t += "<pre>" + escaped_xml(r.message) + "</pre>\n";
    }
    // Gathered first, because the sentence about them gives their number before their names.
    std::vector<const case_result*> others;
    for (const case_result* c : not_passed(r, sc)) {
        // Only an example case shows its report. Of any other failed case the student learns the
        // name, not the details.
        if (c->level == testing_support::level::example) {
            t += "<p>" + escaped_xml(case_heading(*c)) + "</p>\n<pre>" + escaped_xml(c->report) +
                 "</pre>\n";
        } else {
            others.push_back(c);
        }
    }
    if (!others.empty()) {
        t += "<p>" + escaped_xml(tx.also_failed) + tx.open + std::to_string(others.size()) +
             tx.close + tx.colon + escaped_xml(names_of(others, 0)) + "</p>\n";
    }
    return t + "</li>\n";
}

} // namespace

// The index is not checked: student must be less than g.students.size().
std::string student_html(const grading& g, std::size_t student)
{
    const scoring& sc = g.scoring;
    const texts& tx = text();
    const student_result& s = g.students[student];
    // escaped_xml alone would keep a tab or line end; printable turns those into '?', so the name
    // stays on one line. A name that is already printable comes through unchanged.
    const std::string name = printable(s.name);
    // A pre too wide for a phone scrolls on its own, so that the caret
    // stays under the byte it points at.
    std::string t = std::string(R"(<!DOCTYPE html>
<html lang=")") + tx.html_lang +
                    R"(">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)" + escaped_xml(tx.student_title(name)) +
                    R"(</title>
<style>
body { font-family: sans-serif; margin: 0.8em; max-width: 48em; line-height: 1.4; }
h1 { font-size: 1.4em; }
h2 { font-size: 1.1em; margin: 0; overflow-wrap: anywhere; }
ul { list-style: none; padding: 0; }
li { border-top: 1px solid #bbb; padding: 0.6em 0; }
p { margin: 0.3em 0; overflow-wrap: anywhere; }
span { padding: 0 0.3em; }
.full { background: #c8f0c8; }
.part { background: #fff2b3; }
.none { background: #f6c6c6; }
.missing { background: #e6e6e6; color: #555; }
pre { background: #f5f5f5; padding: 0.5em; overflow-x: auto; font-size: 0.85em; }
</style>
</head>
<body>
<h1>)" + escaped_xml(name) +
                    "</h1>\n";
    // The highest total counts the programs of the whole grading: at 10 points each, 3 programs
    // give 30, whatever the student handed in.
    const double most = sc.points * static_cast<double>(g.programs.size());
    t += "<p><b>" +
         escaped_xml(tx.student_total(points_text(total_score(s, sc)), points_text(most))) +
         "</b></p>\n<p>" + escaped_xml(tx.student_note) + "</p>\n<ul>\n";
    for (const program_result& r : s.programs) {
        t += program_part(r, sc);
    }
    return t + "</ul>\n</body>\n</html>\n";
}

std::vector<std::pair<std::string, std::string>> student_reports(const grading& g)
{
    std::vector<std::string> folders;
    for (const student_result& s : g.students) {
        folders.push_back(s.folder);
    }
    // All folders are named in one call because file_names keeps the names apart: "Li" and "li"
    // become "Li" and "li (2)", which do not collide where case is ignored. It keeps the order, so
    // names[i] belongs to g.students[i].
    const std::vector<std::string> names = file_names(folders);
    std::vector<std::pair<std::string, std::string>> reports;
    for (std::size_t i = 0; i < g.students.size(); ++i) {
        reports.emplace_back(names[i] + ".html", student_html(g, i));
    }
    return reports;
}

} // namespace grader
