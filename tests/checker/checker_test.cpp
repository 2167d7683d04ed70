// The conformance suite used as a checker: run on folders that hold a
// plain C reverse_digits, a copy of this build's, and a digit_sum that
// hangs, crashes, writes without end and writes UTF-8, as a person runs it.
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The GBK bytes of "请输入一个数：逆序数为：", from iconv.
const char sentence_hex[] =
    "c7 eb ca e4 c8 eb d2 bb b8 f6 ca fd a3 ba c4 e6 d0 f2 ca fd ce aa a3 ba";

// The 14 programs besides reverse_digits, which together make the 15 in "of 15 programs". The
// tests look for this text as one piece, so the order and the separators must be those of the
// checker's summary, and a new program has to be added at its place in that order.
const char* const not_found_but_reverse_digits =
    "digit_sum, divmod_ten, divmod_pair, hours_minutes, swap_pair, z_value, cuboid_measure, "
    "hex_and, circle_sphere, int_frac, poly_y, lower_letter, char_codes, next_letters";

// Gives each test a temporary folder of its own, in which it lays out programs to check. The
// checker itself runs as a separate process, and the tests judge it by its exit status, its two
// output streams and its report file.
class Checker : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "checker_test.XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so it needs the string's own writable
        // buffer. root_ is set only after it succeeds: GoogleTest calls TearDown even when SetUp
        // fails, and the bare pattern must not be taken for a folder to remove.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }

    // Removes the links made by folder() but not the executables they lead to, since remove_all
    // doesn't follow symbolic links.
    void TearDown() override { fs::remove_all(root_); }

    // A folder of programs: each name links to an executable.
    std::string folder(const std::string& name,
                       std::initializer_list<std::pair<std::string, std::string>> programs)
    {
        const fs::path dir = root_ / name;
        fs::create_directory(dir);
        for (const auto& [program, executable] : programs) {
            // A relative target would be looked up from the new folder and not from the current
            // one, so the executables have to be given as absolute paths. A program listed twice
            // throws, because the link already exists.
            fs::create_symlink(executable, dir / program);
        }
        return dir.string();
    }

    // Only forms the name and creates nothing, which suits both a report still to be written and a
    // folder that has to be missing.
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    // Takes the arguments by value, so putting the checker's own path in front changes only this
    // copy.
    static testing_support::outcome check(std::vector<std::string> args)
    {
        args.insert(args.begin(), CHECKER);
        testing_support::launch what{args, ""};
        // This bounds the whole run of the checker, so it must leave room for every program run
        // inside it, including those that are stopped only at their own time limit.
        what.limit = std::chrono::seconds(120);
        // 64 << 20 is 67108864, 64 times the 1048576 bytes at which the checker stops a program's
        // stream, so a long report of failures still arrives whole.
        what.output_limit = 64 << 20;
        return testing_support::run(what);
    }

private:
    fs::path root_;
};

// A literal search, in which dots and brackets mean themselves. An empty part is found in any
// text.
bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The lines of the summary: from its heading to the end.
std::string summary_of(const std::string& out)
{
    // The line end in front makes sure the heading begins a line, and at + 1 then drops it. A
    // result without a heading is empty, so every check that expects something in the summary
    // fails.
    const std::size_t at = out.find("\nSummary of the programs in ");
    return at == std::string::npos ? "" : out.substr(at + 1);
}

