// What grade (through the process runner) and grade_runner, the first
// process of a sandbox, say to each other on the runner's Unix socket. One
// connection holds one request and its answer.
//
// A run: a byte whose bit k says that stream k comes along (stdout and
// stderr always do), the run's CPU time in whole seconds as 4 bytes in the
// machine's order, then the program's path and a '\0'; the streams go as
// SCM_RIGHTS. The answer is the run's wait status (an int), sent when the
// run has ended; closing the connection before then stops the run.
//
// The byte `ready` alone asks whether the runner is ready, `end` asks it to
// end with its sandbox; either is answered with the status 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace runner_protocol {

constexpr unsigned char ready = 0x80;
constexpr unsigned char end = 0x81;
constexpr std::size_t path_max = 4096; // bytes of a program's path, its '\0' left out

inline std::string run_request(unsigned streams, std::uint32_t cpu_seconds, const std::string& path)
{
    std::string data(1, static_cast<char>(streams));
    char seconds[sizeof cpu_seconds];
    std::memcpy(seconds, &cpu_seconds, sizeof seconds);
    data.append(seconds, sizeof seconds);
    data += path;
    data += '\0';
    return data;
}

// The size of a request's header, before the path.
constexpr std::size_t header_size = 1 + sizeof(std::uint32_t);

} // namespace runner_protocol
