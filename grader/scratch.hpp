// grade's scratch folder, and what happens to it when grade is interrupted.
#pragma once

#include <atomic>
#include <string>

namespace grader {

// Set once a signal has interrupted grade: grading stops.
extern std::atomic<bool> interrupted;

// The folder of this executable, where grade_runner is.
std::string tools_folder(const char* argv0);

// Makes the scratch folder, in TMPDIR; for_sandbox, the sandbox's user can
// pass through it. Throws std::runtime_error if it cannot.
std::string make_scratch(bool for_sandbox);

// Interrupted (Ctrl-C, or ended by SIGTERM or SIGHUP), grade stops what it
// started, removes its scratch folder, then ends by the signal as it would
// have.
void clean_up_when_interrupted(const std::string& scratch);

} // namespace grader
