// What every reader's fuzz target shares: the fuzz data as a stream for the
// reader, the same bytes as a C string for the rule it is checked against,
// and how a broken rule is reported.
#pragma once

#include "console/stream/input.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

class fuzz_stream {
public:
    fuzz_stream(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size), stream_(bytes_)
    {
    }

    fuzz_stream(const fuzz_stream&) = delete;
    fuzz_stream& operator=(const fuzz_stream&) = delete;

    console::input& get() { return stream_; }

    // The bytes up to the first zero byte, which ends the text for the
    // strto* functions as a byte that is no part of a number ends a read.
    const char* text() const { return bytes_.c_str(); }

    // How many bytes the reader has taken.
    std::size_t taken() const
    {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(stream_.first()) -
                                        bytes_.data());
    }

private:
    std::string bytes_;
    console::input stream_;
};

// Count of the white space bytes at the start of text, as strto* skips them.
std::size_t leading_space(const char* text);

[[noreturn]] void broken(const char* rule, const char* text, const char* details);

} // namespace fuzzing

// Stops the fuzzer with the rule and the input that broke it.
#define FUZZ_REQUIRE(condition, text, details)                                                     \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::fuzzing::broken(#condition, text, details);                                          \
        }                                                                                          \
    } while (false)