TEST_F(Checker, PlainCProgramFailsAboveTheIntRange)
{
    // With a long of 64 bits, 2147483648 is read whole and then cut down to an int, which gives
    // the negative number this test expects.
    if (sizeof(long) < 8) {
        GTEST_SKIP() << "glibc's scanf reads 2147483648 as 2147483647 where long has 32 bits, as "
                        "the programs do, and the plain C program fails no case above the range";
    }
    const std::string dir = folder("plain_c", {{"reverse_digits", PLAIN_C_REVERSE_DIGITS}});
    const std::string xml = path("report.xml");
    const auto r = check({"--bin-dir=" + dir, "--gtest_output=xml:" + xml});
    // Status 1 means that the check ran and a program failed it, while a wrong argument gives 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.out, "Checking 1 of 15 programs in " + dir + ": reverse_digits\n")) << r.out;

    // 2147483648 is read as 2147483647: 21474836 + 740. glibc's scanf reads
    // it as -2147483648: -21474836 - 40 - 800.
    const std::string report = dir +
                               "/reverse_digits: Failure\n"
                               "reverse_digits.above_int_max\n"
                               "  input: \"2147483648\"\n"
                               "  stdout: first difference at offset 24\n"
                               "    want: \"请输入一个数：逆序数为：21475576\"\n"
                               "    got:  \"请输入一个数：逆序数为：-21475676\"\n" +
                               std::string(10 + 1 + 24, ' ') +
                               "^\n"
                               "  stderr: as expected, \"\"\n"
                               "  exit status: 0, as expected\n"
                               "  in hexadecimal:\n"
                               "    stdout want: " +
                               sentence_hex +
                               " 32 31 34 37 35 35 37 36\n"
                               "    stdout got:  " +
                               sentence_hex + " 2d 32 31 34 37 35 36 37 36\n";
    // The report is searched for as one piece, so each space in it counts. The sentence has 12
    // characters of two GBK bytes, hence offset 24, where "-" (2d) stands instead of "2" (32). The
    // same characters take 24 columns on a terminal, and the caret line adds 10 for "    got:  "
    // and 1 for the quotation mark.
    EXPECT_TRUE(has(r.out, report)) << r.out;

    // No number: the prompt alone, the message and status 1 are wanted.
    EXPECT_TRUE(has(r.out, "reverse_digits.no_number\n"
                           "  input: \"abc\"\n"
                           "  stdout: first difference at offset 14\n"
                           "    want: \"请输入一个数：\"\n"
                           "    got:  \"请输入一个数：逆序数为：0\"\n"))
        << r.out;
    // Each stream is compared from its own start. On stdout the wanted text ends after the
    // prompt's 7 characters, or 14 bytes, while on stderr nothing was written, so the difference
    // is at 0.
    EXPECT_TRUE(has(r.out, "  stderr: first difference at offset 0\n"
                           "    want: \"输入错误：需要一个整数\\n\"\n"
                           "    got:  \"\"\n"))
        << r.out;
    EXPECT_TRUE(has(r.out, "  exit status: want 1, got 0\n")) << r.out;

    // Only reverse_digits was run; the others are named once, in the summary.
    EXPECT_FALSE(has(r.out, "[ RUN      ] digit_sum.")) << r.out;
    const std::string summary = summary_of(r.out);
    EXPECT_TRUE(has(summary, "Summary of the programs in " + dir + ":\n")) << r.out;
    // The numbers of cases are left open, so that cases can be added to the suite without a change
    // here. The first failure is named, so a case that fails before above_int_max would break
    // this.
    EXPECT_TRUE(std::regex_search(
        summary,
        std::regex(
            R"(\n  reverse_digits  FAILED  [0-9]+ passed, [0-9]+ failed \(first: reverse_digits\.above_int_max\)\n)")))
        << summary;
    EXPECT_TRUE(has(summary, std::string("  not found, so not checked: ") +
                                 not_found_but_reverse_digits + "\n"))
        << summary;

    // The JUnit report names the program and the case.
    std::ifstream file(xml);
    // If the report wasn't written, the text stays empty and the next check fails.
    std::stringstream junit;
    junit << file.rdbuf();
    EXPECT_TRUE(has(junit.str(), "<testsuite name=\"reverse_digits\"")) << junit.str();
    // [^>]* allows other attributes, such as the time, but can't run past the end of the tag, and
    // \s* spans the line end. So the failure has to belong to this very case.
    EXPECT_TRUE(std::regex_search(
        junit.str(),
        std::regex(
            R"(<testcase name="above_int_max"[^>]* classname="reverse_digits">\s*<failure )")))
        << junit.str();
    // A case that passed has no child element, so its tag closes itself.
    EXPECT_TRUE(std::regex_search(
        junit.str(),
        std::regex(R"(<testcase name="three_digits"[^>]* classname="reverse_digits" />)")))
        << junit.str();
    EXPECT_FALSE(has(junit.str(), "digit_sum")) << junit.str();
}

