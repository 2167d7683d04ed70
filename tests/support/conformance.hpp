// Conformance cases: bytes in, bytes out, exit status, run as a real process.
#pragma once

#include "support/gbk.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct io_case {
    std::string name;  // names the test row: letters, digits and '_'
    std::string input; // standard input
    std::string out;   // standard output, the GBK bytes
    int status = 0;
    std::string err = {}; // standard error, the GBK bytes; empty for a success
};

// Runs program on the case's input and checks every byte it writes.
void expect_case(const std::string& program, const io_case& c);

std::string case_name(const ::testing::TestParamInfo<io_case>& info);

// Names the row in GoogleTest's output instead of dumping its bytes.
void PrintTo(const io_case& c, std::ostream* os);

// Standard error of a failed run: the message line.
std::string message(std::string_view utf8);

// The lines of a read that found no number, which many programs share.
std::string need_integer(); // "%d"
std::string need_hex();     // "%x"
std::string need_real();    // "%f" and "%lf"

} // namespace testing_support

// One parameterized test over a table of cases of one program.
#define CONFORMANCE_TABLE(suite, program, table)                                                   \
    class suite : public ::testing::TestWithParam<::testing_support::io_case> {};                  \
    TEST_P(suite, WritesExactly)                                                                   \
    {                                                                                              \
        ::testing_support::expect_case(program, GetParam());                                       \
    }                                                                                              \
    INSTANTIATE_TEST_SUITE_P(Cases, suite, ::testing::ValuesIn(table), ::testing_support::case_name)
