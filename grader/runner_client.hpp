// The sandbox that all the runs of one program happen in: grade_runner as
// its first process, which grade asks for each run (support/runner_protocol.hpp).
#pragma once

#include "sandbox.hpp"

#include <string>
#include <sys/types.h>

namespace grader {

// Starts the sandbox, seeing bin read-only, with the runner (grade_runner,
// copied where the sandbox's user reads it) listening at socket_path.
// Returns its process, or -1 with why in error.
pid_t start_runner(const sandbox& box, const std::string& runner, const std::string& bin,
                   const std::string& socket_path, std::string& error);

// Asks the runner to end, with it the sandbox and all in it; kills the
// sandbox if that does not happen soon.
void stop_runner(pid_t pid, const std::string& socket_path);

} // namespace grader
