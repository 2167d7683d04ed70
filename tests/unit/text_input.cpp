/*
 * Gives a reader its text from memory or through a temporary file's descriptor, and holds the
 * text, file and buffer as long as the reader.
 */
#include "text_input.hpp"

#include <gtest/gtest.h>

#include <stdio.h> // fileno

#include <utility>

namespace unit {

text_input::text_input(std::string text, std::size_t buffer_size)
    : text_(std::move(text)), buffer_(buffer_size)
{
    if (buffer_size == 0) {
        input_ = std::make_unique<console::input>(text_);
        return;
    }
    file_ = std::tmpfile();
    // The reader takes the bare descriptor, so the bytes must first leave stdio's buffer and the
    // offset return to 0.
    if (file_ == nullptr || std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size() ||
        std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
        ADD_FAILURE() << "could not write a temporary file";
        // get() dereferences input_, so it is set even after a failure.
        input_ = std::make_unique<console::input>(text_);
        return;
    }
    input_ = std::make_unique<console::input>(fileno(file_), buffer_.data(), buffer_.size());
}

text_input::~text_input()
{
    if (file_ != nullptr) {
        // Closing also deletes the tmpfile.
        std::fclose(file_);
    }
}

std::string text_input::describe() const
{
    return buffer_.empty() ? "in memory" : "read " + std::to_string(buffer_.size()) + " at a time";
}

} // namespace unit
