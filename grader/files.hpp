// The files grade reads and writes of its own: a student's, only if plain.
#pragma once

#include <string>
#include <sys/types.h>

namespace grader {

// The bytes of a regular file that is not a link; false for anything else.
bool read_plain_file(const std::string& path, std::string& bytes);

// The same for the file name in the folder open at dir.
bool read_plain_file(int dir, const std::string& name, std::string& bytes);

// Writes the file with the mode; throws std::runtime_error if it cannot.
void write_file(const std::string& path, const std::string& bytes, mode_t mode);

// Writes dir/name for the teacher; throws std::runtime_error if it cannot.
void write_report(const std::string& dir, const std::string& name, const std::string& text);

} // namespace grader
