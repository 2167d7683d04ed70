// What a program leaves unread stays for whatever reads its standard input
// next: a file that can seek is left at the first byte the program did not
// take, as the C library leaves its streams at exit, so that
// "{ program; cat; } < file" shows cat the rest.
#include "hostile/program_facts.hpp"
#include "support/programs.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using hostile::program_facts;
using testing_support::command_for;

// Runs the program on a file holding input, its output discarded, and gives
// the file's offset after it: where the program left its standard input.
// -1 if the run could not be made.
long offset_after_run(const std::string& program, const std::string& input)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(input.data(), 1, input.size(), file) != input.size() ||
        std::fflush(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        return -1;
    }
    const int fd = fileno(file);
    const std::vector<std::string> argv = command_for(program);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(fd, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    const bool ran = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                     WEXITSTATUS(status) != 127;
    const long offset = ran ? static_cast<long>(::lseek(fd, 0, SEEK_CUR)) : -1;
    std::fclose(file);
    return offset;
}

class UnreadInput : public ::testing::TestWithParam<program_facts> {};

TEST_P(UnreadInput, StaysInASeekableFile)
{
    const program_facts& p = GetParam();
    const std::string rest = "\n and the rest, for the next reader\n";
    // The sample's last number, or its one byte, ends just before its newline.
    std::string sample = p.sample;
    if (!sample.empty() && sample.back() == '\n') {
        sample.pop_back();
    }
    EXPECT_EQ(offset_after_run(p.name, sample + rest), static_cast<long>(sample.size()))
        << "after a run on the sample";
    if (p.reads_numbers) {
        // A sign with no digit after it stays taken; the byte after it does not.
        EXPECT_EQ(offset_after_run(p.name, " \n+x" + rest), 3) << "after a failed read";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, UnreadInput, ::testing::ValuesIn(hostile::all_programs()),
                         [](const auto& info) { return info.param.name; });

} // namespace
