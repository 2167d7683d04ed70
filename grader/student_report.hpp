// The report handed back to each student: their own results only, in one
// HTML file to read on a phone.
#pragma once

#include "reports.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace grader {

// The report of the student g.students[student].
std::string student_html(const grading& g, std::size_t student);

// Each student's report and the name of its file, "李雷.html" (file_names).
std::vector<std::pair<std::string, std::string>> student_reports(const grading& g);

} // namespace grader
