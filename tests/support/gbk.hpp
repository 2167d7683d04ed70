// GBK bytes of UTF-8 text and back, from the C library's iconv: a converter
// that owes nothing to the programs' own tables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Throws if the text has a character GBK cannot encode.
std::string gbk(std::string_view utf8);

// The bytes as hex pairs ("c7 eb"), for failure messages.
std::string hex_bytes(std::string_view bytes);

// One piece of GBK text as a UTF-8 terminal shows it: a character, or a byte
// that starts none, escaped.
struct glyph {
    std::size_t offset; // of its first byte
    std::size_t size;   // its bytes
    std::string shown;  // UTF-8
    std::size_t columns;
};

// Every byte in one glyph: printable ASCII as it is, other bytes below 128 as
// C escapes ("\n", "\x1b"), '"' and '\' escaped, double-byte GBK characters
// decoded (two columns each), and the bytes that begin no GBK character as
// "\xNN".
std::vector<glyph> decode_gbk(std::string_view bytes);

// The UTF-8 text of GBK bytes, as decode_gbk shows them.
std::string from_gbk(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (shortest forms, no more than
// four bytes a character, no surrogate, nothing above U+10FFFF); with a character of three bytes,
// as Chinese is in UTF-8, when three_byte_character is set.
bool is_utf8(std::string_view bytes, bool three_byte_character = false);

// Bytes as typed: printable ASCII as it is, every other byte escaped.
std::string escaped(std::string_view bytes);

} // namespace testing_support
