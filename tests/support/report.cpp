/*
 * Compares one run with what was expected and, when they differ, builds a report for a person to
 * read. differences() returns early for a full match or a failed start; otherwise it passes stdout
 * and then stderr to compare_stream(), which adds readable lines to the report and collects the
 * hexadecimal lines separately, so that these can come last. Offsets count raw bytes, while
 * alignment and the caret count display columns, because the texts are GBK and a glyph may span
 * more than one byte.
 */
#include "support/report.hpp"

#include "support/gbk.hpp"

#include <algorithm>
#include <initializer_list>

namespace testing_support {

// The values are matched to the fields of report_words by position, so a new or moved field has to
// change in both places. Each "{}" must agree in number and order with the values the code passes
// to filled().
const report_words english_words = {
    ": ",
    "input",
    "could not be started",
    "did not end within {}: stopped",
    "(what it wrote may still have been in its own output buffer, which is\n"
    "   written out at its exit or at fflush(stdout), so it may not show below)",
    "wrote more than {} bytes on one stream: stopped",
    "stdout",
    "stderr",
    "as expected, {}",
    "first difference at offset {}",
    "want",
    "got",
    "(that is the expected text in UTF-8: the console shows GBK)",
    "(in UTF-8 that reads {}: the console shows GBK)",
    "(none)",
    "exit status: want {}, got none: stopped",
    "exit status: want {}, got none: ended by signal {}",
    "exit status: want {}, got {}",
    "exit status: {}, as expected",
    "in hexadecimal:",
    "[{} bytes]",
    "[{} more bytes]",
    "stdout: /dev/full, where every write fails",
    "stdin: closed, not open at all",
};

namespace {

// The longest text shown whole; of a longer one, the part around the mark.
constexpr std::size_t shown_bytes = 240;

// The offset of the first byte that differs, or the size of the shorter text
// if it is where the longer one begins.
std::size_t first_difference(std::string_view a, std::string_view b)
{
    // The overload with both end iterators stops at the shorter text, so "ab" against "abc" gives
    // 2.
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ia - a.begin());
}

// The pattern with each "{}" in turn replaced by the next of values.
std::string filled(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string text;
    auto value = values.begin();
    for (std::size_t at = 0; at < pattern.size();) {
        // Values put in are not scanned again, so a "{}" inside captured output is left as it is.
        // Once the values run out, a further "{}" is copied literally.
        if (pattern.substr(at, 2) == "{}" && value != values.end()) {
            text += *value++;
            at += 2;
        } else {
            text += pattern[at++];
        }
    }
    return text;
}

// The columns a label (UTF-8) takes, measured as the texts after it are.
std::size_t columns(const std::string& label)
{
    std::size_t count = 0;
    for (const glyph& g : decode_gbk(gbk(label))) {
        count += g.columns;
    }
    return count;
}

struct text_line {
    std::string text;
    std::size_t mark_column = 0; // where the glyph that holds the mark starts
};

// The bytes decoded and quoted, with the column of the byte at mark (of the
// closing quote if mark is at the end). Of a long text, the part around the
// mark.
text_line quoted(std::string_view bytes, std::size_t mark, const report_words& words)
{
    constexpr std::size_t none = std::string::npos;
    // A third of the window lies before the mark. With 1000 bytes and the mark at 500, from is 420
    // and glyphs starting at offsets 420 to 659 are shown; a mark at 80 or less shows the text
    // from its start.
    const std::size_t from = bytes.size() <= shown_bytes || mark <= shown_bytes / 3
                                 ? 0
                                 : std::min(mark, bytes.size()) - shown_bytes / 3;
    std::string inside;
    std::size_t width = 0;
    std::size_t mark_column = none;
    std::size_t first = none;
    std::size_t last = 0;
    for (const glyph& g : decode_gbk(bytes)) {
        // Glyphs are kept or dropped whole by their first byte, so the text shown can start after
        // from or end past the window. That is why first and last are recorded from the glyphs and
        // used for the counts of bytes left out.
        if (g.offset < from || g.offset >= from + shown_bytes) {
            continue;
        }
        first = std::min(first, g.offset);
        last = g.offset + g.size;
        // Picks the first glyph that ends after the mark, so a mark on the second byte of a glyph
        // points at where that glyph starts.
        if (mark_column == none && mark < last) {
            mark_column = width;
        }
        inside += g.shown;
        width += g.columns;
    }
    text_line line;
    if (first != none && first > 0) {
        line.text += filled(words.bytes_before, {std::to_string(first)}) + " ";
    }
    // Measured while line.text holds just the note on the bytes left out; the 1 is the opening
    // quote. In the example of 1000 bytes, "[420 bytes] " takes 12 columns, so with one-column
    // glyphs the mark is at 12 + 1 + 80 = 93.
    line.mark_column = columns(line.text) + 1 + (mark_column == none ? width : mark_column);
    line.text += '"';
    line.text += inside;
    line.text += '"';
    if (first != none && last < bytes.size()) {
        line.text += ' ';
        line.text += filled(words.bytes_after, {std::to_string(bytes.size() - last)});
    }
    return line;
}

std::string hex_line(std::string_view bytes, const report_words& words)
{
    constexpr std::size_t most = 128;
    if (bytes.empty()) {
        return words.none;
    }
    if (bytes.size() <= most) {
        return hex_bytes(bytes);
    }
    std::string text = hex_bytes(bytes.substr(0, most));
    text += ' ';
    text += filled(words.bytes_after, {std::to_string(bytes.size() - most)});
    return text;
}

// The bytes as the expected text would be in UTF-8.
std::string as_utf8(std::string_view gbk_bytes)
{
    std::string text;
    for (const glyph& g : decode_gbk(gbk_bytes)) {
        // ASCII bytes are copied raw, since the result is compared byte for byte with what the
        // program wrote.
        const bool plain = g.size == 1 && static_cast<unsigned char>(gbk_bytes[g.offset]) < 0x80;
        text += plain ? std::string(1, gbk_bytes[g.offset]) : g.shown;
    }
    return text;
}

// UTF-8 text with its ASCII control bytes escaped, quoted; of a long text,
// the start.
std::string quoted_utf8(std::string_view utf8, const report_words& words)
{
    std::size_t end = std::min(utf8.size(), shown_bytes);
    // 10xxxxxx marks a UTF-8 continuation byte. If a three-byte character starts at 239, end moves
    // back from 240 to 239 and the character is left out whole. The caller has checked the text
    // with is_utf8().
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
        text += filled(words.bytes_after, {std::to_string(utf8.size() - end)});
    }
    return text;
}

