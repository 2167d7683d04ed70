/*
 * Converts between UTF-8 and GBK with iconv and renders bytes for people to read. gbk converts a
 * whole text or throws, while decode_gbk walks its input a glyph at a time and falls back to an
 * escape where nothing decodes, so malformed output of a program can still be shown. from_gbk
 * joins those glyphs. escaped and hex_bytes work on single bytes without decoding, and is_utf8
 * checks the encoding by its own rules, without iconv.
 */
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
    // A GBK character takes at most two bytes and a UTF-8 one at least one, so twice the input is
    // enough room. A three-byte Chinese character gets a buffer of 10, leaves dst_left at 8, and
    // the resize below trims the result to 2.
    std::string out(in.size() * 2 + 4, '\0');
    char* src = in.data();
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    const std::size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
    // Closed before the result is checked, since the throw below would otherwise leak the
    // descriptor.
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || src_left != 0) {
        throw std::runtime_error("not encodable in GBK: " + std::string(utf8));
    }
    out.resize(out.size() - dst_left);
    return out;
}

namespace {

// A converter from GBK to UTF-8, one character at a time.
class gbk_decoder {
public:
    gbk_decoder() : cd_(iconv_open("UTF-8", "GBK"))
    {
        // When a constructor throws, the destructor does not run, so the invalid descriptor is
        // never passed to iconv_close.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv has no GBK to UTF-8 conversion");
        }
    }
    ~gbk_decoder() { iconv_close(cd_); }
    // A copy would close the same descriptor a second time.
    gbk_decoder(const gbk_decoder&) = delete;
    gbk_decoder& operator=(const gbk_decoder&) = delete;

    // The UTF-8 of exactly these bytes as one character, or empty when they
    // are none or only its start.
    std::string character(std::string_view bytes)
    {
        std::string in(bytes);
        char utf8[16];
        char* src = in.data();
        std::size_t src_left = in.size();
        char* dst = utf8;
        std::size_t dst_left = sizeof utf8;
        const std::size_t done = iconv(cd_, &src, &src_left, &dst, &dst_left);
        // Puts the converter back in its initial state, so that a failed or partial attempt cannot
        // affect the next call.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // A lead byte on its own is incomplete input, which iconv reports as an error; the empty
        // result tells decode_gbk to try two bytes.
        if (done == static_cast<std::size_t>(-1) || src_left != 0) {
            return {};
        }
        return std::string(utf8, sizeof utf8 - dst_left);
    }

private:
    iconv_t cd_;
};

std::string escape_byte(unsigned char byte)
{
    switch (byte) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    if (byte >= 0x20 && byte < 0x7f) {
        return std::string(1, static_cast<char>(byte));
    }
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

} // namespace

std::vector<glyph> decode_gbk(std::string_view bytes)
{
    gbk_decoder decoder;
    std::vector<glyph> glyphs;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        // Starts as a one-byte escape with columns at 0, meaning not yet measured; a successful
        // decoding below replaces the whole glyph.
        glyph g{i, 1, escape_byte(first), 0};
        if (first >= 0x80) {
            // One byte, or a lead byte and the byte after it.
            for (std::size_t size = 1; size <= 2 && i + size <= bytes.size(); ++size) {
                const std::string utf8 = decoder.character(bytes.substr(i, size));
                if (!utf8.empty()) {
                    // The columns are the GBK size, not the length of shown: a double-byte
                    // character takes two columns though its UTF-8 may have three bytes.
                    g = {i, size, utf8, size};
                    break;
                }
            }
        }
        // Escapes are ASCII, so their length is their width: a lead byte at the very end of the
        // input is shown as \x and two digits, four columns.
        if (g.columns == 0) {
            g.columns = g.shown.size();
        }
        glyphs.push_back(g);
        // Where no pair decoded, this moves on by one byte only, so the byte after a bad one can
        // still begin a character.
        i += g.size;
    }
    return glyphs;
}

std::string from_gbk(std::string_view bytes)
{
    std::string text;
    for (const glyph& g : decode_gbk(bytes)) {
        text += g.shown;
    }
    return text;
}

std::string escaped(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        text += escape_byte(static_cast<unsigned char>(c));
    }
    return text;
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

bool is_utf8(std::string_view bytes, bool three_byte_character)
{
    bool three_bytes = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Size 0 marks a byte that cannot lead: 0x80 to 0xBF only continue a character, 0xC0 and
        // 0xC1 would begin overlong forms, and 0xF5 and up lie beyond U+10FFFF.
        const std::size_t size = lead < 0x80                   ? 1
                                 : lead >= 0xC2 && lead < 0xE0 ? 2
                                 : lead >= 0xE0 && lead < 0xF0 ? 3
                                 : lead >= 0xF0 && lead < 0xF5 ? 4
                                                               : 0;
        if (size == 0 || i + size > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < size; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        // Not an overlong form, a surrogate or above U+10FFFF: the second
        // byte's range after these leads is narrower.
        const auto second = size > 2 ? static_cast<unsigned char>(bytes[i + 1]) : 0x80;
        // In order, these refuse three-byte forms below U+0800, surrogates from U+D800, four-byte
        // forms below U+10000, and values from U+110000, which F4 90 would begin.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
            return false;
        }
        three_bytes = three_bytes || size == 3;
        i += size;
    }
    // Empty input is well formed, but gives false when a three-byte character is required.
    return three_bytes || !three_byte_character;
}

} // namespace testing_support
