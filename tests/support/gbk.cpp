#include "support/gbk.hpp"

#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <stdexcept>

namespace testing_support {

std::string gbk(std::string_view utf8)
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv has no UTF-8 to GBK conversion");
    }
    std::string in(utf8);
    std::string out(in.size() * 2 + 4, '\0');
    char* src = in.data();
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    const std::size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || src_left != 0) {
        throw std::runtime_error("not encodable in GBK: " + std::string(utf8));
    }
    out.resize(out.size() - dst_left);
    return out;
}

std::string hex_bytes(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x ", static_cast<unsigned char>(c));
        text += pair;
    }
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

} // namespace testing_support
