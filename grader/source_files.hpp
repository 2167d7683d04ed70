// The students' files as grade copies and reads them: a piece at a time,
// never a whole file in memory, and only plain files (open_plain_file).
#pragma once

#include <string>
#include <sys/types.h>

namespace grader {

// Copies the plain file from to a new file to with the given mode; false,
// and nothing written, when from is no plain file (or cannot be read).
// Throws when to cannot be written.
bool copy_plain_file(const std::string& from, const std::string& to, mode_t mode);

// Whether the file at path is UTF-8 throughout.
bool file_is_utf8(const std::string& path);

} // namespace grader
