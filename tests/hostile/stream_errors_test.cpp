// Standard streams that fail or would block. A standard input that cannot be
// read (a directory, a descriptor open only for writing) is a read error,
// never the end of input. A non-blocking standard input whose bytes arrive
// one at a time, and a non-blocking standard output that is full when the
// program first writes, must give exactly what the blocking streams give.
#include "hostile/program_facts.hpp"
#include "support/conformance.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using hostile::program_facts;
using testing_support::as_written;
using testing_support::command_for;
using testing_support::hex_bytes;

enum class input_kind {
    directory,  // descriptor 0 is the directory "/": a read fails with EISDIR
    write_only, // descriptor 0 is open for writing only: a read fails with EBADF
    trickle,    // a non-blocking pipe, fed one byte at a time with pauses
    ordinary,   // a pipe, written at once
};

struct setup {
    input_kind in = input_kind::ordinary;
    std::string input;
    bool full_nonblocking_output = false; // stdout non-blocking and full at the start
};

struct result {
    std::string out; // after the bytes that filled a full output
    std::string err;
    int status = -1;
    int signal = 0;
    bool timed_out = false;
};

void check(bool ok, const char* what)
{
    if (!ok) {
        throw std::runtime_error(std::string(what) + " failed");
    }
}

std::string read_all(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Fills a pipe until a write would block; returns how many bytes it took.
std::size_t fill(int fd)
{
    const std::string block(512, '#');
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0) {
            check(errno == EAGAIN, "filling the output pipe");
            return total;
        }
        total += static_cast<std::size_t>(n);
    }
}

// Ends the program if it runs past its time, so that a run that waits for
// ever fails instead of holding up the suite.
class watchdog {
public:
    explicit watchdog(pid_t pid)
        : thread_([this, pid] {
              std::unique_lock lock(mutex_);
              if (!done_changed_.wait_for(lock, std::chrono::seconds(20),
                                          [this] { return done_; })) {
                  fired_ = true;
                  ::kill(pid, SIGKILL);
              }
          })
    {
    }

    watchdog(const watchdog&) = delete;
    watchdog& operator=(const watchdog&) = delete;

    ~watchdog() { stop(); }

    // True if it had to end the program.
    bool stop()
    {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                done_ = true;
            }
            done_changed_.notify_one();
            thread_.join();
        }
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

