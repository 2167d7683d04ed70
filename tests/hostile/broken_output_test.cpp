// Standard output that cannot be written: a pipe whose reader has gone, as
// when the program is piped into a command that has ended, and no standard
// output at all. Output was lost, so a run must never end with status 0.
//
// A pipe whose reader has gone raises SIGPIPE on the first write, which ends
// a Unix program in a pipeline by default; where the parent ignores SIGPIPE
// the write fails instead and the program reports it.
#include "hostile/program_facts.hpp"
#include "hostile/spawn.hpp"
#include "support/conformance.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using hostile::output_kind;
using hostile::program_facts;
using testing_support::as_written;
using testing_support::command_for;
using testing_support::hex_bytes;
using testing_support::message;

std::string write_error()
{
    return as_written(message("输出错误：无法写入标准输出"));
}

hostile::spawn_result run(const program_facts& p, const std::string& input, output_kind out,
                          bool sigpipe_ignored)
{
    hostile::spawn_options what;
    what.argv = command_for(p.name);
    what.input.head = input;
    what.out = out;
    what.sigpipe_ignored = sigpipe_ignored;
    what.limit = std::chrono::seconds(20);
    return hostile::spawn(what);
}

class BrokenOutput : public ::testing::TestWithParam<program_facts> {};

TEST_P(BrokenOutput, ClosedPipeEndsBySigpipeOrWriteError)
{
    const program_facts& p = GetParam();
    const auto r = run(p, p.sample, output_kind::closed_pipe, false);
    ASSERT_FALSE(r.timed_out);
    if (r.signal != SIGPIPE) {
        ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, write_error()) << hex_bytes(r.err);
    }
}

TEST_P(BrokenOutput, ClosedPipeWithSigpipeIgnoredIsAWriteError)
{
    const program_facts& p = GetParam();
    const auto r = run(p, p.sample, output_kind::closed_pipe, true);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, write_error()) << hex_bytes(r.err);
}

TEST_P(BrokenOutput, NoStdoutIsAWriteError)
{
    const program_facts& p = GetParam();
    const auto r = run(p, p.sample, output_kind::closed, false);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, write_error()) << hex_bytes(r.err);
}

// A failed read on top of a lost prompt: both are reported, the read first.
class BrokenOutputOfFailedRead : public ::testing::TestWithParam<program_facts> {};

TEST_P(BrokenOutputOfFailedRead, ReportsBoth)
{
    const program_facts& p = GetParam();
    const auto r = run(p, "?\n", output_kind::closed_pipe, true);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    EXPECT_EQ(r.status, 1);
    const std::string want = as_written(p.failures.front()) + write_error();
    EXPECT_EQ(r.err, want) << "  got:  " << hex_bytes(r.err) << "\n  want: " << hex_bytes(want);
}

std::vector<program_facts> number_readers()
{
    std::vector<program_facts> programs;
    for (const program_facts& p : hostile::all_programs()) {
        if (p.reads_numbers) {
            programs.push_back(p);
        }
    }
    return programs;
}

INSTANTIATE_TEST_SUITE_P(Programs, BrokenOutput, ::testing::ValuesIn(hostile::all_programs()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Programs, BrokenOutputOfFailedRead, ::testing::ValuesIn(number_readers()),
                         [](const auto& info) { return info.param.name; });

} // namespace
