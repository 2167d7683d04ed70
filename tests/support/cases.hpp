// The cases of the fifteen programs, as data: for each, the standard input,
// how the streams are set up, and the exact bytes and exit status a
// conforming program gives. The conformance suite checks them with
// GoogleTest; grade judges a student's programs on them.
#pragma once

#include "support/gbk.hpp"
#include "support/process.hpp"
#include "support/report.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// What a case asks of a program: `example`, what the exercise itself is
// about; `standard`, what any correct program gives on any conforming C
// implementation; `exact`, what these programs' own rules add beyond the C
// standard. Each level includes the ones before it.
enum class level { example, standard, exact };

struct io_case {
    testing_support::level level;
    std::string name;  // names the test: letters, digits and '_'
    std::string input; // standard input
    std::string out;   // standard output, the GBK bytes
    int status = 0;
    std::string err = {}; // standard error, the GBK bytes; empty for a success
    stdin_kind in = stdin_kind::bytes;
    stdout_kind stdout_to = stdout_kind::captured;
    // The rows of one group make one check, named by the group; each row's
    // name then names its input in the report.
    std::string group = {};
    bool text_mode_only = false; // for a Windows build (--text-mode)
};

// Adds rows of a program's cases, to be made when they are first asked for.
// Returns true, so that a file can add its rows as it is loaded.
bool add_table(const std::string& program, std::function<std::vector<io_case>()> table);

// Every row of the program, in the order they were added.
std::vector<io_case> cases_of(const std::string& program);

// The level named "example", "standard" or "exact"; throws
// std::invalid_argument for any other text.
level level_named(const std::string& name);

// How the case sets up the streams, for a report, or empty when as usual.
std::string stream_setting(const io_case& c, const report_words& words = english_words);

// Standard error of a failed run: the message line.
std::string message(std::string_view utf8);

// The lines of a read that found no number, which many programs share.
std::string need_integer(); // "%d"
std::string need_hex();     // "%x"
std::string need_real();    // "%f" and "%lf"

} // namespace testing_support

// The rows of a table of cases of one program, one check each.
#define CONFORMANCE_TABLE(program, table)                                                          \
    const bool program##_table_added = ::testing_support::add_table(#program, table)
