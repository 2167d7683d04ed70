// GBK bytes of UTF-8 text, from the C library's iconv: an encoder that owes
// nothing to the programs' own tables.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// Throws if the text has a character GBK cannot encode.
std::string gbk(std::string_view utf8);

// The bytes as hex pairs ("c7 eb"), for failure messages.
std::string hex_bytes(std::string_view bytes);

} // namespace testing_support
