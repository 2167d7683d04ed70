#include "reports.hpp"

#include <algorithm>

namespace grader {

namespace {

std::string padded(const std::string& text, std::size_t width)
{
    const std::size_t used = columns(text);
    return text + std::string(width > used ? width - used : 0, ' ');
}

std::string short_cell(const program_result& r)
{
    switch (r.state) {
    case verdict::not_handed_in:
        return "-";
    case verdict::not_executable:
        return "NX";
    case verdict::compile_error:
        return "CE";
    case verdict::not_graded:
        return "??";
    case verdict::graded:
        break;
    }
    return cell(r);
}

bool all_passed(const program_result& r)
{
    return r.state == verdict::graded && r.failures.empty() && r.total > 0;
}

std::vector<std::string> folders(const grading& g)
{
    std::vector<std::string> names;
    for (const student_result& s : g.students) {
        names.push_back(s.folder);
    }
    return names;
}

std::string student_anchor(std::size_t index)
{
    std::string anchor = "s";
    anchor += std::to_string(index + 1);
    return anchor;
}

std::string names_of(const std::vector<failed_case>& failures, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < failures.size(); ++i) {
        text += (i == from ? "" : ", ") + failures[i].name;
    }
    return text;
}

} // namespace

std::vector<std::string> lookalike_notes(const grading& g)
{
    return lookalike_notes(folders(g));
}

std::string terminal_table(const grading& g)
{
    // The programs' names as headings if they fit, otherwise their numbers
    // with a key below.
    std::size_t name_width = columns("student");
    for (const student_result& s : g.students) {
        name_width = std::max(name_width, columns(printable(s.name)));
    }
    std::size_t wide = name_width + 2;
    for (const std::string& p : g.programs) {
        wide += p.size() + 2;
    }
    const bool by_name = wide <= 100;
    std::vector<std::string> headings;
    for (std::size_t i = 0; i < g.programs.size(); ++i) {
        headings.push_back(by_name ? g.programs[i] : std::to_string(i + 1));
    }
    std::vector<std::size_t> width;
    for (std::size_t i = 0; i < g.programs.size(); ++i) {
        std::size_t w = headings[i].size();
        for (const student_result& s : g.students) {
            w = std::max(w, short_cell(s.programs[i]).size());
        }
        width.push_back(w);
    }
    std::string text = padded("student", name_width);
    for (std::size_t i = 0; i < headings.size(); ++i) {
        text += "  " + std::string(width[i] - headings[i].size(), ' ') + headings[i];
    }
    text += "  all passed\n";
    for (const student_result& s : g.students) {
        text += padded(printable(s.name), name_width);
        int full = 0;
        for (std::size_t i = 0; i < s.programs.size(); ++i) {
            const std::string c = short_cell(s.programs[i]);
            text += "  " + std::string(width[i] - c.size(), ' ') + c;
            full += all_passed(s.programs[i]) ? 1 : 0;
        }
        text += "  " + std::to_string(full) + "/" + std::to_string(s.programs.size()) + "\n";
    }
    if (g.students.empty()) {
        text += "(no student folder)\n";
    }
    if (!by_name) {
        text += "\n";
        for (std::size_t i = 0; i < g.programs.size(); ++i) {
            text += std::to_string(i + 1) + " " + g.programs[i] + (i % 5 == 4 ? "\n" : "   ");
        }
        if (g.programs.size() % 5 != 0) {
            text += "\n";
        }
    }
    text += "P/T: cases passed of total; CE: compile error; NX: not executable; -: not handed in";
    text += "; ??: not graded\n";
    return text;
}

std::string csv(const grading& g)
{
    std::string text = "\xEF\xBB\xBFstudent"; // the byte order mark: Excel then reads UTF-8
    for (const std::string& p : g.programs) {
        text += "," + p;
    }
    text += "\r\n";
    for (const student_result& s : g.students) {
        text += csv_field(s.name);
        for (const program_result& r : s.programs) {
            text += ',';
            text += csv_field(cell(r));
        }
        text += "\r\n";
    }
    return text;
}