// Waits until the program sleeps in poll: it has found its output full.
void wait_until_polling(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/wchan";
    for (int i = 0; i < 2000; ++i) {
        std::ifstream wchan(path);
        std::string where;
        wchan >> where;
        if (where.find("poll") != std::string::npos) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

result run(const std::string& program, const setup& how)
{
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0, "pipe");
    const int err = ::memfd_create("stderr", MFD_CLOEXEC);
    check(err >= 0, "memfd_create");
    std::size_t filled = 0;
    if (how.full_nonblocking_output) {
        ::fcntl(out[1], F_SETPIPE_SZ, 4096);
        ::fcntl(out[1], F_SETFL, O_NONBLOCK);
        filled = fill(out[1]);
    }
    if (how.in == input_kind::trickle) {
        ::fcntl(in[0], F_SETFL, O_NONBLOCK); // the program's descriptor 0 shares this
    }
    const std::vector<std::string> argv = command_for(program);

    const pid_t pid = ::fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        int stdin_fd = in[0];
        if (how.in == input_kind::directory) {
            stdin_fd = ::open("/", O_RDONLY | O_DIRECTORY);
        } else if (how.in == input_kind::write_only) {
            stdin_fd = ::open("/dev/null", O_WRONLY);
        }
        ::dup2(stdin_fd, 0);
        ::dup2(out[1], 1);
        ::dup2(err, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    watchdog dog(pid);

    for (const char byte : how.input) {
        if (how.in == input_kind::trickle) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (::write(in[1], &byte, 1) != 1) {
            break; // the program has ended
        }
    }
    ::close(in[1]);
    if (how.full_nonblocking_output) {
        wait_until_polling(pid);
    }
    ::fcntl(out[0], F_SETFL, 0);
    result r;
    r.out = read_all(out[0]);
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.timed_out = dog.stop();
    if (WIFEXITED(status)) {
        r.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
    }
    ::lseek(err, 0, SEEK_SET);
    r.err = read_all(err);
    ::close(err);
    check(r.out.size() >= filled, "the filler bytes came back");
    r.out.erase(0, filled);
    return r;
}

// What the blocking streams of the conformance harness give for input.
testing_support::outcome blocking_run(const std::string& program, const std::string& input)
{
    return testing_support::run({command_for(program), input});
}

void expect_same(const result& got, const testing_support::outcome& want)
{
    ASSERT_FALSE(got.timed_out) << "did not end";
    ASSERT_EQ(got.signal, 0) << "ended by signal " << got.signal;
    EXPECT_EQ(got.out, want.out) << "stdout\n  got:  " << hex_bytes(got.out)
                                 << "\n  want: " << hex_bytes(want.out);
    EXPECT_EQ(got.err, want.err) << "stderr\n  got:  " << hex_bytes(got.err)
                                 << "\n  want: " << hex_bytes(want.err);
    EXPECT_EQ(got.status, want.status);
}

class UnreadableInput : public ::testing::TestWithParam<program_facts> {};

// The run shows what it wrote before the read, says why it stopped, and fails.
TEST_P(UnreadableInput, IsAReadError)
{
    const program_facts& p = GetParam();
    const std::string prompt = p.prompts.empty() ? "" : p.prompts.front();
    const std::string err = as_written(testing_support::message("输入错误：无法读取标准输入"));
    for (const input_kind kind : {input_kind::directory, input_kind::write_only}) {
        SCOPED_TRACE(kind == input_kind::directory ? "a directory" : "a write-only descriptor");
        const result r = run(p.name, {kind, "", false});
        ASSERT_FALSE(r.timed_out) << "did not end";
        ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
        EXPECT_EQ(r.out, as_written(prompt)) << hex_bytes(r.out);
        EXPECT_EQ(r.err, err) << hex_bytes(r.err);
        EXPECT_EQ(r.status, 1);
    }
}

class FullNonblockingOutput : public ::testing::TestWithParam<program_facts> {};

TEST_P(FullNonblockingOutput, WaitsAndWritesEverything)
{
    const program_facts& p = GetParam();
    expect_same(run(p.name, {input_kind::ordinary, p.sample, true}),
                blocking_run(p.name, p.sample));
}

INSTANTIATE_TEST_SUITE_P(Programs, UnreadableInput, ::testing::ValuesIn(hostile::all_programs()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Programs, FullNonblockingOutput,
                         ::testing::ValuesIn(hostile::all_programs()),
                         [](const auto& info) { return info.param.name; });

struct trickle_case {
    std::string name;
    std::string program;
    std::string input;
};

void PrintTo(const trickle_case& c, std::ostream* os)
{
    *os << c.name;
}

// Each byte arrives on its own after a pause, so that nearly every read of
// the program finds the pipe empty first.
std::vector<trickle_case> trickle_cases()
{
    std::vector<trickle_case> cases;
    for (const program_facts& p : hostile::all_programs()) {
        cases.push_back({p.name + "_sample", p.name, p.sample});
    }
    const std::vector<trickle_case> more = {
        // White space and a sign split from the digits.
        {"reverse_digits_blanks_then_number", "reverse_digits", "  \n\t -456\n"},
        {"divmod_pair_two_numbers", "divmod_pair", "  -17 \n 5\n"},
        {"swap_pair_two_lines", "swap_pair", "3\n  5\n"},
        {"hex_and_prefixes", "hex_and", " 0xFF  0x0f0\n"},
        // A real number cut at the point and inside its exponent.
        {"int_frac_point_and_exponent", "int_frac", "-12.75e-1\n"},
        {"poly_y_point", "poly_y", "1.5\n"},
        {"circle_sphere_radius", "circle_sphere", "12\n"},
        // No number: the read fails the same way as on a blocking pipe.
        {"digit_sum_letters", "digit_sum", "  abc\n"},
        // A byte above 127 for the character programs.
        {"char_codes_gbk_lead_byte", "char_codes", "\xd6\xd0\n"},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

class TricklingNonblockingInput : public ::testing::TestWithParam<trickle_case> {};

TEST_P(TricklingNonblockingInput, GivesWhatABlockingPipeGives)
{
    const trickle_case& c = GetParam();
    expect_same(run(c.program, {input_kind::trickle, c.input, false}),
                blocking_run(c.program, c.input));
}

INSTANTIATE_TEST_SUITE_P(Cases, TricklingNonblockingInput, ::testing::ValuesIn(trickle_cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
