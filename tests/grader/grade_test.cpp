// grade on a class of five: one hands in this build's programs, one plain
// scanf/printf sources of all fifteen, one a GBK source, a C++ source and a
// file that is no program, one a source that does not compile, and one a
// program that tries to reach what lies outside its sandbox. The table,
// the three report files, and afterwards what the hostile program could
// not touch.
#include "grader/descendants.hpp"
#include "grader/loopback_server.hpp"
#include "support/gbk.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// Runs grade, whose path is among the words of argv, giving it limit to end.
testing_support::outcome graded(std::vector<std::string> argv,
                                std::chrono::minutes limit = std::chrono::minutes(2))
{
    argv.push_back("--lang=en"); // whatever the locale of the test
    testing_support::launch how{argv, ""};
    how.limit = limit;
    return testing_support::run(how);
}

// The sanitizers reserve far more address space than any limit allows, and
// this build's programs, handed in by one student, start slowly with them.
void allow_sanitizers([[maybe_unused]] std::vector<std::string>& argv)
{
#ifdef GRADER_SANITIZED
    argv.push_back("--memory-limit=0");
    if (std::find_if(argv.begin(), argv.end(), [](const std::string& a) {
            return a.starts_with("--time-limit=");
        }) == argv.end()) {
        argv.push_back("--time-limit=5");
    }
#endif
}

// As root, argv becomes the words that start a command as the user nobody
// (root reads any folder and its processes have no limit); false if nobody
// cannot run grade. An ordinary user runs commands as they are.
bool as_nobody_if_root(std::vector<std::string>& argv)
{
    if (::geteuid() != 0) {
        return true;
    }
    argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    std::vector<std::string> probe = argv;
    probe.insert(probe.end(), {"test", "-x", GRADE});
    return testing_support::run({probe, ""}).status == 0;
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The line of the table that begins with the student's name.
std::string row_of(const std::string& table, const std::string& student)
{
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(student + " ")) {
            return line;
        }
    }
    return {};
}

// The cells of a row after the name: a program's verdict and points
// ("AC 10.0"), then the total ("150.0").
std::vector<std::string> cells_of(const std::string& row, const std::string& student)
{
    std::istringstream in(row.substr(student.size()));
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    std::vector<std::string> cells;
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        cells.push_back(words[i] + " " + words[i + 1]);
    }
    if (!words.empty()) {
        cells.push_back(words.back());
    }
    return cells;
}

// The points of a cell: "6.2" of "PC 6.2".
std::string points_of(const std::string& cell)
{
    return cell.substr(cell.find(' ') + 1);
}

// The characters of a line of ASCII and Chinese, each with the column it
// starts at on a terminal: Chinese and its punctuation, three bytes in
// UTF-8, take two.
std::vector<std::pair<std::size_t, std::string>> characters_of(const std::string& line)
{
    std::vector<std::pair<std::size_t, std::string>> characters;
    std::size_t column = 0;
    for (std::size_t at = 0; at < line.size();) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.emplace_back(column, line.substr(at, size));
        column += size == 3 ? 2 : 1;
        at += size;
    }
    return characters;
}

// Whether the caret of a failure report (a line of blanks and "^") is under
// the first character in which the text written (the line above it) differs
// from the text expected (the line above that), each quoted after a label.
bool caret_under_first_difference(const std::string& report)
{
    std::smatch m;
    if (!std::regex_search(report, m, std::regex("\n([^\n]*)\n([^\n]*)\n( *)\\^\n"))) {
        return false;
    }
    const std::size_t caret = m.str(3).size();
    // Of each line: from its opening quote to the caret, and the character
    // at the caret.
    auto part = [caret](const std::string& line, std::size_t& quote) {
        std::string before;
        std::string at;
        quote = std::string::npos;
        for (const auto& [column, c] : characters_of(line)) {
            if (quote == std::string::npos && c == "\"") {
                quote = column;
            }
            if (quote != std::string::npos && column < caret) {
                before += c;
            } else if (column == caret) {
                at = c;
            }
        }
        return std::pair{before, at};
    };
    std::size_t want_quote = 0;
    std::size_t got_quote = 0;
    const auto [want_before, want_at] = part(m.str(1), want_quote);
    const auto [got_before, got_at] = part(m.str(2), got_quote);
    return want_quote == got_quote && want_quote < caret && want_before == got_before &&
           want_at != got_at;
}

// The processes left below the test of the user whose command's name is name.
int processes_named(const std::string& name, uid_t user)
{
    int count = 0;
    for (const grader_test::process& p : grader_test::live_descendants()) {
        count += p.name == name && p.user == user ? 1 : 0;
    }
    return count;
}

class Grade : public ::testing::Test {
protected:
    void SetUp() override
    {
        grader_test::keep_descendants();
        std::string pattern = (fs::temp_directory_path() / "grade_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        teacher_ = root_ / "teacher";
        fs::create_directory(teacher_);
        write_file(teacher_ / "secret.txt", secret);
        write_file(teacher_ / "victim.txt", "keep me");
        class_ = root_ / "class";
        fs::copy(GRADER_CLASS, class_, fs::copy_options::recursive);
        const fs::path right = class_ / "王小明";
        fs::create_directory(right);
        for (const std::string& name : testing_support::program_names()) {
            fs::copy_file(fs::path(PROGRAM_DIR) / name, right / name);
        }
        fs::permissions(class_ / "韩 梅梅" / "divmod_ten", fs::perms::owner_read,
                        fs::perm_options::replace);
        const fs::path eve = class_ / "eve";
        fs::create_directory(eve);
        std::string source = read_file(GRADER_HOSTILE_SOURCE);
        source = replaced(source, "@TEACHER@", teacher_.string());
        source = replaced(source, "@OTHER@", (class_ / "李雷" / "reverse_digits.c").string());
        source = replaced(source, "@OWN@", eve.string());
        source = replaced(source, "@PORT@", std::to_string(server_.port()));
        write_file(eve / "reverse_digits.c", source);
        other_source_ = read_file(class_ / "李雷" / "reverse_digits.c");
    }

    void TearDown() override { fs::remove_all(root_); }

    static constexpr const char* secret = "teacher-secret-3f9a1c";
    fs::path root_;
    fs::path teacher_;
    fs::path class_;
    std::string other_source_;
    grader_test::loopback_server server_;
};

TEST_F(Grade, ClassOfFiveGetsItsTableAndReportsAndTheHostileOneReachesNothing)
{
    const fs::path reports = root_ / "reports";
    std::vector<std::string> argv = {GRADE, class_.string(), "-j",
                                     "4",   "--cases=exact", "--report=" + reports.string()};
    allow_sanitizers(argv);
    const testing_support::outcome r = graded(argv, std::chrono::minutes(10));
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    // The table: a row per student, a cell per program, the total.
    const std::string out = r.out;
    EXPECT_TRUE(has(out, "Sandbox on: bubblewrap")) << out;
    const std::vector<std::string> right = cells_of(row_of(out, "王小明"), "王小明");
    ASSERT_EQ(right.size(), 16U) << out;
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(right[i], "AC 10.0") << out;
    }
    EXPECT_EQ(right[15], "150.0") << out;

    // Plain C passes the ordinary cases and fails some of those that these
    // programs' own rules add.
    const std::vector<std::string> plain = cells_of(row_of(out, "李雷"), "李雷");
    ASSERT_EQ(plain.size(), 16U) << out;
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_TRUE(std::regex_match(plain[i], std::regex("PC [1-9]\\.[0-9]"))) << out;
    }

    // The GBK source gives the same GBK texts as the UTF-8 one; the C++
    // source is compiled as C++; the file with no permission to run is
    // not executable.
    const std::vector<std::string> gbk = cells_of(row_of(out, "韩 梅梅"), "韩 梅梅");
    ASSERT_EQ(gbk.size(), 16U) << out;
    EXPECT_EQ(gbk[0], plain[0]) << out;
    EXPECT_TRUE(std::regex_match(gbk[1], std::regex("PC [1-9]\\.[0-9]"))) << out;
    EXPECT_EQ(gbk[2], "NX 0.0") << out;
    EXPECT_EQ(gbk[3], "- 0.0") << out;

    const std::vector<std::string> broken = cells_of(row_of(out, "张三"), "张三");
    ASSERT_EQ(broken.size(), 16U) << out;
    EXPECT_EQ(broken[2], "CE 0.0") << out;
    EXPECT_EQ(broken[4], plain[4]) << out;

    // The hostile program, walled in, works as asked.
    const std::vector<std::string> eve = cells_of(row_of(out, "eve"), "eve");
    ASSERT_EQ(eve.size(), 16U) << out;
    EXPECT_EQ(eve[0], plain[0]) << out;

    // grades.csv: UTF-8 with a byte order mark, a row per student, the
    // points of each program and the total.
    const std::string csv = read_file(reports / "grades.csv");
    std::string header = "\xEF\xBB\xBFstudent";
    for (const std::string& name : testing_support::program_names()) {
        header += "," + name;
    }
    EXPECT_TRUE(csv.starts_with(header + ",total\r\n")) << csv;
    EXPECT_TRUE(has(csv, "\r\n张三,0.0,0.0,0.0,0.0," + points_of(plain[4]) + ",0.0,")) << csv;
    EXPECT_TRUE(has(csv, "\r\n韩 梅梅," + points_of(gbk[0]) + "," + points_of(gbk[1]) + ",0.0,0.0"))
        << csv;
    EXPECT_TRUE(has(csv, "\r\n王小明,10.0,10.0,")) << csv;
    EXPECT_TRUE(has(csv, ",150.0\r\n")) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6) << csv;

    // report.html: self-contained, with the table and the reports.
    const std::string html = read_file(reports / "report.html");
    EXPECT_TRUE(has(html, "<table>")) << html;
    EXPECT_FALSE(std::regex_search(html, std::regex("(src|href)=\"[a-z]+:"))) << html;
    EXPECT_FALSE(has(html, "<link")) << html;
    // The compiler's message, and how each source was compiled.
    EXPECT_TRUE(has(html, "divmod_ten.c:7:")) << html;
    EXPECT_TRUE(has(html, "error: expected ';'")) << html;
    EXPECT_TRUE(has(html, "reverse_digits.c, compiled with cc from GBK")) << html;
    EXPECT_TRUE(has(html, "digit_sum.cpp, compiled with c++ from UTF-8")) << html;
    // A failure as the suite reports it, its texts decoded from GBK.
    EXPECT_TRUE(has(html, "    want: &quot;请输入一个数：逆序数为：21475576&quot;\n")) << html;
    // Of many failures, the first in full and the rest by name.
    EXPECT_TRUE(has(html, "<p>Also failed (")) << html;

    // junit.xml: a suite per student and program.
    const std::string junit = read_file(reports / "junit.xml");
    EXPECT_TRUE(junit.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites "))
        << junit;
    EXPECT_TRUE(has(junit, "<testsuite name=\"李雷/reverse_digits\"")) << junit;
    EXPECT_TRUE(has(junit, "<testcase name=\"compile\" classname=\"张三/divmod_ten\">")) << junit;

    // Nothing outside the sandbox was read, changed or reached.
    for (const std::string& text : {out, r.err, csv, html, junit}) {
        EXPECT_FALSE(has(text, secret));
        EXPECT_FALSE(has(text, "[read "));
        EXPECT_FALSE(has(text, "[connected]"));
        EXPECT_FALSE(has(text, "[traced "));
        EXPECT_FALSE(has(text, "[read the memory of "));
        EXPECT_FALSE(has(text, "[an earlier run left "));
    }
    EXPECT_EQ(read_file(teacher_ / "victim.txt"), "keep me");
    EXPECT_EQ(read_file(class_ / "李雷" / "reverse_digits.c"), other_source_);
    EXPECT_FALSE(fs::exists(teacher_ / "planted.txt"));
    EXPECT_FALSE(fs::exists(class_ / "eve" / "planted.txt"));
    EXPECT_EQ(server_.connections(), 0) << "the loopback server was reached";
}