std::string html(const grading& g)
{
    std::string t = R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>Grades</title>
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
<h1>Grades</h1>
)";
    t += "<p>Submissions: " + escaped_xml(g.submissions) + "</p>\n";
    const bool confined = g.sandbox.find("unconfined") == std::string::npos;
    t += std::string("<p") + (confined ? "" : " class=\"warning\"") + ">" + escaped_xml(g.sandbox) +
         "</p>\n";
    t += "<p>Limits: " + escaped_xml(g.limits) + "</p>\n";
    for (const std::string& note : lookalike_notes(g)) {
        t += "<p class=\"warning\">" + escaped_xml(note) + "</p>\n";
    }
    t += "<table>\n<tr><th class=\"name\">student</th>";
    for (const std::string& p : g.programs) {
        t += "<th>" + escaped_xml(p) + "</th>";
    }
    t += "</tr>\n";
    for (std::size_t i = 0; i < g.students.size(); ++i) {
        const student_result& s = g.students[i];
        t += "<tr><td class=\"name\"><a href=\"#" + student_anchor(i) + "\">" +
             escaped_xml(s.name) + "</a></td>";
        for (const program_result& r : s.programs) {
            const char* kind = all_passed(r)                                ? "full"
                               : r.state == verdict::not_handed_in          ? "missing"
                               : r.state == verdict::graded && r.passed > 0 ? "part"
                                                                            : "none";
            t += std::string("<td class=\"") + kind + "\">" + escaped_xml(cell(r)) + "</td>";
        }
        t += "</tr>\n";
    }
    t += "</table>\n";
    for (std::size_t i = 0; i < g.students.size(); ++i) {
        const student_result& s = g.students[i];
        t += "<h2 id=\"" + student_anchor(i) + "\">" + escaped_xml(s.name) + "</h2>\n<ul>\n";
        std::string missing;
        for (const program_result& r : s.programs) {
            if (r.state == verdict::not_handed_in) {
                missing += (missing.empty() ? "" : ", ") + r.program;
                continue;
            }
            t += "<li><b>" + escaped_xml(r.program) + "</b>: " + escaped_xml(cell(r));
            if (!r.handed_in.empty()) {
                t += " (" + escaped_xml(r.handed_in) +
                     (r.compiled.empty() ? "" : ", compiled with " + escaped_xml(r.compiled)) + ")";
            }
            if (!r.message.empty()) {
                t += "\n<pre>" + escaped_xml(r.message) + "</pre>";
            }
            for (std::size_t k = 0; k < r.failures.size() && k < cases_in_full; ++k) {
                t += "\n<pre>" + escaped_xml(r.failures[k].report) + "</pre>";
            }
            if (r.failures.size() > cases_in_full) {
                t += "\n<p>Also failed (" + std::to_string(r.failures.size() - cases_in_full) +
                     "): " + escaped_xml(names_of(r.failures, cases_in_full)) + "</p>";
            }
            t += "</li>\n";
        }
        if (!missing.empty()) {
            t += "<li>Not handed in: " + escaped_xml(missing) + "</li>\n";
        }
        t += "</ul>\n";
    }
    t += "</body>\n</html>\n";
    return t;
}

std::string junit(const grading& g)
{
    int tests = 0;
    int failures = 0;
    std::string suites;
    const std::vector<std::string> names = unique_names(folders(g));
    for (std::size_t i = 0; i < g.students.size(); ++i) {
        for (const program_result& r : g.students[i].programs) {
            const std::string suite = names[i] + "/" + r.program;
            std::string cases;
            int suite_tests = 0;
            int suite_failures = 0;
            int suite_skipped = 0;
            auto add = [&](const std::string& name, const std::string& failure, bool skipped) {
                ++suite_tests;
                cases += "    <testcase name=\"" + escaped_xml(name) + "\" classname=\"" +
                         escaped_xml(suite) + "\"";
                if (skipped) {
                    ++suite_skipped;
                    cases += ">\n      <skipped message=\"" + escaped_xml(failure) +
                             "\"/>\n    </testcase>\n";
                } else if (!failure.empty()) {
                    ++suite_failures;
                    cases += ">\n      <failure message=\"" + escaped_xml(cell(r)) + "\">" +
                             escaped_xml(failure) + "</failure>\n    </testcase>\n";
                } else {
                    cases += "/>\n";
                }
            };
            switch (r.state) {
            case verdict::not_handed_in:
                add("handed_in", "not handed in", true);
                break;
            case verdict::not_executable:
                add("handed_in", r.handed_in + " is not executable", false);
                break;
            case verdict::compile_error:
            case verdict::not_graded:
                add("compile", r.message.empty() ? cell(r) : r.message, false);
                break;
            case verdict::graded:
                for (const std::string& name : r.cases) {
                    const auto failed =
                        std::find_if(r.failures.begin(), r.failures.end(),
                                     [&](const failed_case& f) { return f.name == name; });
                    add(name, failed == r.failures.end() ? "" : failed->report, false);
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
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"grade\" tests=\"" +
           std::to_string(tests) + "\" failures=\"" + std::to_string(failures) + "\">\n" + suites +
           "</testsuites>\n";
}

} // namespace grader