TEST_F(Checker, RightProgramPasses)
{
    // The second program hangs and crashes when it is run, so status 0 and the lack of its name in
    // the output show that --programs kept it out.
    const std::string dir = folder(
        "right", {{"reverse_digits", RIGHT_REVERSE_DIGITS}, {"digit_sum", MISBEHAVING_DIGIT_SUM}});
    const auto r = check({"--bin-dir=" + dir, "--programs=reverse_digits"});
    EXPECT_EQ(r.status, 0) << r.out;
    // The total is now the number of programs asked for, 1, and no longer all 15.
    EXPECT_TRUE(has(r.out, "Checking 1 of 1 programs in " + dir + ": reverse_digits\n")) << r.out;
    EXPECT_FALSE(has(r.out, "digit_sum")) << r.out;
    // regex_match has to cover the whole summary, so an extra line, such as one about programs not
    // found, fails the test.
    EXPECT_TRUE(std::regex_match(summary_of(r.out),
                                 std::regex("Summary of the programs in " + dir +
                                            ":\n  reverse_digits  PASSED  [0-9]+ passed\n")))
        << r.out;
}

TEST_F(Checker, ProgramNamedButNotFoundFails)
{
    const std::string dir = folder("named", {{"reverse_digits", RIGHT_REVERSE_DIGITS}});
    const auto r = check({"--bin-dir=" + dir, "--programs=reverse_digits,digit_sum"});
    // Asking for a program by name makes its absence a failure, although reverse_digits passes.
    // Without --programs a missing program needn't be one: CaseChosenByName gets status 0 from a
    // folder that holds only reverse_digits.
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string summary = summary_of(r.out);
    EXPECT_TRUE(has(summary, "\n  reverse_digits  PASSED  ")) << r.out;
    EXPECT_TRUE(has(summary, "\n  not found, so not checked: digit_sum\n")) << r.out;
}

TEST_F(Checker, NothingFoundFails)
{
    const std::string dir = folder("empty", {});
    const auto r = check({"--bin-dir=" + dir});
    // A check of nothing must not look like success, or a wrong folder would pass unnoticed.
    EXPECT_EQ(r.status, 1) << r.out;
    // With no program to list, the line ends after the folder, without a colon.
    EXPECT_TRUE(has(r.out, "Checking 0 of 15 programs in " + dir + "\n")) << r.out;
    EXPECT_TRUE(has(summary_of(r.out), "  no case was checked\n"
                                       "  not found, so not checked: reverse_digits, " +
                                           std::string(not_found_but_reverse_digits) + "\n"))
        << r.out;
}

// CTest runs each case by name, so a case of a program that is missing
// fails there, and a text-mode case is skipped for a Linux build.
TEST_F(Checker, CaseChosenByName)
{
    const std::string dir = folder("by_name", {{"reverse_digits", RIGHT_REVERSE_DIGITS}});
    const auto missing = check({"--bin-dir=" + dir, "--gtest_filter=digit_sum.zero"});
    EXPECT_EQ(missing.status, 1) << missing.out;
    EXPECT_TRUE(has(summary_of(missing.out), "  no case was checked\n")) << missing.out;

    const auto text_mode =
        check({"--bin-dir=" + dir, "--gtest_filter=reverse_digits.text_mode_ctrl_z_first"});
    // A skipped case gives status 0, unlike the missing program above, which gives 1.
    EXPECT_EQ(text_mode.status, 0) << text_mode.out;
    EXPECT_TRUE(has(text_mode.out, "[  SKIPPED ] reverse_digits.text_mode_ctrl_z_first\n"))
        << text_mode.out;
}

TEST_F(Checker, UnknownProgramIsAnError)
{
    // The folder exists and the first name is a known one, so only "nope" can be the cause of the
    // error.
    const auto r = check({"--bin-dir=" + folder("unknown", {}), "--programs=reverse_digits,nope"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "no program is named \"nope\"")) << r.err;
    // Nothing on stdout shows that the names are checked before the heading is printed or a
    // program is run.
    EXPECT_EQ(r.out, "");
}

