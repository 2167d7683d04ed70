#include "text.hpp"

#include "language.hpp"

#include "support/gbk.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <set>
#include <string_view>

namespace grader {

namespace {

// The character that begins at text[at], or size 0 for a byte that begins
// no UTF-8 character.
struct character {
    char32_t code;
    std::size_t size;
};

character next(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + size > text.size() ||
        !testing_support::is_utf8(std::string_view(text).substr(at, size))) {
        return {lead, 0};
    }
    char32_t code = size == 1 ? lead : lead & (0x7FU >> size);
    for (std::size_t k = 1; k < size; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3FU);
    }
    return {code, size};
}

UChar32 icu_code(char32_t c)
{
    return static_cast<UChar32>(c);
}

enum class kind {
    plain,
    line,    // tab or line end
    control, // C0, DEL, C1
    hidden,  // shows nothing, or changes how the text around it shows
};

kind kind_of(char32_t c)
{
    if (c == '\n' || c == '\t') {
        return kind::line;
    }
    const auto type = static_cast<UCharCategory>(u_charType(icu_code(c)));
    if (type == U_CONTROL_CHAR) {
        return kind::control;
    }
    // Noncharacters, U+FFFE among them, are not allowed in XML.
    if (type == U_FORMAT_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
        u_hasBinaryProperty(icu_code(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0 ||
        u_hasBinaryProperty(icu_code(c), UCHAR_NONCHARACTER_CODE_POINT) != 0) {
        return kind::hidden;
    }
    return kind::plain;
}

// "<U+200B>"
std::string named(char32_t c)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (char32_t rest = c; rest != 0 || hex.size() < 4; rest >>= 4) {
        hex.insert(hex.begin(), digits[rest & 0xFU]);
    }
    return "<U+" + hex + ">";
}

std::string nfc(const std::string& utf8)
{
    UErrorCode error = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(error);
    if (U_FAILURE(error)) {
        return utf8;
    }
    const icu::UnicodeString normal =
        normalizer->normalize(icu::UnicodeString::fromUTF8(utf8), error);
    if (U_FAILURE(error)) {
        return utf8;
    }
    std::string text;
    normal.toUTF8String(text);
    return text;
}

// What a text shows as: a name on one line, text of many lines, or a name
// as compared with another (hidden characters taken out, then NFC).
enum class shown_as { name, lines, compared };

std::string shown(const std::string& utf8, shown_as as)
{
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const character c = next(utf8, i);
        if (c.size == 0) {
            text += '?';
            ++i;
            continue;
        }
        const kind k = kind_of(c.code);
        if (k == kind::plain || (k == kind::line && as == shown_as::lines)) {
            text.append(utf8, i, c.size);
        } else if (k != kind::hidden) {
            text += '?';
        } else if (as != shown_as::compared) {
            text += named(c.code);
        }
        i += c.size;
    }
    return as == shown_as::compared ? nfc(text) : text;
}

// Each name, the second of those with the same key as "李雷 (2)", a third
// as "李雷 (3)".
std::vector<std::string> made_unique(std::vector<std::string> names,
                                     std::string (*key)(const std::string&))
{
    std::set<std::string> taken;
    for (std::string& name : names) {
        const std::string plain = name;
        for (int k = 2; !taken.insert(key(name)).second; ++k) {
            name = plain + " (" + std::to_string(k) + ")";
        }
    }
    return names;
}

// NFC, and case folded: a file system that ignores case, as on Windows, a
// Mac or a USB stick, takes "Li" and "li" for one file.
std::string folded(const std::string& utf8)
{
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(nfc(utf8));
    text.foldCase();
    std::string key;
    text.toUTF8String(key);
    return key;
}

// A folder's name as the name of a file on any system: in NFC, with '_'
// for a control or hidden character and for each of / \ : * ? " < > |,
// which Windows does not take in a name; not beginning with '.', which
// would hide the file; at most 200 bytes, with room left for " (2)" and
// ".html".
std::string file_name(const std::string& folder)
{
    const std::string utf8 = nfc(as_utf8(folder));
    std::string name;
    for (std::size_t i = 0; i < utf8.size();) {
        const character c = next(utf8, i);
        const bool kept = c.size != 0 && kind_of(c.code) == kind::plain &&
                          std::string_view("/\\:*?\"<>|").find(utf8[i]) == std::string_view::npos;
        if (name.size() + (kept ? c.size : 1) > 200) {
            break;
        }
        name += kept ? utf8.substr(i, c.size) : "_";
        i += c.size == 0 ? 1 : c.size;
    }
    if (name.starts_with('.')) {
        name[0] = '_';
    }
    return name;
}

} // namespace

