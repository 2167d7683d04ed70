// One write of more than the shared layer's output buffer: every byte
// reaches a pipe, in order, with what was written before and after it; an
// output that cannot take it is a write error, never success.
#include "hostile/long_write.hpp"
#include "hostile/spawn.hpp"
#include "support/conformance.hpp"
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::hex_bytes;

struct long_write_case {
    std::string name;
    std::vector<std::size_t> pieces; // the sizes of the writes, in order
};

void PrintTo(const long_write_case& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::string> command(const std::vector<std::size_t>& pieces)
{
    std::vector<std::string> argv = {LONG_WRITE};
    for (const std::size_t size : pieces) {
        argv.push_back(std::to_string(size));
    }
    return argv;
}

std::string written(const std::vector<std::size_t>& pieces)
{
    std::string bytes;
    for (const std::size_t size : pieces) {
        for (std::size_t i = 0; i < size; ++i) {
            bytes += hostile::long_write_byte(bytes.size());
        }
    }
    return bytes;
}

// Where two outputs first differ, for a failure message.
std::string first_difference(const std::string& got, const std::string& want)
{
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) {
        ++at;
    }
    return "got " + std::to_string(got.size()) + " bytes, want " + std::to_string(want.size()) +
           "; first difference at offset " + std::to_string(at);
}

std::string write_error()
{
    return testing_support::message("输出错误：无法写入标准输出");
}

class LongWrite : public ::testing::TestWithParam<long_write_case> {};

TEST_P(LongWrite, ReachesAPipeWhole)
{
    const long_write_case& c = GetParam();
    testing_support::launch what;
    what.argv = command(c.pieces);
    const testing_support::outcome r = testing_support::run(what);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    const std::string want = written(c.pieces);
    EXPECT_TRUE(r.out == want) << first_difference(r.out, want);
    EXPECT_EQ(r.err, "") << hex_bytes(r.err);
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, LongWrite,
                         ::testing::Values(long_write_case{"one_write_longer_than_the_buffer",
                                                           {9000}},
                                           long_write_case{"between_buffered_bytes", {5, 9000, 3}},
                                           long_write_case{"after_a_full_buffer", {4096, 4097}},
                                           long_write_case{"more_than_a_pipe_holds", {300000, 1}}),
                         [](const auto& info) { return info.param.name; });

// The long write is the first to fail: nothing is buffered before it and
// nothing written after it, so only its own failure can make the status 1.
TEST(LongWriteToBrokenOutput, FullDeviceIsAWriteError)
{
    testing_support::launch what;
    what.argv = command({9000});
    what.out = testing_support::stdout_kind::full_device;
    const testing_support::outcome r = testing_support::run(what);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    EXPECT_EQ(r.err, write_error()) << hex_bytes(r.err);
    EXPECT_EQ(r.status, 1);
}

TEST(LongWriteToBrokenOutput, ClosedPipeIsAWriteError)
{
    hostile::spawn_options what;
    what.argv = command({9000});
    what.out = hostile::output_kind::closed_pipe;
    what.sigpipe_ignored = true;
    what.limit = std::chrono::seconds(20);
    const hostile::spawn_result r = hostile::spawn(what);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    EXPECT_EQ(r.err, write_error()) << hex_bytes(r.err);
    EXPECT_EQ(r.status, 1);
}

} // namespace
