// The conformance suite's checks, made from the cases: bytes in, bytes out,
// exit status, run as a real process. Each check is a GoogleTest test named
// after its program and its case ("reverse_digits.above_int_max"); the
// suite registers the checks of the programs it finds.
#pragma once

#include "support/cases.hpp"
#include "support/gbk.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// Registers the checks of these programs with GoogleTest, in this order;
// those for text mode only if text_mode_checks, and only those of a level up
// to most.
void register_checks(const std::vector<std::string>& names, bool text_mode_checks,
                     level most = level::exact);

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

// Runs program on the case's input and checks every byte it writes; the
// report is titled title.
bool expect_case(const std::string& program, const io_case& c, const std::string& title);

// "reverse_digits.above_int_max": the program and the case of the running check.
std::string current_check();

} // namespace testing_support
