// The ways a test hands a text to a reader of the shared layer: all of it in
// memory at once, or read from a file by the layer's own reader a few bytes
// at a time, so that every byte of a number may stand at a buffer's edge.
#pragma once

#include "console/stream/input.hpp"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace unit {

// Buffer sizes of the ways: 0 for the text in memory.
inline const std::vector<std::size_t> buffer_sizes{0, 1, 3, 4096};

class text_input {
public:
    text_input(std::string text, std::size_t buffer_size);
    text_input(const text_input&) = delete;
    text_input& operator=(const text_input&) = delete;
    ~text_input();

    console::input& get() { return *input_; }

    // "in memory" or "read N bytes at a time", for a failure message.
    std::string describe() const;

private:
    std::string text_;
    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_;
    std::unique_ptr<console::input> input_;
};

} // namespace unit