std::string as_utf8(const std::string& bytes)
{
    if (testing_support::is_utf8(bytes)) {
        return bytes;
    }
    // GBK; ASCII kept as it is, other bytes that start no character escaped.
    std::string text;
    for (const testing_support::glyph& g : testing_support::decode_gbk(bytes)) {
        const auto c = static_cast<unsigned char>(bytes[g.offset]);
        const bool plain = g.size == 1 && (c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7f));
        text += plain ? std::string(1, bytes[g.offset]) : g.shown;
    }
    return text;
}

std::string printable(const std::string& utf8)
{
    return shown(utf8, shown_as::name);
}

std::string printable_lines(const std::string& utf8)
{
    return shown(utf8, shown_as::lines);
}

std::size_t columns(const std::string& utf8)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const character c = next(utf8, i);
        i += c.size == 0 ? 1 : c.size;
        const UChar32 code = icu_code(c.code);
        const auto type = static_cast<UCharCategory>(u_charType(code));
        const auto jamo = static_cast<UHangulSyllableType>(
            u_getIntPropertyValue(code, UCHAR_HANGUL_SYLLABLE_TYPE));
        const auto width =
            static_cast<UEastAsianWidth>(u_getIntPropertyValue(code, UCHAR_EAST_ASIAN_WIDTH));
        if (c.size == 0) {
            count += 1; // shown as '?'
        } else if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK ||
                   type == U_FORMAT_CHAR || type == U_CONTROL_CHAR || jamo == U_HST_VOWEL_JAMO ||
                   jamo == U_HST_TRAILING_JAMO) {
            // Drawn on the character before it, or not at all.
        } else {
            count += width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
        }
    }
    return count;
}

std::string escaped_xml(const std::string& text)
{
    std::string out;
    for (const char c : printable_lines(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string csv_field(std::string text)
{
    text = printable(text);
    // A name that a spreadsheet would take for a formula is kept as text.
    if (!text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos) {
        text = std::string("'").append(text);
    }
    if (text.find_first_of(",\"") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

cut_message shortened(const std::string& text)
{
    constexpr std::size_t most_lines = 20;
    constexpr std::size_t most_bytes = 4096;
    std::string kept;
    std::size_t lines = 0;
    std::size_t at = 0;
    while (at < text.size() && lines < most_lines) {
        const std::size_t line_end = text.find('\n', at);
        const std::size_t end = line_end == std::string::npos ? text.size() : line_end + 1;
        if (kept.size() + (end - at) > most_bytes) {
            // Part of the line, not in the middle of a character.
            std::size_t part = most_bytes - kept.size();
            while (part > 0 && (static_cast<unsigned char>(text[at + part]) & 0xC0) == 0x80) {
                --part;
            }
            kept.append(text, at, part);
            return {kept + "\n", 0, text.size() - at - part};
        }
        kept.append(text, at, end - at);
        if (line_end == std::string::npos) {
            kept += '\n';
        }
        ++lines;
        at = end;
    }
    if (at < text.size()) {
        std::size_t more = 0;
        for (std::size_t from = at; from < text.size(); ++more) {
            const std::size_t line_end = text.find('\n', from);
            from = line_end == std::string::npos ? text.size() : line_end + 1;
        }
        return {kept, more, 0};
    }
    return {kept, 0, 0};
}

std::vector<std::string> unique_names(const std::vector<std::string>& folders)
{
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        names.push_back(printable(as_utf8(folder)));
    }
    return made_unique(names, nfc);
}

std::vector<std::string> file_names(const std::vector<std::string>& folders)
{
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        names.push_back(file_name(folder));
    }
    return made_unique(names, folded);
}

std::vector<std::string> lookalike_notes(const std::vector<std::string>& folders)
{
    std::vector<std::string> keys;
    std::vector<std::vector<std::size_t>> sets;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::string key = shown(as_utf8(folders[i]), shown_as::compared);
        std::size_t k = 0;
        while (k < keys.size() && keys[k] != key) {
            ++k;
        }
        if (k == keys.size()) {
            keys.push_back(key);
            sets.emplace_back();
        }
        sets[k].push_back(i);
    }
    const std::vector<std::string> unique = unique_names(folders);
    std::vector<std::string> notes;
    for (const std::vector<std::size_t>& set : sets) {
        if (set.size() < 2) {
            continue;
        }
        std::string names;
        for (const std::size_t i : set) {
            const std::string utf8 = as_utf8(folders[i]);
            const std::string name = printable(utf8);
            std::string how;
            auto add = [&how](const std::string& part) {
                how += (how.empty() ? "" : text().semicolon) + part;
            };
            if (!testing_support::is_utf8(folders[i])) {
                add(say(note::name_in_gbk));
            }
            if (nfc(utf8) != utf8) {
                add(say(note::name_not_nfc));
            }
            if (unique[i] != name) {
                add(say(note::name_in_junit, unique[i]));
            }
            names += (i == set.front() ? "" : text().comma) + say(note::lookalike_name, name, how);
        }
        notes.push_back(say(note::lookalike, names));
    }
    return notes;
}

} // namespace grader
