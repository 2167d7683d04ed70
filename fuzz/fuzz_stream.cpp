/*
 * Measures the white space that strto* skips, and reports a broken rule with its input in hex
 * before aborting.
 */
#include "fuzz_stream.hpp"

#include <cctype>

namespace fuzzing {

std::size_t leading_space(const char* text)
{
    std::size_t n = 0;
    // The cast keeps bytes above 0x7f from reaching isspace as negative values.
    while (std::isspace(static_cast<unsigned char>(text[n])) != 0) {
        ++n;
    }
    return n;
}

void broken(const char* rule, const char* text, const char* details)
{
    std::fprintf(stderr, "broken: %s\n%s\ntext:", rule, details);
    for (const char* c = text; *c != '\0' && c - text < 200; ++c) {
        std::fprintf(stderr, " %02x", static_cast<unsigned char>(*c));
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace fuzzing
