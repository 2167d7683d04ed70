// What grade says on standard error: each message one line, "grade: "
// first, written whole even when workers say something at once.
#pragma once

#include <string>

namespace grader {

void diagnose(const std::string& text);

} // namespace grader