void compare_stream(std::string& report, std::string& hex, const char* name,
                    const std::string& want, const std::string& got, const report_words& words)
{
    const std::string label = "  " + std::string(name) + words.colon;
    if (got == want) {
        report += label + filled(words.same, {quoted(want, 0, words).text}) + "\n";
        return;
    }
    const std::size_t at = first_difference(want, got);
    report += label + filled(words.differs_at, {std::to_string(at)}) + "\n";
    // The two labels as wide as each other, so that the texts after them
    // line up.
    std::string want_label = std::string(words.want) + words.colon;
    std::string got_label = std::string(words.got) + words.colon;
    // In English the labels are "want: " and "got: ", 6 and 5 columns, so the second gets one more
    // space.
    const std::size_t wide = std::max(columns(want_label), columns(got_label));
    want_label += std::string(wide - columns(want_label), ' ');
    got_label += std::string(wide - columns(got_label), ' ');
    report += "    " + want_label + quoted(want, at, words).text + "\n";
    const text_line got_line = quoted(got, at, words);
    report += "    " + got_label + got_line.text + "\n";
    // Four columns of indent, the label, then the column within the text. A difference at the
    // first byte with the English labels puts the caret after 4 + 6 + 1 = 11 spaces.
    report += std::string(4 + wide + got_line.mark_column, ' ') + "^\n";
    // The exact match is tried first because it says more: the right text in the wrong encoding.
    // Other valid UTF-8 is just shown as it reads.
    if (!want.empty() && got == as_utf8(want)) {
        report += "    " + std::string(words.utf8_same) + "\n";
    } else if (is_utf8(got, true)) {
        report += "    " + filled(words.utf8_reads, {quoted_utf8(got, words)}) + "\n";
    }
    hex += "    " + std::string(name) + " " + want_label + hex_line(want, words) + "\n";
    hex += "    " + std::string(name) + " " + got_label + hex_line(got, words) + "\n";
}

std::string seconds(std::chrono::milliseconds limit)
{
    const auto ms = limit.count();
    // 20000 gives "20 s", 1500 gives "1500 ms".
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace

std::string differences(const std::string& title, const launch& how, const expected_run& want,
                        const outcome& got, const report_words& words)
{
    const bool ended = !got.timed_out && !got.too_much_output && got.signal == 0;
    if (got.start_error.empty() && ended && got.out == want.out && got.err == want.err &&
        got.status == want.status) {
        return {};
    }
    std::string report = title + "\n";
    report += "  " + std::string(words.input) + words.colon + "\"" +
              escaped(want.input.substr(0, shown_bytes)) + "\"";
    if (want.input.size() > shown_bytes) {
        report += ' ';
        report += filled(words.bytes_after, {std::to_string(want.input.size() - shown_bytes)});
    }
    report += '\n';
    if (!want.setting.empty()) {
        report += "  " + want.setting + "\n";
    }
    // A process that never started has no streams or status to compare, so the report ends here.
    if (!got.start_error.empty()) {
        return report + "  " + words.not_started + words.colon + got.start_error + "\n";
    }
    if (got.timed_out) {
        report += "  " + filled(words.timed_out, {seconds(how.limit)}) + "\n";
        report += "  " + std::string(words.buffer_note) + "\n";
    }
    if (got.too_much_output) {
        report += "  " + filled(words.too_much, {std::to_string(how.output_limit)}) + "\n";
    }
    std::string hex;
    compare_stream(report, hex, words.out, want.out, got.out, words);
    compare_stream(report, hex, words.err, want.err, got.err, words);
    const std::string status = std::to_string(want.status);
    std::string status_line;
    // The stops come first, so a run that hit a limit is reported as stopped even if a signal is
    // recorded too. The last branch is reached when the status is right and a stream differs.
    if (got.timed_out || got.too_much_output) {
        status_line = filled(words.status_stopped, {status});
    } else if (got.signal != 0) {
        status_line = filled(words.status_signal, {status, signal_name(got.signal)});
    } else if (got.status != want.status) {
        status_line = filled(words.status_differs, {status, std::to_string(got.status)});
    } else {
        status_line = filled(words.status_same, {status});
    }
    report += "  " + status_line + "\n";
    if (!hex.empty()) {
        report += "  " + std::string(words.in_hex) + "\n" + hex;
    }
    return report;
}

} // namespace testing_support