TEST_F(Checker, MissingFolderIsAnError)
{
    const auto r = check({"--bin-dir=" + path("nowhere")});
    EXPECT_EQ(r.status, 2);
    // The whole of stderr is compared, so the message has to be the only one.
    EXPECT_EQ(r.err, "conformance: there is no folder " + path("nowhere") + "\n");
}

TEST_F(Checker, HangCrashAndEndlessOutputAreReportedAndTheCheckGoesOn)
{
    const std::string dir = folder("misbehaving", {{"reverse_digits", RIGHT_REVERSE_DIGITS},
                                                   {"digit_sum", MISBEHAVING_DIGIT_SUM}});
    // One program misbehaves in a different way for each input: "0", "7", "45" and "123\n". The
    // limit of 1 s keeps the hanging case short.
    const auto r = check({"--bin-dir=" + dir, "--time-limit=1"});
    EXPECT_EQ(r.status, 1);
    // "0" never ends.
    EXPECT_TRUE(has(r.out, "digit_sum.zero\n"
                           "  input: \"0\"\n"
                           "  did not end within 1 s: stopped\n"
                           "  (what it wrote may still have been in its own output buffer, which "
                           "is\n"
                           "   written out at its exit or at fflush(stdout), so it may not show "
                           "below)\n"))
        << r.out;
    // The UTF-8 bytes of the prompt read as GBK, as Python's gbk codec reads
    // them too: "\xaa" starts no GBK character.
    EXPECT_TRUE(has(r.out, "    got:  \"璇疯緭鍏ヤ竴涓\\xaa涓変綅鏁帮細\"\n")) << r.out;
    // The note gives the text as its author would read it, next to the garbled form that a GBK
    // console shows.
    EXPECT_TRUE(
        has(r.out, "    (in UTF-8 that reads \"请输入一个三位数：\": the console shows GBK)\n"))
        << r.out;
    // A program that was stopped has no exit status, and the line says why. One that crashed names
    // its signal instead.
    EXPECT_TRUE(has(r.out, "  exit status: want 0, got none: stopped\n")) << r.out;
    // "7" crashes.
    EXPECT_TRUE(has(r.out, "digit_sum.one_digit\n")) << r.out;
    EXPECT_TRUE(has(r.out, "  exit status: want 0, got none: ended by signal SIGSEGV\n")) << r.out;
    // "45" writes without end.
    EXPECT_TRUE(has(r.out, "digit_sum.two_digits\n"
                           "  input: \"45\"\n"
                           "  wrote more than 1048576 bytes on one stream: stopped\n"))
        << r.out;
    // "123\n" gives the right text, in the wrong encoding.
    EXPECT_TRUE(has(r.out, "digit_sum.three_digits\n"
                           "  input: \"123\\n\"\n"
                           "  stdout: first difference at offset 0\n"))
        << r.out;
    EXPECT_TRUE(has(r.out, "    (that is the expected text in UTF-8: the console shows GBK)\n"))
        << r.out;

    const std::string summary = summary_of(r.out);
    EXPECT_TRUE(has(summary, "\n  reverse_digits  PASSED  ")) << r.out;
    // Names are padded to the longest, reverse_digits with 14 characters, so two columns further
    // on both verdicts line up: 9 characters and 7 spaces here.
    EXPECT_TRUE(has(summary, "\n  digit_sum       FAILED  0 passed, ")) << r.out;
    // "First" follows the order of the cases in the suite, where three_digits comes before zero,
    // and not the order of the checks in this test.
    EXPECT_TRUE(has(summary, " failed (first: digit_sum.three_digits)\n")) << r.out;
}

TEST_F(Checker, ProgramThatCannotStart)
{
    const std::string dir = folder("not_executable", {});
    // The stream is a temporary, so the file is written and closed by the end of this statement. A
    // file made this way has no execute permission: the checker finds the program, but the system
    // refuses to start it with "Permission denied".
    std::ofstream(dir + "/reverse_digits") << "not a program\n";
    const auto r = check({"--bin-dir=" + dir, "--gtest_filter=reverse_digits.three_digits"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.out, "reverse_digits.three_digits\n"
                           "  input: \"123\"\n"
                           "  could not be started: " +
                               dir + "/reverse_digits: Permission denied\n"))
        << r.out;
}

} // namespace