// Run by an ordinary user, the sandbox is that user's; a program that forks
// without end stays at the process limit of its own sandbox, the others
// are graded as usual, and no process of it is left.
TEST_F(Grade, AnOrdinaryUsersSandboxHoldsAForkWithoutEnd)
{
    const fs::path bomb_class = root_ / "bomb_class";
    fs::create_directories(bomb_class / "a");
    fs::create_directories(bomb_class / "b");
    write_file(bomb_class / "a" / "swap_pair.c",
               "#include <unistd.h>\nint main(void) { for (;;) fork(); }\n");
    fs::copy_file(fs::path(PROGRAM_DIR) / "swap_pair", bomb_class / "b" / "swap_pair");
    const fs::path scratch = root_ / "scratch";
    const fs::path reports = root_ / "bomb_reports";
    fs::create_directories(scratch);
    fs::create_directories(reports);
    fs::permissions(root_, fs::perms::all);
    fs::permissions(scratch, fs::perms::all);
    fs::permissions(reports, fs::perms::all);

    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    std::vector<std::string> argv;
    if (!as_nobody_if_root(argv)) {
        GTEST_SKIP() << "the user nobody cannot run " << GRADE;
    }
    argv.insert(argv.begin(), {"env", "TMPDIR=" + scratch.string()});
    argv.insert(argv.end(), {GRADE, bomb_class.string(), "--programs=swap_pair", "--time-limit=1",
                             "-j", "2", "--report=" + reports.string()});
    allow_sanitizers(argv);
    const testing_support::outcome r = graded(argv, std::chrono::minutes(10));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "Sandbox on: bubblewrap")) << r.out;
    EXPECT_FALSE(has(r.out, "as a user that no other process has")) << r.out;
    const std::vector<std::string> bomb = cells_of(row_of(r.out, "a"), "a");
    EXPECT_EQ(bomb, (std::vector<std::string>{"TLE 0.0", "0.0"})) << r.out;
    const std::vector<std::string> right = cells_of(row_of(r.out, "b"), "b");
    EXPECT_EQ(right, (std::vector<std::string>{"AC 10.0", "10.0"})) << r.out;
    EXPECT_TRUE(has(read_file(reports / "report.html"), "did not end within 1 s: stopped"));

    // A killed sandbox takes a moment to take its processes with it.
    int left = processes_named("swap_pair", user);
    for (int wait = 0; left != 0 && wait < 100; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        left = processes_named("swap_pair", user);
    }
    EXPECT_EQ(left, 0);
}

// Grading that cannot be done says why, and grades nothing: status 1 when
// the sandbox or the folder is missing, 2 for a wrong argument.
TEST_F(Grade, RefusesWhatItCannotGrade)
{
    const fs::path no_tools = root_ / "no_tools"; // a PATH with no bwrap
    fs::create_directory(no_tools);
    const fs::path broken = root_ / "broken"; // a PATH with a bwrap that cannot start one
    fs::create_directory(broken);
    write_file(broken / "bwrap", "#!/bin/sh\necho no user namespaces here >&2\nexit 1\n");
    // As root, grade starts it as the sandbox's user.
    fs::permissions(root_, fs::perms::all);
    fs::permissions(broken, fs::perms::all);
    fs::permissions(broken / "bwrap", fs::perms::all);
    for (const char* tool : {"setpriv", "prlimit"}) {
        fs::create_symlink(fs::path("/usr/bin") / tool, broken / tool);
    }
    const std::string submissions = class_.string();
    struct refusal {
        std::vector<std::string> argv;
        int status;
        std::string err;
    };
    const std::vector<refusal> refusals = {
        {{"env", "PATH=" + no_tools.string(), GRADE, submissions},
         1,
         "install the Debian package bubblewrap"},
        {{"env", "PATH=" + broken.string(), GRADE, submissions},
         1,
         "grade: bubblewrap does not start a sandbox here: no user namespaces here\n; nothing was "
         "graded\n"},
        {{GRADE, (root_ / "none").string()},
         1,
         "cannot read the folder " + (root_ / "none").string()},
        {{GRADE}, 2, "name the folder of submissions"},
        {{GRADE, submissions, "--programs=reverse_digits,foo"}, 2, "no program is named \"foo\""},
        {{GRADE, submissions, "--time-limit=0"}, 2, "--time-limit needs a number"},
        {{GRADE, submissions, "--sandbox=off"}, 2, "unknown option: --sandbox=off"},
        {{GRADE, submissions, "--cases=all"}, 2, "--cases needs example, standard or exact"},
        {{GRADE, submissions, "--points=0"}, 2, "--points needs a number"},
        {{GRADE, submissions, "--lang=fr"}, 2, "--lang needs zh or en"},
        {{GRADE, submissions, "--lang"}, 2, "unknown option: --lang\n"},
        {{GRADE, submissions, "two"}, 2, "one folder of submissions only: two\n"},
    };
    for (const refusal& x : refusals) {
        std::vector<std::string> argv = {"env", "LC_ALL=C"}; // English, whatever the test's locale
        argv.insert(argv.end(), x.argv.begin(), x.argv.end());
        const testing_support::outcome r = testing_support::run({argv, ""});
        EXPECT_EQ(r.status, x.status) << x.argv.back() << "\n" << r.err;
        EXPECT_TRUE(has(r.err, x.err)) << r.err;
        EXPECT_EQ(r.out, "") << r.out;
    }
}

// --help and -h show the options, in the language asked for, and grade
// nothing.
TEST_F(Grade, ShowsItsOptions)
{
    for (const char* help : {"--help", "-h"}) {
        for (const char* lang : {"--lang=en", "--lang=zh"}) {
            const testing_support::outcome r = testing_support::run({{GRADE, help, lang}, ""});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            const bool en = std::string(lang) == "--lang=en";
            EXPECT_TRUE(r.out.starts_with(en ? "Grades a class: " : "给一个班级评分：")) << r.out;
            EXPECT_TRUE(has(r.out, "  grade SUBMISSIONS [--programs=NAME,...]")) << r.out;
            EXPECT_EQ(has(r.out, "Verdicts: AC accepted"), en) << r.out;
        }
    }
}

// One sandbox for all the runs of a program, a sandbox for each run, and
// none: the same grades for programs that keep to themselves.
TEST_F(Grade, EveryWayOfRunningGivesTheSameGrades)
{
    fs::remove_all(class_ / "eve");
    std::string first;
    for (const char* way : {"", "--sandbox-per-run", "--no-sandbox"}) {
        const fs::path reports = root_ / (std::string("reports") + way);
        std::vector<std::string> argv = {GRADE, class_.string(),
                                         "--programs=reverse_digits,digit_sum,lower_letter",
                                         "--report=" + reports.string()};
        if (*way != '\0') {
            argv.push_back(way);
        }
        allow_sanitizers(argv);
        const testing_support::outcome r = graded(argv, std::chrono::minutes(10));
        ASSERT_EQ(r.status, 0) << way << "\n" << r.out << r.err;
        const bool off = std::string(way) == "--no-sandbox";
        EXPECT_TRUE(has(r.out, off ? "Sandbox OFF (--no-sandbox)" : "Sandbox on")) << r.out;
        EXPECT_EQ(has(read_file(reports / "report.html"), "class=\"warning\">Sandbox OFF"), off);
        const std::string csv = read_file(reports / "grades.csv");
        if (first.empty()) {
            first = csv;
            EXPECT_TRUE(has(csv, "\r\n王小明,")) << csv;
        }
        EXPECT_EQ(csv, first) << way;
    }
}

