#include "support/report.hpp"

#include "support/gbk.hpp"

#include <algorithm>

namespace testing_support {

namespace {

// The longest text shown whole; of a longer one, the part around the mark.
constexpr std::size_t shown_bytes = 240;

// The offset of the first byte that differs, or the size of the shorter text
// if it is where the longer one begins.
std::size_t first_difference(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ia - a.begin());
}

// "[12 more bytes]", for the bytes a line leaves out.
std::string count_of_bytes(std::size_t count, const char* more)
{
    std::string text = "[";
    text += std::to_string(count);
    text += " ";
    text += more;
    text += "bytes]";
    return text;
}

struct text_line {
    std::string text;
    std::size_t mark_column = 0; // where the glyph that holds the mark starts
};

// The bytes decoded and quoted, with the column of the byte at mark (of the
// closing quote if mark is at the end). Of a long text, the part around the
// mark.
text_line quoted(std::string_view bytes, std::size_t mark)
{
    constexpr std::size_t none = std::string::npos;
    const std::size_t from = bytes.size() <= shown_bytes || mark <= shown_bytes / 3
                                 ? 0
                                 : std::min(mark, bytes.size()) - shown_bytes / 3;
    std::string inside;
    std::size_t columns = 0;
    std::size_t mark_column = none;
    std::size_t first = none;
    std::size_t last = 0;
    for (const glyph& g : decode_gbk(bytes)) {
        if (g.offset < from || g.offset >= from + shown_bytes) {
            continue;
        }
        first = std::min(first, g.offset);
        last = g.offset + g.size;
        if (mark_column == none && mark < last) {
            mark_column = columns;
        }
        inside += g.shown;
        columns += g.columns;
    }
    text_line line;
    if (first != none && first > 0) {
        line.text += count_of_bytes(first, "") + " ";
    }
    line.mark_column = line.text.size() + 1 + (mark_column == none ? columns : mark_column);
    line.text += '"';
    line.text += inside;
    line.text += '"';
    if (first != none && last < bytes.size()) {
        line.text += ' ';
        line.text += count_of_bytes(bytes.size() - last, "more ");
    }
    return line;
}

std::string hex_line(std::string_view bytes)
{
    constexpr std::size_t most = 128;
    if (bytes.empty()) {
        return "(none)";
    }
    if (bytes.size() <= most) {
        return hex_bytes(bytes);
    }
    std::string text = hex_bytes(bytes.substr(0, most));
    text += ' ';
    text += count_of_bytes(bytes.size() - most, "more ");
    return text;
}

// The bytes as the expected text would be in UTF-8.
std::string as_utf8(std::string_view gbk_bytes)
{
    std::string text;
    for (const glyph& g : decode_gbk(gbk_bytes)) {
        const bool plain = g.size == 1 && static_cast<unsigned char>(gbk_bytes[g.offset]) < 0x80;
        text += plain ? std::string(1, gbk_bytes[g.offset]) : g.shown;
    }
    return text;
}

// UTF-8 text with its ASCII control bytes escaped, quoted; of a long text,
// the start.
std::string quoted_utf8(std::string_view utf8)
{
    std::size_t end = std::min(utf8.size(), shown_bytes);
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
        --end; // not inside a character
    }
    std::string text = "\"";
    for (const char c : utf8.substr(0, end)) {
        text += static_cast<unsigned char>(c) >= 0x80 ? std::string(1, c) : escaped({&c, 1});
    }
    text += '"';
    if (end < utf8.size()) {
        text += ' ';
        text += count_of_bytes(utf8.size() - end, "more ");
    }
    return text;
}

void compare_stream(std::string& report, std::string& hex, const char* name,
                    const std::string& want, const std::string& got)
{
    if (got == want) {
        report += "  " + std::string(name) + ": as expected, " + quoted(want, 0).text + "\n";
        return;
    }
    const std::size_t at = first_difference(want, got);
    report +=
        "  " + std::string(name) + ": first difference at offset " + std::to_string(at) + "\n";
    const std::string want_label = "    want: ";
    const std::string got_label = "    got:  ";
    report += want_label + quoted(want, at).text + "\n";
    const text_line got_line = quoted(got, at);
    report += got_label + got_line.text + "\n";
    report += std::string(got_label.size() + got_line.mark_column, ' ') + "^\n";
    if (!want.empty() && got == as_utf8(want)) {
        report += "    (that is the expected text in UTF-8: the console shows GBK)\n";
    } else if (is_utf8(got, true)) {
        report += "    (in UTF-8 that reads " + quoted_utf8(got) + ": the console shows GBK)\n";
    }
    hex += "    " + std::string(name) + " want: " + hex_line(want) + "\n";
    hex += "    " + std::string(name) + " got:  " + hex_line(got) + "\n";
}

std::string seconds(std::chrono::milliseconds limit)
{
    const auto ms = limit.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace

std::string differences(const std::string& title, const launch& how, const expected_run& want,
                        const outcome& got)
{
    const bool ended = !got.timed_out && !got.too_much_output && got.signal == 0;
    if (got.start_error.empty() && ended && got.out == want.out && got.err == want.err &&
        got.status == want.status) {
        return {};
    }
    std::string report = title + "\n";
    report += "  input: \"" + escaped(want.input.substr(0, shown_bytes)) + "\"";
    if (want.input.size() > shown_bytes) {
        report += ' ';
        report += count_of_bytes(want.input.size() - shown_bytes, "more ");
    }
    report += '\n';
    if (!want.setting.empty()) {
        report += "  " + want.setting + "\n";
    }
    if (!got.start_error.empty()) {
        return report + "  could not be started: " + got.start_error + "\n";
    }
    if (got.timed_out) {
        report += "  did not end within " + seconds(how.limit) + ": stopped\n";
        report += "  (what it wrote may still have been in its own output buffer, which is\n"
                  "   written out at its exit or at fflush(stdout), so it may not show below)\n";
    }
    if (got.too_much_output) {
        report += "  wrote more than " + std::to_string(how.output_limit) +
                  " bytes on one stream: stopped\n";
    }
    std::string hex;
    compare_stream(report, hex, "stdout", want.out, got.out);
    compare_stream(report, hex, "stderr", want.err, got.err);
    const std::string status = std::to_string(want.status);
    if (got.timed_out || got.too_much_output) {
        report += "  exit status: want " + status + ", got none: stopped\n";
    } else if (got.signal != 0) {
        report += "  exit status: want " + status + ", got none: ended by signal " +
                  signal_name(got.signal) + "\n";
    } else if (got.status != want.status) {
        report += "  exit status: want " + status + ", got " + std::to_string(got.status) + "\n";
    } else {
        report += "  exit status: " + status + ", as expected\n";
    }
    if (!hex.empty()) {
        report += "  in hexadecimal:\n" + hex;
    }
    return report;
}

} // namespace testing_support
