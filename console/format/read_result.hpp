#pragma once

namespace console {

// A value read from a stream, and whether a value was there at all.
template <class T>
struct read_result {
    T value{};
    bool ok = false;

    explicit operator bool() const { return ok; }
};

} // namespace console