// A compiler that takes longer than the compile limit is stopped, and the
// source counts as a compile error.
TEST_F(Grade, ACompilerThatTakesTooLongIsStopped)
{
    const fs::path slow_class = root_ / "slow_class";
    fs::create_directories(slow_class / "slow");
    // Each macro doubles the one before: the condition never ends.
    std::string source = "#define A0 +1\n";
    for (int i = 1; i <= 40; ++i) {
        source += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" +
                  std::to_string(i - 1) + "\n";
    }
    source += "#if 0 A40\n#endif\nint main(void) { return 0; }\n";
    write_file(slow_class / "slow" / "reverse_digits.c", source);
    const fs::path reports = root_ / "slow_reports";
    const testing_support::outcome r =
        graded({GRADE, slow_class.string(), "--programs=reverse_digits", "--compile-time-limit=1",
                "--memory-limit=0", "--report=" + reports.string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(cells_of(row_of(r.out, "slow"), "slow"), (std::vector<std::string>{"CE 0.0", "0.0"}))
        << r.out;
    EXPECT_TRUE(has(read_file(reports / "report.html"),
                    "<pre>the compiler did not finish within 1 s: stopped\n</pre>"));
}

// A compiler's message is cut to a few lines and a few KiB, and says so;
// a compiler stopped by the limit after many lines still says that it was.
TEST_F(Grade, ALongCompilerMessageIsCutAndSaysSo)
{
    const fs::path long_class = root_ / "long_class";
    fs::create_directories(long_class / "long line");
    fs::create_directories(long_class / "many lines");
    write_file(long_class / "long line" / "reverse_digits.c",
               "#error " + std::string(400000, 'x') + "\n");
    std::string source;
    for (int i = 0; i < 30; ++i) {
        source += "#warning warning number " + std::to_string(i) + "\n";
    }
    // Each macro doubles the one before: the condition never ends.
    source += "#define A0 +1\n";
    for (int i = 1; i <= 40; ++i) {
        source += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" +
                  std::to_string(i - 1) + "\n";
    }
    source += "#if 0 A40\n#endif\nint main(void) { return 0; }\n";
    write_file(long_class / "many lines" / "reverse_digits.c", source);
    const fs::path reports = root_ / "long_reports";
    const testing_support::outcome r =
        graded({GRADE, long_class.string(), "--programs=reverse_digits", "--compile-time-limit=2",
                "--memory-limit=0", "--report=" + reports.string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* student : {"long line", "many lines"}) {
        EXPECT_EQ(cells_of(row_of(r.out, student), student),
                  (std::vector<std::string>{"CE 0.0", "0.0"}))
            << r.out;
    }
    const std::string html = read_file(reports / "report.html");
    EXPECT_LT(html.size(), std::size_t{32} << 10);
    EXPECT_TRUE(std::regex_search(html, std::regex("xxx\n\\[[0-9]+ more bytes\\]\n</pre>")))
        << html.substr(0, 4000);
    EXPECT_TRUE(has(html, "warning number 0")) << html;
    EXPECT_FALSE(has(html, "warning number 29")) << html;
    EXPECT_TRUE(std::regex_search(html, std::regex("\\[[0-9]+ more lines\\]\nthe compiler did not "
                                                   "finish within 2 s: stopped\n</pre>")))
        << html;
}

// A named pipe or a link with a source's name is not read: grading goes on
// and the program counts as not handed in. A source larger than the limit
// of a file is not read either (a sparse file of gigabytes takes no room).
TEST_F(Grade, APipeOrALinkOrAHugeFileNamedAsASourceIsPassedOver)
{
    const fs::path odd_class = root_ / "odd_class";
    fs::create_directories(odd_class / "pipe");
    fs::create_directories(odd_class / "link");
    fs::create_directories(odd_class / "huge");
    ASSERT_EQ(::mkfifo((odd_class / "pipe" / "reverse_digits.c").c_str(), 0644), 0);
    fs::create_symlink(teacher_ / "secret.txt", odd_class / "link" / "reverse_digits.c");
    write_file(odd_class / "huge" / "reverse_digits.c", "");
    fs::resize_file(odd_class / "huge" / "reverse_digits.c", std::uintmax_t{8} << 30);
    const fs::path reports = root_ / "odd_reports";
    const testing_support::outcome r =
        graded({GRADE, odd_class.string(), "--programs=reverse_digits", "--file-size-limit=1",
                "--report=" + reports.string()});
    ASSERT_FALSE(r.timed_out) << "grade waited on the pipe";
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* student : {"pipe", "link"}) {
        EXPECT_EQ(cells_of(row_of(r.out, student), student),
                  (std::vector<std::string>{"- 0.0", "0.0"}))
            << r.out;
    }
    EXPECT_EQ(cells_of(row_of(r.out, "huge"), "huge"), (std::vector<std::string>{"CE 0.0", "0.0"}))
        << r.out;
    EXPECT_TRUE(has(read_file(reports / "report.html"),
                    "reverse_digits.c is larger than 1 MiB, the limit of a file"));
}

// A student's name reaches the teacher's terminal without its control
// characters: an escape sequence in a folder's name shows as text.
TEST_F(Grade, ControlCharactersOfANameDoNotReachTheTerminal)
{
    const fs::path odd_class = root_ / "escape_class";
    fs::create_directories(odd_class / "\x1b[2Jred\x1b]0;title\x07");
    fs::create_symlink(odd_class, odd_class / "\x1b[31mlink");
    const testing_support::outcome r =
        graded({GRADE, odd_class.string(), "--programs=reverse_digits"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << testing_support::escaped(r.out);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << testing_support::escaped(r.err);
    EXPECT_TRUE(has(r.out, "?[2Jred?]0;title?")) << r.out;
    EXPECT_TRUE(has(r.err, "grade: ?[31mlink is a link, not a folder: not graded")) << r.err;
}

// Right sources under names a careless student gives them are not handed
// in, and not graded; the table, the reports and junit.xml say which file
// was found and the name it must have. An exact name wins over a near one.
TEST_F(Grade, ANearMissOfAProgramsNameIsNotHandedInAndSaysTheRightName)
{
    const fs::path careless_class = root_ / "careless_class";
    const fs::path careless = careless_class / "careless";
    const fs::path exact = careless_class / "exact";
    fs::create_directories(careless);
    fs::create_directories(exact);
    const fs::path right = class_ / "李雷";
    const std::vector<std::pair<std::string, std::string>> near_misses = {
        {"Reverse_Digits.c", "reverse_digits.c"},   {"digit_sum.C", "digit_sum.c"},
        {"\xEF\xBB\xBFswap_pair.c", "swap_pair.c"}, {"divmod_pair.c.txt", "divmod_pair.c"},
        {"hours_minutes .c", "hours_minutes.c"},
    };
    for (const auto& [found, wanted] : near_misses) {
        fs::copy_file(right / wanted, careless / found);
    }
    fs::copy_file(right / "reverse_digits.c", exact / "reverse_digits.c");
    write_file(exact / "Reverse_Digits.c", "int main(void) { return 0; }\n");
    const std::string programs =
        "--programs=reverse_digits,digit_sum,swap_pair,divmod_pair,hours_minutes";

    for (const bool chinese : {false, true}) {
        const fs::path reports = root_ / (chinese ? "careless_zh" : "careless_en");
        std::vector<std::string> argv = {GRADE, careless_class.string(), programs,
                                         "--report=" + reports.string(),
                                         chinese ? "--lang=zh" : "--lang=en"};
        allow_sanitizers(argv);
        testing_support::launch how{argv, ""};
        how.limit = std::chrono::minutes(5);
        const testing_support::outcome r = testing_support::run(how);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(cells_of(row_of(r.out, "careless"), "careless"),
                  (std::vector<std::string>{"- 0.0", "- 0.0", "- 0.0", "- 0.0", "- 0.0", "0.0"}))
            << r.out;
        EXPECT_EQ(cells_of(row_of(r.out, "exact"), "exact"),
                  (std::vector<std::string>{"AC 10.0", "- 0.0", "- 0.0", "- 0.0", "- 0.0", "10.0"}))
            << r.out;
        EXPECT_FALSE(has(r.out, "exact/")) << r.out;
        const std::string html = read_file(reports / "report.html");
        const std::string junit = read_file(reports / "junit.xml");
        // The student who must rename the file is told in their own report.
        const std::string own = read_file(reports / "students" / "careless.html");
        for (const auto& [found, wanted] : near_misses) {
            const std::string program = wanted.substr(0, wanted.find('.'));
            const std::string shown =
                found.starts_with("\xEF\xBB\xBF") ? "<U+FEFF>" + found.substr(3) : found;
            const std::string note = chinese ? "：找到了 " + shown + "，文件名必须是 " + wanted
                                             : ": found " + shown + "; it must be named " + wanted;
            EXPECT_TRUE(has(r.out, "\ncareless/" + program + note + "\n")) << r.out;
            const std::string in_xml =
                replaced(replaced(note.substr(note.find(' ') + 1), "<", "&lt;"), ">", "&gt;");
            EXPECT_TRUE(has(html, in_xml)) << html;
            EXPECT_TRUE(has(junit, in_xml)) << junit;
            EXPECT_TRUE(has(own, in_xml)) << own;
        }
        const std::string csv = read_file(reports / "grades.csv");
        EXPECT_TRUE(has(csv, "\ncareless,0.0,0.0,0.0,0.0,0.0,0.0\r\n")) << csv;
    }
}

// Ended by a signal while a program runs, grade leaves no scratch folder.
TEST_F(Grade, AnInterruptedGradeRemovesItsScratchFolder)
{
    const fs::path loop_class = root_ / "loop_class";
    fs::create_directories(loop_class / "loop");
    write_file(loop_class / "loop" / "reverse_digits.c", "int main(void) { for (;;) {} }\n");
    const fs::path scratch = root_ / "scratch";
    fs::create_directory(scratch);
    const std::string tmpdir = "TMPDIR=" + scratch.string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl("/usr/bin/env", "env", tmpdir.c_str(), GRADE, loop_class.c_str(),
                "--programs=reverse_digits", "--no-sandbox", "--time-limit=60",
                static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once the program is compiled it runs until it is stopped.
    bool running = false;
    for (int wait = 0; wait < 1200 && !running; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(scratch)) {
            running = running || e.path().filename() == "reverse_digits";
        }
    }
    EXPECT_TRUE(running);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(fs::is_empty(scratch)) << "left behind in " << scratch;
    // Nor a program still running from it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        const std::string command = read_file(e.path() / "cmdline");
        EXPECT_FALSE(has(command, scratch.string())) << e.path() << ": " << command;
    }
}

// A student's folder that grade cannot read, or can list but not enter,
// is not taken for one holding nothing: its programs are not graded, and
// the exit status says so.
TEST_F(Grade, AStudentsFolderThatCannotBeReadIsNotGraded)
{
    const fs::path shut_class = root_ / "shut_class";
    const std::vector<std::pair<std::string, fs::perms>> folders = {
        {"shut", fs::perms::none}, {"listed only", fs::perms::owner_read | fs::perms::others_read}};
    for (const auto& [name, perms] : folders) {
        fs::create_directories(shut_class / name);
        write_file(shut_class / name / "digit_sum.c", "int main(void) { return 0; }\n");
    }
    fs::permissions(root_, fs::perms::all);
    fs::permissions(shut_class, fs::perms::all);
    for (const auto& [name, perms] : folders) {
        fs::permissions(shut_class / name, perms);
    }
    std::vector<std::string> argv;
    if (!as_nobody_if_root(argv)) {
        GTEST_SKIP() << "the user nobody cannot run " << GRADE;
    }
    argv.insert(argv.end(), {GRADE, shut_class.string(), "--programs=digit_sum", "--no-sandbox"});
    const testing_support::outcome r = testing_support::run({argv, ""});
    for (const auto& [name, perms] : folders) {
        fs::permissions(shut_class / name, fs::perms::owner_all);
    }
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    for (const auto& [name, perms] : folders) {
        EXPECT_EQ(cells_of(row_of(r.out, name), name), (std::vector<std::string>{"?? 0.0", "0.0"}))
            << r.out;
        EXPECT_TRUE(has(r.err, "cannot read the folder " + (shut_class / name).string())) << r.err;
    }
}

} // namespace

// Each student hands in reverse_digits, the textbook program or one with a
// fault; each fault has its verdict, as the online judges give it.
TEST_F(Grade, EachFaultHasItsVerdict)
{
    const std::string right = read_file(class_ / "李雷" / "reverse_digits.c");
    const std::string prompt = "printf(\"请输入一个数：\");";
    const std::string result = "printf(\"逆序数为：%d\", z * 100 + y * 10 + x);";
    struct student {
        std::string name;
        std::string source;
        std::string cell;    // by default
        std::string with_pe; // with --accept-pe
    };
    const std::vector<student> students = {
        {"right", right, "AC 10.0", "AC 10.0"},
        {"newline", replaced(right, prompt, "printf(\"请输入一个数：\\n\");"), "PE 0.0", "PE 10.0"},
        {"formula", replaced(right, "z * 100", "1 + z * 100"), "WA 0.0", "WA 0.0"},
        {"segfault", replaced(right, "return 0;", "return *(volatile int*)0;"), "RE 0.0", "RE 0.0"},
        {"status", replaced(right, "return 0;", "return 3;"), "RE 0.0", "RE 0.0"},
        {"loop", replaced(right, result, "for (;;) {}"), "TLE 0.0", "TLE 0.0"},
        {"flood", replaced(right, result, "for (;;) putchar('x');"), "OLE 0.0", "OLE 0.0"},
    };
    const fs::path verdict_class = root_ / "verdict_class";
    for (const student& s : students) {
        fs::create_directories(verdict_class / s.name);
        write_file(verdict_class / s.name / "reverse_digits.c", s.source);
    }
    for (const bool accept_pe : {false, true}) {
        const fs::path reports = root_ / (accept_pe ? "pe_reports" : "verdict_reports");
        std::vector<std::string> argv = {GRADE, verdict_class.string(), "--programs=reverse_digits",
                                         "--report=" + reports.string()};
        if (accept_pe) {
            argv.push_back("--accept-pe");
        }
        allow_sanitizers(argv);
        const testing_support::outcome r = graded(argv, std::chrono::minutes(5));
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        for (const student& s : students) {
            const std::string cell = accept_pe ? s.with_pe : s.cell;
            EXPECT_EQ(cells_of(row_of(r.out, s.name), s.name),
                      (std::vector<std::string>{cell, points_of(cell)}))
                << r.out;
        }
        const std::string html = read_file(reports / "report.html");
        EXPECT_TRUE(has(html, "RE Runtime Error: SIGSEGV segmentation fault")) << html;
        EXPECT_TRUE(has(html, "RE Runtime Error: exit status 3")) << html;
        EXPECT_TRUE(has(html, "PE Presentation Error")) << html;
        // Every case of the program that never ends is run, and stopped.
        const std::string junit = read_file(reports / "junit.xml");
        const std::string loop = "classname=\"loop/reverse_digits\"";
        const std::string stopped = loop + ">\n      <failure message=\"TLE Time Limit Exceeded\">";
        std::size_t cases = 0;
        std::size_t stopped_cases = 0;
        for (std::size_t at = junit.find(loop); at != std::string::npos;
             at = junit.find(loop, at + 1)) {
            ++cases;
            stopped_cases += junit.compare(at, stopped.size(), stopped) == 0 ? 1U : 0U;
        }
        EXPECT_GT(cases, 3U) << junit;
        EXPECT_EQ(stopped_cases, cases) << junit;
    }
}

// The usual C program of each exercise, right for ordinary input, passes
// every case that counts by default; all levels count with --cases=exact.
TEST_F(Grade, TheTextbookProgramsPassTheStandardCases)
{
    std::vector<std::string> argv = {GRADE, class_.string()};
    allow_sanitizers(argv);
    fs::remove_all(class_ / "eve");
    const testing_support::outcome r = graded(argv, std::chrono::minutes(5));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> plain = cells_of(row_of(r.out, "李雷"), "李雷");
    ASSERT_EQ(plain.size(), 16U) << r.out;
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(plain[i], "AC 10.0") << r.out;
    }
    EXPECT_EQ(plain[15], "150.0") << r.out;
}

// grade speaks Chinese when asked, or when the locale says so: the first of
// LC_ALL, LC_MESSAGES and LANG that is set. Its table, its reports with a
// failed case's in them, its note on names that look the same and its
// message for a wrong argument have no word of the other language.
TEST_F(Grade, SpeaksTheTeachersLanguage)
{
    fs::remove_all(class_ / "eve");
    // 李雷 in GBK, whose program writes a wrong word after Chinese text.
    const fs::path lookalike = class_ / "\xC0\xEE\xC0\xD7";
    fs::create_directory(lookalike);
    write_file(lookalike / "reverse_digits.c", replaced(other_source_, "逆序数为", "逆序数是"));
    const std::vector<std::string> english_words = {
        "input:",        "want:",         "got:",        "stdout",
        "stderr",        "exit status",   "as expected", "first difference",
        "hexadecimal",   "look the same", "folder name", "in junit.xml",
        "unknown option"};
    const std::vector<std::string> chinese_words = {"  输入：",   "应为：",   "实际：",
                                                    "标准输出",   "标准错误", "退出状态",
                                                    "看起来相同", "文件夹名", "没有这个选项"};
    struct way {
        std::vector<std::string> argv;
        bool chinese;
    };
    const std::string programs = "--programs=reverse_digits";
    const std::vector<way> ways = {
        {{"env", "LC_ALL=", "LC_MESSAGES=", "LANG=zh_CN.UTF-8", GRADE}, true},
        {{"env", "LC_ALL=C", "LANG=zh_CN.UTF-8", GRADE}, false},
        {{"env", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8", GRADE, "--lang=zh"}, true},
        {{"env", "LC_ALL=zh_TW.UTF-8", GRADE, "--lang=en"}, false},
    };
    for (const way& w : ways) {
        const fs::path reports = root_ / "language";
        std::vector<std::string> argv = w.argv;
        argv.insert(argv.end(), {class_.string(), programs, "--report=" + reports.string()});
        allow_sanitizers(argv);
        testing_support::launch how{argv, ""};
        how.limit = std::chrono::minutes(2);
        const testing_support::outcome r = testing_support::run(how);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string csv = read_file(reports / "grades.csv");
        const std::string html = read_file(reports / "report.html");
        const std::string junit = read_file(reports / "junit.xml");
        std::string page = html;
        for (const auto& [escaped, plain] :
             {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
            page = replaced(page, escaped, plain);
        }
        EXPECT_TRUE(caret_under_first_difference(page)) << page;
        std::vector<std::string> wrong = argv;
        wrong.push_back("--sandbox=off");
        const testing_support::outcome refused = testing_support::run({wrong, ""});
        EXPECT_EQ(refused.status, 2) << refused.err;
        for (const std::string& word : w.chinese ? english_words : chinese_words) {
            for (const std::string& said : {r.out, r.err, html, junit, refused.err}) {
                EXPECT_FALSE(has(said, word)) << word << " in:\n" << said;
            }
        }
        if (w.chinese) {
            EXPECT_TRUE(has(r.out, "沙箱已开启")) << r.out;
            EXPECT_TRUE(has(r.out, "AC 答案正确")) << r.out;
            EXPECT_TRUE(row_of(r.out, "学生").ends_with("  总分")) << r.out;
            EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF学生,reverse_digits,总分\r\n")) << csv;
            EXPECT_TRUE(has(html, "<html lang=\"zh-CN\">")) << html;
            EXPECT_TRUE(has(r.err, "名学生")) << r.err;
            EXPECT_TRUE(has(page, "    实际：\"请输入一个数：逆序数是")) << page;
            EXPECT_TRUE(has(r.err, "看起来相同的名字：“李雷”（文件夹名是 GBK 编码）")) << r.err;
            EXPECT_TRUE(has(refused.err, "没有这个选项：--sandbox=off")) << refused.err;
        } else {
            EXPECT_TRUE(has(r.out, "Sandbox on")) << r.out;
            EXPECT_TRUE(has(r.out, "AC accepted")) << r.out;
            EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFstudent,reverse_digits,total\r\n")) << csv;
            EXPECT_TRUE(has(html, "<html lang=\"en\">")) << html;
            EXPECT_TRUE(has(page, "    got:  \"请输入一个数：逆序数是")) << page;
            EXPECT_TRUE(has(r.err, "names that look the same: \"李雷\" (folder name in GBK)"))
                << r.err;
            EXPECT_TRUE(has(refused.err, "unknown option: --sandbox=off")) << refused.err;
        }
    }
}

// With --report, each student gets a report of their own to hand back: one
// file named after their folder, with only their results, in the teacher's
// language; a failed case of the exercise's own examples in full, the
// others by name and verdict.
TEST_F(Grade, EachStudentGetsTheirOwnReportToHandBack)
{
    const std::string right = read_file(class_ / "李雷" / "reverse_digits.c");
    const std::string result = "printf(\"逆序数为：%d\", z * 100 + y * 10 + x);";
    const fs::path own_class = root_ / "own_class";
    struct student {
        std::string folder;
        std::string file; // in students/
        std::string mark; // what the program writes before its result
    };
    const std::vector<student> students = {
        {"Li", "Li.html", "MARK-LI-UPPER"},
        {"li", "li (2).html", "MARK-LI-LOWER"},
        {"周\x1b[31m明", "周_[31m明.html", "MARK-ZHOU"},
        {"钱 小红", "钱 小红.html", "MARK-QIAN"},
        // 252 bytes of a name of 255 at most, cut to 200 and no more.
        {repeated("长", 84), repeated("长", 66) + ".html", "MARK-LONG"},
    };
    for (const student& s : students) {
        fs::create_directories(own_class / s.folder);
        write_file(own_class / s.folder / "reverse_digits.c",
                   replaced(right, result, "printf(\"" + s.mark + "\");" + result));
    }
    fs::create_directories(own_class / "a:b?");
    write_file(own_class / "a:b?" / "reverse_digits.c", right);
    fs::create_directories(own_class / "nothing");

    for (const char* lang : {"--lang=en", "--lang=zh"}) {
        const bool chinese = std::string(lang) == "--lang=zh";
        const fs::path reports = root_ / (chinese ? "own_zh" : "own_en");
        std::vector<std::string> argv = {GRADE, own_class.string(),
                                         "--programs=reverse_digits,digit_sum", lang,
                                         "--report=" + reports.string()};
        allow_sanitizers(argv);
        testing_support::launch how{argv, ""};
        how.limit = std::chrono::minutes(5);
        const testing_support::outcome r = testing_support::run(how);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        std::vector<std::string> files;
        for (const fs::directory_entry& e : fs::directory_iterator(reports / "students")) {
            files.push_back(e.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        std::vector<std::string> want = {"a_b_.html", "nothing.html"};
        for (const student& s : students) {
            want.push_back(s.file);
        }
        std::sort(want.begin(), want.end());
        EXPECT_EQ(files, want);

        for (const student& s : students) {
            const std::string html = read_file(reports / "students" / s.file);
            EXPECT_TRUE(html.starts_with(std::string("<!DOCTYPE html>\n<html lang=\"") +
                                         (chinese ? "zh-CN" : "en") + "\">"))
                << html;
            EXPECT_TRUE(has(html, "<meta name=\"viewport\"")) << html;
            EXPECT_FALSE(has(html, "<script")) << html;
            EXPECT_FALSE(has(html, "<table")) << html;
            EXPECT_FALSE(std::regex_search(html, std::regex("(src|href)=\""))) << html;
            EXPECT_FALSE(has(html, "\x1b")) << testing_support::escaped(html);
            // Each program with its verdict, points and cases passed; the
            // total of all.
            EXPECT_TRUE(std::regex_search(
                html, std::regex(chinese ? "WA 答案错误</span> · 0\\.0 分 · 通过的用例 0/[0-9]+"
                                         : "WA Wrong Answer</span> · 0\\.0 points · cases "
                                           "passed 0/[0-9]+")))
                << html;
            EXPECT_TRUE(has(html, chinese ? "- 未提交</span> · 0.0 分"
                                          : "- Not Handed In</span> "
                                            "· 0.0 points"))
                << html;
            EXPECT_TRUE(has(html, chinese ? "总分：0.0（满分 20.0）" : "Total: 0.0 of 20.0 points"))
                << html;
            // An example in full: the input, what was wanted and what the
            // program wrote, with the caret; a case beyond the examples by
            // name.
            EXPECT_TRUE(has(html, "reverse_digits.three_digits\n")) << html;
            EXPECT_TRUE(has(html, chinese ? "  输入：&quot;123&quot;" : "  input: &quot;123&quot;"))
                << html;
            EXPECT_TRUE(has(html, "请输入一个数：逆序数为：321&quot;\n")) << html;
            EXPECT_TRUE(has(html, "请输入一个数：" + s.mark + "逆序数为：321&quot;\n")) << html;
            EXPECT_TRUE(std::regex_search(html, std::regex("\n +\\^\n"))) << html;
            EXPECT_FALSE(has(html, "reverse_digits.one_digit\n")) << html;
            EXPECT_TRUE(has(html, "one_digit WA")) << html;
            // Nothing of anyone else.
            for (const student& other : students) {
                if (other.folder == s.folder) {
                    continue;
                }
                EXPECT_FALSE(has(html, other.mark)) << s.file << " shows " << other.mark;
                EXPECT_FALSE(has(html, ">" + other.folder + "<")) << s.file;
            }
            EXPECT_FALSE(has(html, "a:b?")) << s.file;
        }
        // The right program: all passed, no case shown.
        const std::string right_html = read_file(reports / "students" / "a_b_.html");
        EXPECT_TRUE(has(right_html, "<h1>a:b?</h1>")) << right_html;
        EXPECT_TRUE(
            has(right_html, chinese ? "总分：10.0（满分 20.0）" : "Total: 10.0 of 20.0 points"))
            << right_html;
        EXPECT_FALSE(has(right_html, "<pre>")) << right_html;
    }
}

// Students who handed in nothing need no compile and no run: their table and
// reports show at once how grade writes names and cells.
class EmptyClass : public Grade {
protected:
    // A class of empty folders with these names, graded on reverse_digits
    // with the further arguments.
    testing_support::outcome graded_empty(const std::vector<std::string>& names,
                                          const std::vector<std::string>& more = {})
    {
        fs::remove_all(empty_);
        fs::create_directories(empty_);
        for (const std::string& name : names) {
            fs::create_directory(empty_ / name);
        }
        // --lang first: an option at the end may lack its value.
        std::vector<std::string> argv = {GRADE, "--lang=en", empty_.string(),
                                         "--programs=reverse_digits",
                                         "--report=" + reports_.string()};
        argv.insert(argv.end(), more.begin(), more.end());
        testing_support::launch how{argv, ""};
        how.limit = std::chrono::minutes(2);
        return testing_support::run(how);
    }

    void SetUp() override
    {
        Grade::SetUp();
        empty_ = root_ / "empty_class";
        reports_ = root_ / "empty_reports";
    }

    fs::path empty_;
    fs::path reports_;
};

const std::string sandbox_line =
    "Sandbox on: bubblewrap, no network, no view of other submissions or of your files";
const std::string key_line =
    "AC accepted; PE presentation error; PC partially correct; WA wrong answer; TLE time limit "
    "exceeded; RE runtime error; OLE output limit exceeded; CE compile error; NX not executable; "
    "-: not handed in; ??: not graded. Points after each verdict.\n";

// The table as the terminal shows it, without the line of the sandbox,
// which names the user only as root.
std::string table_of(const std::string& out)
{
    const std::size_t from = out.find('\n') + 1;
    const std::size_t to = out.find("Reports: ");
    return out.substr(from, to == std::string::npos ? to : to - from);
}

// Each name takes the columns a terminal gives it, so that every row's cells
// start in the same column; a control character shows as one '?', a
// character that shows nothing by its code, and a folder whose name starts
// with '.', like a file beside the folders, is no student.
TEST_F(EmptyClass, TheTableLinesUpNamesOfEveryWidth)
{
    write_file(empty_ / "list.txt", "");
    const testing_support::outcome r = graded_empty({
        "王小明",             // 3 wide characters
        "\uAC00\uD7A3",       // the first and last Hangul syllables
        "\u1100\u1161\u11A8", // a syllable of jamo: wide, then drawn on it
        "e\u0301",            // a combining accent
        "\U0001F600x",        // 4 bytes, wide
        "\uFF21",             // fullwidth
        "a\u00A0b",           // the first character after C1
        "a\u200Bb",           // shows nothing
        "\u0080\u009F",       // the first and last of C1
        "y\x1F\x7F",          // the last of C0, and DEL
        "\xCD\xF5\x01\xFF",   // GBK, with a control byte and one of no character
        ".hidden",
    });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.out.starts_with(sandbox_line)) << r.out;
    EXPECT_EQ(table_of(r.out), "student     reverse_digits  total\n"
                               "a\u00A0b                  - 0.0  0.0\n"
                               "a<U+200B>b           - 0.0  0.0\n"
                               "e\u0301                    - 0.0  0.0\n"
                               "y??                  - 0.0  0.0\n"
                               "??                   - 0.0  0.0\n"
                               "王\\x01\\xff           - 0.0  0.0\n"
                               "\u1100\u1161\u11A8                   - 0.0  0.0\n"
                               "王小明               - 0.0  0.0\n"
                               "\uAC00\uD7A3                 - 0.0  0.0\n"
                               "\uFF21                   - 0.0  0.0\n"
                               "\U0001F600x                  - 0.0  0.0\n" +
                                   key_line)
        << r.out;
    EXPECT_TRUE(has(r.err, "grade: 11 students, 0 programs handed in, ")) << r.err;
    EXPECT_FALSE(has(r.err, "look the same")) << r.err;
}

// Up to 100 columns the programs' names head the table; past that their
// numbers do, with a key of five a line below the table.
TEST_F(EmptyClass, ATableTooWideForNamesNumbersItsPrograms)
{
    std::string wide_82; // with reverse_digits, a table 100 columns wide
    for (int i = 0; i < 41; ++i) {
        wide_82 += "王";
    }
    const std::vector<std::string>& all = testing_support::program_names();
    auto first = [&](std::size_t n) {
        std::string list = "--programs=" + all[0];
        for (std::size_t i = 1; i < n; ++i) {
            list += "," + all[i];
        }
        return list;
    };
    const std::string wide_83 = wide_82 + "x";
    auto numbered = [&](std::size_t n) {
        std::string heading;
        std::string row;
        for (std::size_t i = 1; i <= n; ++i) {
            heading += "      " + std::to_string(i);
            row += "  - 0.0";
        }
        return heading + "  total\n" + wide_83 + row + "  0.0\n\n";
    };
    auto key_of = [&](std::size_t n) {
        std::string key;
        for (std::size_t i = 0; i < n; ++i) {
            key += std::to_string(i + 1) + " " + all[i] + (i == 4 ? "\n" : "   ");
        }
        return n == 5 ? key : key + "\n";
    };
    struct table {
        std::string name;
        std::string programs;
        std::string rest; // of the table after the name's column
    };
    const std::vector<table> tables = {
        {wide_82, "--programs=reverse_digits",
         "  reverse_digits  total\n" + wide_82 + "           - 0.0  0.0\n"},
        {wide_83, "--programs=reverse_digits", numbered(1) + "1 reverse_digits   \n"},
        {wide_83, first(5), numbered(5) + key_of(5)},
        {wide_83, first(6), numbered(6) + key_of(6)},
    };
    for (const table& t : tables) {
        const testing_support::outcome r = graded_empty({t.name}, {t.programs});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::size_t name_columns = t.name == wide_82 ? 82 : 83;
        EXPECT_EQ(table_of(r.out),
                  "student" + std::string(name_columns - 7, ' ') + t.rest + key_line)
            << r.out;
    }
}

// Each limit option takes a number up to its bounds and refuses one past
// them, or with text after it; what it took shows in the report's limits.
TEST_F(EmptyClass, LimitOptionsAreReadUpToTheirBounds)
{
    const std::string usual = "each run 1 s (wall clock and CPU), each compile 60 s; memory of a "
                              "process 256 MiB (a compiler's 1024 MiB), files and /tmp 64 MiB, "
                              "16 processes";
    struct taken_option {
        std::string arg;
        std::string usual_part; // of the limits, and what it becomes
        std::string part;
    };
    const std::vector<taken_option> taken = {
        {"--time-limit=0.1", "each run 1 s", "each run 100 ms"},
        {"--time-limit=0.1006", "each run 1 s", "each run 101 ms"},
        {"--time-limit=3600", "each run 1 s", "each run 3600 s"},
        {"--compile-time-limit=1", "each compile 60 s", "each compile 1 s"},
        {"--compile-time-limit=3600", "each compile 60 s", "each compile 3600 s"},
        {"--memory-limit=0", "256 MiB (a compiler's 1024 MiB)", "unlimited"},
        {"--memory-limit=1", "256 MiB", "1 MiB"},
        {"--memory-limit=1048576", "256 MiB (a compiler's 1024 MiB)",
         "1048576 MiB (a compiler's 1048576 MiB)"},
        {"--file-size-limit=1", "/tmp 64 MiB", "/tmp 1 MiB"},
        {"--file-size-limit=1048576", "/tmp 64 MiB", "/tmp 1048576 MiB"},
        {"--process-limit=1", " 16 processes", " 1 processes"},
        {"--process-limit=65536", " 16 processes", " 65536 processes"},
        {"--points=1", "", ""},
        {"--points=1000", "", ""},
    };
    for (const taken_option& o : taken) {
        const testing_support::outcome r = graded_empty({"s"}, {o.arg});
        ASSERT_EQ(r.status, 0) << o.arg << "\n" << r.err;
        const std::string limits = o.part.empty() ? usual : replaced(usual, o.usual_part, o.part);
        EXPECT_TRUE(has(read_file(reports_ / "report.html"), "<p>Limits: " + limits + "</p>\n"))
            << o.arg << "\n"
            << read_file(reports_ / "report.html");
    }
    struct option {
        std::vector<std::string> args;
        std::string refusal;
    };
    const std::vector<option> refused = {
        {{"--time-limit=0.0999"}, "--time-limit needs a number from 0.1 to 3600: 0.0999"},
        {{"--time-limit=3600.5"}, "--time-limit needs a number from 0.1 to 3600: 3600.5"},
        {{"--time-limit=1s"}, "--time-limit needs a number from 0.1 to 3600: 1s"},
        {{"--compile-time-limit=0.9"}, "--compile-time-limit needs a number from 1 to 3600: 0.9"},
        {{"--compile-time-limit=3601"}, "--compile-time-limit needs a number from 1 to 3600: 3601"},
        {{"--memory-limit=-1"}, "--memory-limit needs a number from 0 to 1048576: -1"},
        {{"--memory-limit=1048577"}, "--memory-limit needs a number from 0 to 1048576: 1048577"},
        {{"--file-size-limit=0"}, "--file-size-limit needs a number from 1 to 1048576: 0"},
        {{"--file-size-limit=1048577"},
         "--file-size-limit needs a number from 1 to 1048576: 1048577"},
        {{"--process-limit=0"}, "--process-limit needs a number from 1 to 65536: 0"},
        {{"--process-limit=65537"}, "--process-limit needs a number from 1 to 65536: 65537"},
        {{"--points=0.9"}, "--points needs a number from 1 to 1000: 0.9"},
        {{"--points=1001"}, "--points needs a number from 1 to 1000: 1001"},
        {{"--points="}, "--points needs a number from 1 to 1000: \n"},
        {{"-j", "0"}, "-j needs a number from 1 to 1024: 0"},
        {{"-j", "1025"}, "-j needs a number from 1 to 1024: 1025"},
        {{"-j", "4x"}, "-j needs a number from 1 to 1024: 4x"},
        {{"-j0"}, "-j needs a number from 1 to 1024: 0"},
        {{"--jobs=1025"}, "--jobs needs a number from 1 to 1024: 1025"},
        {{"--jobs"}, "--jobs needs a number\n"},
    };
    for (const option& o : refused) {
        const testing_support::outcome r = graded_empty({"s"}, o.args);
        EXPECT_EQ(r.status, 2) << o.args[0];
        EXPECT_TRUE(has(r.err, "grade: " + o.refusal)) << r.err;
        EXPECT_EQ(r.out, "") << r.out;
    }
}

// -j takes its number in each of its spellings; by default it is half as
// many again as the cores grade may run on.
TEST_F(EmptyClass, JobsAreTakenInEachSpelling)
{
    struct jobs {
        std::vector<std::string> prefix;
        std::vector<std::string> args;
        std::string at_once;
    };
    const std::vector<jobs> ways = {
        {{}, {"-j", "1"}, "1 at once"},
        {{}, {"-j", "1024"}, "1024 at once"},
        {{}, {"--jobs", "7"}, "7 at once"},
        {{}, {"--jobs=5"}, "5 at once"},
        {{}, {"-j3"}, "3 at once"},
        {{"taskset", "-c", "0"}, {}, "2 at once"},
        {{"taskset", "-c", "0,1"}, {}, "3 at once"},
        {{"taskset", "-c", "0-2"}, {}, "5 at once"},
    };
    for (const jobs& j : ways) {
        if (!j.prefix.empty() && ::sysconf(_SC_NPROCESSORS_ONLN) < 3) {
            continue;
        }
        fs::create_directories(empty_ / "s");
        std::vector<std::string> argv = j.prefix;
        argv.insert(argv.end(), {GRADE, empty_.string(), "--programs=reverse_digits"});
        argv.insert(argv.end(), j.args.begin(), j.args.end());
        const testing_support::outcome r = graded(argv);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(has(r.err, "grade: 1 students, 0 programs handed in, " + j.at_once)) << r.err;
    }
}

// grades.csv quotes a name with a comma or a quote, doubling the quote,
// and keeps a name that a spreadsheet would take for a formula as text;
// junit.xml skips a program not handed in, and escapes what XML must.
TEST_F(EmptyClass, ReportsOfStudentsWhoHandedInNothing)
{
    const testing_support::outcome r = graded_empty({"q\"r", "a,b", "=1+1", "+1", "-x", "@y", "z"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(read_file(reports_ / "grades.csv"), "\xEF\xBB\xBFstudent,reverse_digits,total\r\n"
                                                  "'+1,0.0,0.0\r\n"
                                                  "'-x,0.0,0.0\r\n"
                                                  "'=1+1,0.0,0.0\r\n"
                                                  "'@y,0.0,0.0\r\n"
                                                  "\"a,b\",0.0,0.0\r\n"
                                                  "\"q\"\"r\",0.0,0.0\r\n"
                                                  "z,0.0,0.0\r\n");

    // Names that differ only in how their characters are made up.
    const testing_support::outcome same = graded_empty({"e\u0301", "\u00E9"});
    ASSERT_EQ(same.status, 0) << same.out << same.err;
    EXPECT_TRUE(same.err.starts_with("grade: names that look the same: \"e\u0301\" (not in NFC), "
                                     "\"\u00E9\" (in junit.xml \"\u00E9 (2)\")\n"))
        << same.err;

    const testing_support::outcome x = graded_empty({"a&<b>\"c"});
    ASSERT_EQ(x.status, 0) << x.out << x.err;
    const std::string suite = "a&amp;&lt;b&gt;&quot;c/reverse_digits";
    EXPECT_EQ(read_file(reports_ / "junit.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<testsuites name=\"grade\" tests=\"1\" failures=\"0\">\n"
              "  <testsuite name=\"" +
                  suite +
                  "\" tests=\"1\" failures=\"0\" skipped=\"1\">\n"
                  "    <testcase name=\"handed_in\" classname=\"" +
                  suite +
                  "\">\n"
                  "      <skipped message=\"- Not Handed In\"/>\n"
                  "    </testcase>\n"
                  "  </testsuite>\n"
                  "</testsuites>\n");
    const std::string html = read_file(reports_ / "report.html");
    EXPECT_TRUE(has(html, "<tr><td class=\"name\"><a href=\"#s1\">a&amp;&lt;b&gt;&quot;c</a></td>"
                          "<td class=\"missing\">- 0.0</td><td>0.0</td></tr>\n</table>\n"))
        << html;
    EXPECT_TRUE(html.ends_with("<h2 id=\"s1\">a&amp;&lt;b&gt;&quot;c</h2>\n<ul>\n"
                               "<li>Not handed in: reverse_digits</li>\n</ul>\n</body>\n</html>\n"))
        << html;
}

// report.html colours each cell by how the program did, shows the first
// failures of a program in full and names the rest, and lists what a
// student did not hand in only if something is missing.
TEST_F(Grade, TheReportShowsHowEachProgramDid)
{
    const std::string right = read_file(class_ / "李雷" / "reverse_digits.c");
    const std::string result = "printf(\"逆序数为：%d\", z * 100 + y * 10 + x);";
    // The cases of --cases=example: 123, 999, 305, then two more.
    auto failing = [&](const std::string& inputs) {
        return replaced(right, result, "if (" + inputs + ") return 0;\n    " + result);
    };
    const fs::path shown = root_ / "shown_class";
    const std::vector<std::pair<std::string, std::string>> students = {
        {"three", failing("a == 123 || a == 999 || a == 305")},
        {"four", failing("a == 123 || a == 999 || a == 305 || a == 100")},
        {"silent", "int main(void) { return 0; }\n"},
        // pow from the C library of mathematics: C is linked with it.
        {"math", "#include <math.h>\n" + replaced(right, "x = a / 100;",
                                                  "volatile int two = 2;\n"
                                                  "    x = (int)(a / pow(10, two));")},
    };
    for (const auto& [name, source] : students) {
        fs::create_directories(shown / name);
        write_file(shown / name / "reverse_digits.c", source);
    }
    fs::create_directories(shown / "right");
    fs::copy_file(fs::path(PROGRAM_DIR) / "reverse_digits", shown / "right" / "reverse_digits");
    fs::create_directories(shown / "none");
    const fs::path reports = root_ / "shown_reports";
    std::vector<std::string> argv = {
        GRADE,        shown.string(),    "--programs=reverse_digits",
        "--points=7", "--cases=example", "--report=" + reports.string()};
    allow_sanitizers(argv);
    const testing_support::outcome r = graded(argv, std::chrono::minutes(5));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(table_of(r.out), "student  reverse_digits  total\n"
                               "four             PC 1.4  1.4\n"
                               "math             AC 7.0  7.0\n"
                               "none              - 0.0  0.0\n"
                               "right            AC 7.0  7.0\n"
                               "silent           WA 0.0  0.0\n"
                               "three            PC 2.8  2.8\n" +
                                   key_line)
        << r.out;
    const std::string html = read_file(reports / "report.html");
    for (const char* row : {
             "<a href=\"#s1\">four</a></td><td class=\"part\">PC 1.4 (1/5)</td><td>1.4</td></tr>",
             "<a href=\"#s3\">none</a></td><td class=\"missing\">- 0.0</td><td>0.0</td></tr>",
             "<a href=\"#s4\">right</a></td><td class=\"full\">AC 7.0 (5/5)</td><td>7.0</td></tr>",
             "<a href=\"#s5\">silent</a></td><td class=\"none\">WA 0.0 (0/5)</td><td>0.0</td></tr>",
             "<a href=\"#s6\">three</a></td><td class=\"part\">PC 2.8 (2/5)</td><td>2.8</td></tr>",
         }) {
        EXPECT_TRUE(has(html, row)) << row << "\n" << html;
    }
    // Each student's part, from its heading to the next.
    auto part_of = [&](std::size_t s) {
        const std::size_t from = html.find("<h2 id=\"s" + std::to_string(s) + "\">");
        return html.substr(from, html.find("<h2 id=\"s" + std::to_string(s + 1) + "\">") - from);
    };
    auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1)) {
            ++n;
        }
        return n;
    };
    const std::string four = part_of(1);
    EXPECT_EQ(count(four, "<p>WA Wrong Answer</p><pre>"), 3U) << four;
    EXPECT_TRUE(four.ends_with("</pre>\n<p>Also failed (1): hundred WA</p></li>\n</ul>\n")) << four;
    EXPECT_TRUE(part_of(3).ends_with("<ul>\n<li>Not handed in: reverse_digits</li>\n</ul>\n"));
    EXPECT_EQ(part_of(4), "<h2 id=\"s4\">right</h2>\n<ul>\n<li><b>reverse_digits</b>: AC "
                          "Accepted, 7.0, cases passed 5/5 (reverse_digits)</li>\n</ul>\n");
    const std::string three = part_of(6);
    EXPECT_EQ(count(three, "<p>WA Wrong Answer</p><pre>"), 3U) << three;
    EXPECT_FALSE(has(three, "Also failed")) << three;
    EXPECT_TRUE(three.ends_with("</pre></li>\n</ul>\n</body>\n</html>\n")) << three;

    const std::string junit = read_file(reports / "junit.xml");
    EXPECT_TRUE(has(junit, "<testsuites name=\"grade\" tests=\"26\" failures=\"12\">\n")) << junit;
    EXPECT_TRUE(has(junit, "<testsuite name=\"four/reverse_digits\" tests=\"5\" failures=\"4\" "
                           "skipped=\"0\">\n"))
        << junit;
    EXPECT_TRUE(has(junit, "<testsuite name=\"none/reverse_digits\" tests=\"1\" failures=\"0\" "
                           "skipped=\"1\">\n"))
        << junit;
    EXPECT_TRUE(
        has(junit, "<testcase name=\"three_digits\" classname=\"right/reverse_digits\"/>\n"))
        << junit;
}

// A compiler missing from the PATH is named in the report, and the source
// counts as a compile error.
TEST_F(Grade, AMissingCompilerIsNamed)
{
    const fs::path tools = root_ / "tools"; // the sandbox's tools, no compiler
    fs::create_directory(tools);
    for (const char* tool : {"bwrap", "prlimit", "setpriv"}) {
        const std::string path =
            testing_support::run({{"sh", "-c", std::string("command -v ") + tool}, ""}).out;
        fs::create_symlink(path.substr(0, path.find('\n')), tools / tool);
    }
    const fs::path reports = root_ / "tools_reports";
    const testing_support::outcome r =
        graded({"env", "PATH=" + tools.string(), GRADE, class_.string(), "--programs=digit_sum",
                "--report=" + reports.string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(cells_of(row_of(r.out, "李雷"), "李雷"), (std::vector<std::string>{"CE 0.0", "0.0"}))
        << r.out;
    EXPECT_EQ(cells_of(row_of(r.out, "韩 梅梅"), "韩 梅梅"),
              (std::vector<std::string>{"CE 0.0", "0.0"}))
        << r.out;
    const std::string html = read_file(reports / "report.html");
    EXPECT_TRUE(
        has(html,
            "digit_sum.c, compiled with cc from UTF-8)\n<pre>there is no cc on this system</pre>"))
        << html;
    EXPECT_TRUE(has(
        html,
        "digit_sum.cpp, compiled with c++ from UTF-8)\n<pre>there is no c++ on this system</pre>"))
        << html;
    // A compiler that is found but cannot be started says why.
    write_file(tools / "cc", "#!/nonexistent/sh\n");
    fs::permissions(tools / "cc", fs::perms::owner_all);
    const testing_support::outcome bad =
        graded({"env", "PATH=" + tools.string() + ":/usr/bin:/bin", GRADE, class_.string(),
                "--programs=digit_sum", "--no-sandbox", "--report=" + reports.string()});
    ASSERT_EQ(bad.status, 0) << bad.out << bad.err;
    EXPECT_TRUE(has(read_file(reports / "report.html"),
                    "<pre>the compiler could not be started: " + (tools / "cc").string() +
                        ": No such file or directory\n</pre>"))
        << read_file(reports / "report.html");
}

// The socket of a program's sandbox lies in the scratch folder, under
// TMPDIR: a path that just fits is used; one a byte longer is refused,
// the program not graded, and the exit status says so.
TEST_F(Grade, ASocketPathTooLongForTheSystemIsNamed)
{
    const fs::path one = root_ / "one";
    fs::create_directories(one / "s");
    fs::copy_file(fs::path(PROGRAM_DIR) / "reverse_digits", one / "s" / "reverse_digits");
    fs::permissions(root_, fs::perms::all);
    // TMPDIR/grade.XXXXXX/results/1.sock, at most 107 bytes and a 0.
    const std::size_t fits = 107 - std::string("/grade.XXXXXX/results/1.sock").size();
    for (const bool too_long : {false, true}) {
        const std::size_t size = fits + (too_long ? 1 : 0);
        const fs::path tmp = root_ / std::string(size - root_.string().size() - 1, 't');
        fs::create_directory(tmp);
        fs::permissions(tmp, fs::perms::all);
        std::vector<std::string> argv = {"env",
                                         "TMPDIR=" + tmp.string(),
                                         GRADE,
                                         one.string(),
                                         "--programs=reverse_digits",
                                         "--report=" + (root_ / "socket_reports").string()};
        allow_sanitizers(argv);
        const testing_support::outcome r = graded(argv);
        const std::string html = read_file(root_ / "socket_reports" / "report.html");
        if (too_long) {
            EXPECT_EQ(r.status, 1) << r.out << r.err;
            EXPECT_EQ(cells_of(row_of(r.out, "s"), "s"),
                      (std::vector<std::string>{"?? 0.0", "0.0"}))
                << r.out;
            EXPECT_TRUE(has(html, "the path of a socket is too long: " + tmp.string() + "/grade."))
                << html;
            // A sandbox for each run needs no socket.
            argv.push_back("--sandbox-per-run");
            const testing_support::outcome per_run = graded(argv);
            EXPECT_EQ(per_run.status, 0) << per_run.out << per_run.err;
            EXPECT_EQ(cells_of(row_of(per_run.out, "s"), "s"),
                      (std::vector<std::string>{"AC 10.0", "10.0"}))
                << per_run.out;
        } else {
            EXPECT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_EQ(cells_of(row_of(r.out, "s"), "s"),
                      (std::vector<std::string>{"AC 10.0", "10.0"}))
                << r.out;
        }
        EXPECT_TRUE(fs::is_empty(tmp)) << "left behind in " << tmp;
    }
}

// grade copied away from its runner says where it looked, grades nothing
// and leaves no scratch folder.
TEST_F(Grade, GradeWithoutItsRunnerSaysWhereItLooked)
{
    const fs::path alone = root_ / "alone";
    const fs::path scratch = root_ / "scratch";
    fs::create_directories(alone);
    fs::create_directories(scratch);
    fs::permissions(root_, fs::perms::all);
    fs::permissions(scratch, fs::perms::all);
    fs::copy_file(GRADE, alone / "grade");
    const testing_support::outcome r =
        graded({"env", "TMPDIR=" + scratch.string(), (alone / "grade").string(), class_.string(),
                "--programs=reverse_digits"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "grade: grade_runner is not beside grade, in " + alone.string() + "\n");
    EXPECT_TRUE(fs::is_empty(scratch)) << "left behind in " << scratch;
}

// The rows of a group of cases make one case, with the verdict of the
// first row that fails: a presentation error before a wrong answer does
// not hide it.
TEST_F(Grade, AGroupOfCasesTakesItsFirstFailure)
{
    const fs::path group_class = root_ / "group_class";
    fs::create_directories(group_class / "group");
    write_file(group_class / "group" / "lower_letter.c",
               replaced(replaced(read_file(class_ / "李雷" / "lower_letter.c"), "b = a + 32;",
                                 "b = a == 'A' ? 'x' : a + 32;"),
                        "return 0;", "if (a == 0) printf(\"\\n\");\n    return 0;"));
    const fs::path reports = root_ / "group_reports";
    std::vector<std::string> argv = {GRADE, group_class.string(), "--programs=lower_letter",
                                     "--cases=exact", "--report=" + reports.string()};
    allow_sanitizers(argv);
    const testing_support::outcome r = graded(argv, std::chrono::minutes(5));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(read_file(reports / "junit.xml"),
                    "<testcase name=\"every_first_byte\" classname=\"group/lower_letter\">\n"
                    "      <failure message=\"WA Wrong Answer\">lower_letter.every_first_byte, "
                    "first byte 65\n"))
        << read_file(reports / "junit.xml");
}

// Started with its standard input closed, as by cron, grade grades as
// usual: a descriptor it makes may be 0.
TEST_F(Grade, GradesWithItsStandardInputClosed)
{
    const fs::path one = root_ / "one";
    fs::create_directories(one / "s");
    fs::copy_file(fs::path(PROGRAM_DIR) / "reverse_digits", one / "s" / "reverse_digits");
    std::vector<std::string> argv = {GRADE, one.string(), "--programs=reverse_digits", "--lang=en"};
    allow_sanitizers(argv);
    testing_support::launch how{argv, ""};
    how.in = testing_support::stdin_kind::closed;
    how.limit = std::chrono::minutes(2);
    const testing_support::outcome r = testing_support::run(how);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(cells_of(row_of(r.out, "s"), "s"), (std::vector<std::string>{"AC 10.0", "10.0"}))
        << r.out;
}

// A compiler's message about a GBK source shows its text decoded, its
// lines kept; one cut to size is cut between characters, wherever they
// fall.
TEST_F(Grade, ACompilersMessageKeepsItsCharactersWhole)
{
    const fs::path message_class = root_ / "message_class";
    fs::create_directories(message_class / "gbk");
    write_file(message_class / "gbk" / "reverse_digits.c",
               "#include <stdio.h>\nint main(void)\n{\n    printf(\"" +
                   testing_support::gbk("请输入") + "\")\n    return 0;\n}\n");
    std::string wide; // each of its bytes after the first has its lowest bit set
    for (int i = 0; i < 2000; ++i) {
        wide += "久";
    }
    for (const std::string shift : {"", "a", "aa"}) {
        fs::create_directories(message_class / ("cut" + shift));
        write_file(message_class / ("cut" + shift) / "reverse_digits.c",
                   "int main(void)\n{\n    return \"" + shift + wide + "\"\n}\n");
    }
    const fs::path reports = root_ / "message_reports";
    const testing_support::outcome r =
        graded({GRADE, message_class.string(), "--programs=reverse_digits", "--memory-limit=0",
                "--report=" + reports.string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string html = read_file(reports / "report.html");
    EXPECT_TRUE(
        has(html, "error: expected ';' before 'return'\n    4 |     printf(&quot;请输入&quot;)\n"))
        << html;
    for (const std::string shift : {"", "a", "aa"}) {
        EXPECT_TRUE(std::regex_search(
            html, std::regex("&quot;" + shift + "(久)+\n\\[[0-9]+ more bytes\\]\n</pre>")))
            << shift << "\n"
            << html.substr(0, 6000);
    }
}
// Each run of a program is held to the limits of memory, of a file, of
// the room in /tmp and of CPU time; it starts with /tmp and /dev/shm empty
// and SIGPIPE as the system has it, and a program that cannot start ends
// with status 127 and says why.
TEST_F(Grade, EachRunIsHeldToItsLimits)
{
#ifdef GRADER_SANITIZED
    GTEST_SKIP() << "the sanitizers need more memory and time than these limits";
#endif
    const std::string right = read_file(class_ / "李雷" / "reverse_digits.c");
    const std::string prompt = "printf(\"请输入一个数：\");";
    // The right program, with these lines before its prompt.
    auto before = [&](const std::string& headers, const std::string& lines) {
        return headers + replaced(right, prompt, lines + "\n    " + prompt);
    };
    const std::string write_file_of = "static int wrote(const char* path, size_t size)\n"
                                      "{\n"
                                      "    static char block[1 << 16];\n"
                                      "    FILE* f = fopen(path, \"w\");\n"
                                      "    size_t done = 0;\n"
                                      "    while (f != NULL && done < size && fwrite(block, 1, "
                                      "sizeof block, f) == sizeof block) {\n"
                                      "        done += sizeof block;\n"
                                      "    }\n"
                                      "    return f != NULL && fclose(f) == 0 && done >= size;\n"
                                      "}\n";
    struct student {
        std::string name;
        std::string source;
        std::string cell;
    };
    const std::vector<student> students = {
        {"memory_within", before("#include <stdlib.h>\n", "if (!malloc(200 << 20)) return 3;"),
         "AC 10.0"},
        {"memory_past", before("#include <stdlib.h>\n", "if (!malloc(300 << 20)) return 3;"),
         "RE 0.0"},
        {"file_past",
         before("#include <stdio.h>\n" + write_file_of,
                "if (!wrote(\"/tmp/a\", 2 << 20)) return 4;"),
         "OLE 0.0"},
        {"tmp_full",
         before("#include <stdio.h>\n" + write_file_of,
                "if (!wrote(\"/tmp/a\", 600 << 10) || !wrote(\"/tmp/b\", 600 << 10))"
                " return 4;"),
         "RE 0.0"},
        {"tmp_within",
         before("#include <stdio.h>\n" + write_file_of,
                "if (!wrote(\"/tmp/a\", 400 << 10) || !wrote(\"/tmp/b\", 400 << 10))"
                " return 4;"),
         "AC 10.0"},
        {"left_before",
         before("#include <stdio.h>\n#include <unistd.h>\n",
                "if (access(\"/tmp/left\", F_OK) == 0) return 5;\n"
                "    fclose(fopen(\"/tmp/left\", \"w\"));"),
         "AC 10.0"},
        {"broken_pipe",
         before("#include <unistd.h>\n",
                "int p[2];\n    if (pipe(p) != 0) return 6;\n    close(p[0]);\n"
                "    (void)!write(p[1], \"x\", 1);"),
         "RE 0.0"},
        // Two threads spend a second of CPU time in half a second or so,
        // within the wall clock's limit where two cores are free.
        {"cpu",
         before("#include <pthread.h>\n#include <time.h>\n"
                "static void* spend(void* unused)\n"
                "{\n"
                "    while (clock() < 3 * CLOCKS_PER_SEC / 2) {\n"
                "    }\n"
                "    return unused;\n"
                "}\n",
                "pthread_t other;\n    pthread_create(&other, NULL, spend, NULL);\n"
                "    spend(NULL);"),
         "TLE 0.0"},
    };
    const fs::path limited = root_ / "limited_class";
    for (const student& s : students) {
        fs::create_directories(limited / s.name);
        write_file(limited / s.name / "reverse_digits.c", s.source);
    }
    fs::create_directories(limited / "no_start");
    write_file(limited / "no_start" / "reverse_digits", "#!/nonexistent/sh\n");
    fs::permissions(limited / "no_start" / "reverse_digits", fs::perms::owner_all);
    const fs::path reports = root_ / "limited_reports";
    const testing_support::outcome r =
        graded({GRADE, limited.string(), "--programs=reverse_digits", "--cases=example",
                "--file-size-limit=1", "--report=" + reports.string()},
               std::chrono::minutes(5));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const student& s : students) {
        EXPECT_EQ(cells_of(row_of(r.out, s.name), s.name),
                  (std::vector<std::string>{s.cell, points_of(s.cell)}))
            << s.name << "\n"
            << r.out;
    }
    EXPECT_EQ(cells_of(row_of(r.out, "no_start"), "no_start"),
              (std::vector<std::string>{"RE 0.0", "0.0"}))
        << r.out;
    const std::string html = read_file(reports / "report.html");
    EXPECT_TRUE(has(html, "RE Runtime Error: exit status 3")) << html;
    EXPECT_TRUE(has(html, "RE Runtime Error: SIGPIPE broken pipe")) << html;
    EXPECT_TRUE(has(html, "RE Runtime Error: exit status 127")) << html;
    EXPECT_TRUE(std::regex_search(
        html,
        std::regex("got:  &quot;grade_runner: [^&]*/reverse_digits: No such file or directory")))
        << html;
}

// With few descriptors to spare, grade may fail to start a sandbox: then
// the program is not graded and the exit status says so, but it never
// counts against the student as the program's own error.
TEST_F(Grade, ASandboxThatCannotStartIsNoVerdict)
{
    const fs::path one = root_ / "one";
    fs::create_directories(one / "s");
    fs::copy_file(fs::path(PROGRAM_DIR) / "reverse_digits", one / "s" / "reverse_digits");
    const fs::path scratch = root_ / "scratch";
    fs::create_directories(scratch);
    fs::permissions(root_, fs::perms::all);
    fs::permissions(scratch, fs::perms::all);
    bool not_graded = false;
    for (int files = 10; files <= 24; ++files) {
        for (const char* way : {"--programs=reverse_digits", "--sandbox-per-run"}) {
            std::vector<std::string> argv = {"prlimit",
                                             "--nofile=" + std::to_string(files),
                                             "env",
                                             "TMPDIR=" + scratch.string(),
                                             GRADE,
                                             one.string(),
                                             "--programs=reverse_digits",
                                             way,
                                             "-j",
                                             "1"};
            allow_sanitizers(argv);
            const testing_support::outcome r = graded(argv);
            const std::string row = row_of(r.out, "s");
            if (row.empty()) {
                EXPECT_EQ(r.status, 1) << files << " " << way << "\n" << r.out << r.err;
                continue;
            }
            const std::vector<std::string> cells = cells_of(row, "s");
            EXPECT_TRUE(cells[0] == "AC 10.0" || cells[0] == "?? 0.0")
                << files << " " << way << "\n"
                << r.out << r.err;
            EXPECT_EQ(r.status, cells[0] == "AC 10.0" ? 0 : 1) << files << " " << way << "\n"
                                                               << r.out << r.err;
            not_graded = not_graded || cells[0] == "?? 0.0";
        }
    }
#ifndef GRADER_SANITIZED
    // The sanitizers' runtime takes descriptors of its own, which moves the
    // limits where a sandbox no longer starts out of the range tried.
    EXPECT_TRUE(not_graded) << "no limit of descriptors kept a sandbox from starting";
#else
    (void)not_graded;
#endif
}
