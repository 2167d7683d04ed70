// The texts grade shows, from names of folders, compilers and programs:
// read as UTF-8 (or GBK), made safe to show on a terminal and in the
// reports, measured in a terminal's columns, and names compared as a
// reader sees them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace grader {

// The text in UTF-8: unchanged if it is UTF-8, otherwise read as GBK.
std::string as_utf8(const std::string& bytes);

// A name as a terminal may show it: control characters (C0, DEL and C1,
// an escape sequence among them) and bytes that are no UTF-8 become '?';
// characters that show nothing or turn the text around (zero-width and
// direction controls, a byte order mark) are named, as "<U+200B>".
std::string printable(const std::string& utf8);

// The same for text of many lines, such as a compiler's message: tabs and
// line ends are kept.
std::string printable_lines(const std::string& utf8);

// The columns a text takes on a terminal: two for an East Asian wide
// character, none for a combining mark or a zero-width character, one for
// others.
std::size_t columns(const std::string& utf8);

// Text of an element or attribute of XML or HTML: printable_lines, and
// & < > " escaped.
std::string escaped_xml(const std::string& text);

// A field of grades.csv: printable; quoted if need be; a text that a
// spreadsheet would take for a formula kept as text.
std::string csv_field(std::string text);

// A compiler's message cut to its first 20 lines and 4 KiB, and how much
// more there was: whole lines, or bytes when a line was cut.
struct cut_message {
    std::string kept;
    std::size_t more_lines = 0;
    std::size_t more_bytes = 0;
};
cut_message shortened(const std::string& text);

// The students' names, one for each folder (in bytes), as they tell them
// apart: printable, and made unique where two look the same (NFC), the
// second as "李雷 (2)".
std::vector<std::string> unique_names(const std::vector<std::string>& folders);

// The students' names as names of files, one for each folder (in bytes):
// in NFC; '_' for each control or hidden character and for each of
// / \ : * ? " < > |; '_' for a '.' that begins it; at most 200 bytes; made
// unique where two would be one file on a system that ignores case, the
// second as "李雷 (2)".
std::vector<std::string> file_names(const std::vector<std::string>& folders);

// One line for each set of folders whose names look the same once
// normalised (NFC, with control characters shown as '?' and zero-width
// and direction controls taken out), naming each as shown and how it
// differs, in the language in use; none when all look different.
std::vector<std::string> lookalike_notes(const std::vector<std::string>& folders);

} // namespace grader
