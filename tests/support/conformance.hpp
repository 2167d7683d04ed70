// Conformance cases: bytes in, bytes out, exit status, run as a real process.
// Each check is a GoogleTest test named after its program and its case
// ("reverse_digits.above_int_max"); the suite registers the checks of the
// programs it finds.
#pragma once

#include "support/gbk.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/report.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
};

struct check {
    std::string name;
    std::function<void()> body;
    bool text_mode_only = false; // for a Windows build (--text-mode)
    testing_support::level level = level::exact;
};

// Adds checks of a program, to be made when they are registered. Returns
// true, so that a file can add its checks as it is loaded.
bool add_checks(const std::string& program, std::function<std::vector<check>()> make);

// Registers the checks of these programs with GoogleTest, in this order;
// those for text mode only if text_mode_checks, and only those of a level up
// to most.
void register_checks(const std::vector<std::string>& names, bool text_mode_checks,
                     level most = level::exact);

// The level named "example", "standard" or "exact"; throws
// std::invalid_argument for any other text.
level level_named(const std::string& name);

// Runs a program with the suite's limits: the report of what differs from
// want, under the title, or empty.
std::string run_differences(launch how, const expected_run& want, const std::string& title);

// A failure of the program, its executable named where GoogleTest names the
// place of a failure.
void fail(const std::string& program, const std::string& text);

// Reports what run_differences finds as a failure. Returns whether all was
// as expected.
bool expect_run(const std::string& program, const launch& how, const expected_run& want,
                const std::string& title);

// Runs program on the case's input and checks every byte it writes.
void expect_case(const std::string& program, const io_case& c);

// "reverse_digits.above_int_max": the program and the case of the running check.
std::string current_check();

// Standard error of a failed run: the message line.
std::string message(std::string_view utf8);

// The lines of a read that found no number, which many programs share.
std::string need_integer(); // "%d"
std::string need_hex();     // "%x"
std::string need_real();    // "%f" and "%lf"

bool add_table(const std::string& program, std::vector<io_case> (*table)());

} // namespace testing_support

// One check per row of a table of cases of one program.
#define CONFORMANCE_TABLE(program, table)                                                          \
    const bool program##_table_added = ::testing_support::add_table(#program, table)
