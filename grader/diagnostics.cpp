#include "diagnostics.hpp"

#include <cstdio>

namespace grader {

void diagnose(const std::string& text)
{
    const std::string line = "grade: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr); // one write: stderr has no buffer
}

} // namespace grader
