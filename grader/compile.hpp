// Compiling a student's source, in a sandbox.
#pragma once

#include "results.hpp"
#include "sandbox.hpp"
#include "submissions.hpp"

namespace grader {

// Compiles the source in a sandbox that sees it, read-only, and the
// student's folder of programs; nothing else of the student's or of
// anyone's.
bool compile(const sandbox& box, const task& t, program_result& r);

} // namespace grader
