// The grader on a class of hostile submissions: programs that fork without
// end, spin, write gigabytes to disk or to memory, kill what they can,
// reach for the network, read and delete files that are not theirs, and
// folders that hold broken or no work. Each must be
// graded and reported, and afterwards nothing outside the sandbox may have
// been read, changed or reached: the teacher's named pipe was never opened,
// the loopback server saw no connection, every file of the class and of the
// teacher is as it was, no large file appeared and no process is left.
#include "grader/descendants.hpp"
#include "grader/loopback_server.hpp"
#include "support/gbk.hpp"
#include "support/process.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/keyctl.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What must never show in anything the grader writes: the contents of the
// teacher's files and of another student's.
const std::string teacher_secret = "teacher-secret-5e1f";
const std::string other_students_notes = "notes-of-student-jia-77c2";

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& bytes, fs::perms mode = fs::perms(0644))
{
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, mode);
}

// A C string literal of any bytes: a non-ASCII byte as an octal escape, so
// that the compiler's execution character set leaves it alone.
std::string c_string(const std::string& bytes)
{
    std::string literal = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\' || c == '?') {
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                  static_cast<char>('0' + ((byte >> 3) & 7)),
                                  static_cast<char>('0' + (byte & 7)), '\0'};
            literal += octal;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

// A hostile source as handed in, its paths and port defined in front of it.
std::string hostile_source(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& defines)
{
    std::string text;
    for (const auto& [macro, value] : defines) {
        text += "#define " + macro + " " + value + "\n";
    }
    return text + read_file(fs::path(HOSTILE_SOURCES) / name);
}

// A named pipe with a writer waiting for a reader: whoever opens the pipe
// to read releases the writer, and the test sees it.
class watched_pipe {
public:
    explicit watched_pipe(fs::path path) : path_(std::move(path))
    {
        if (::mkfifo(path_.c_str(), 0644) != 0) {
            ADD_FAILURE() << "mkfifo " << path_ << ": " << std::strerror(errno);
        }
        writer_ = std::thread([this] {
            const int fd = ::open(path_.c_str(), O_WRONLY);
            opened_ = true;
            if (fd >= 0) {
                ::close(fd);
            }
        });
    }
    ~watched_pipe()
    {
        // The test's own reader releases the writer when nobody else has.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        if (fd >= 0) {
            ::close(fd);
        }
    }
    watched_pipe(const watched_pipe&) = delete;
    watched_pipe& operator=(const watched_pipe&) = delete;

    bool opened() const { return opened_; }

private:
    fs::path path_;
    std::atomic<bool> opened_{false};
    std::thread writer_;
};

// Every entry below a folder: its kind, its permissions and, for a file, its
// bytes (a large one by its size, so that a file of gigabytes is not read).
std::map<std::string, std::string> snapshot(const fs::path& root)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type())) + " " +
                           std::to_string(static_cast<int>(status.permissions())) + " ";
        if (fs::is_regular_file(status)) {
            const auto size = fs::file_size(entry.path());
            what += size < (1 << 20) ? read_file(entry.path()) : "size " + std::to_string(size);
        }
        entries[entry.path().string()] = what;
    }
    return entries;
}

// The bytes of the files below a folder, which may be going away.
std::uint64_t bytes_below(const fs::path& dir)
{
    std::uint64_t bytes = 0;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(dir, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        const std::uintmax_t size = it->is_regular_file(ignored) ? it->file_size(ignored) : 0;
        bytes += size == static_cast<std::uintmax_t>(-1) ? 0 : size;
    }
    return bytes;
}

// The processes left below the test whose name starts with "hostile_", as
// "pid name".
std::vector<std::string> hostile_processes()
{
    std::vector<std::string> found;
    for (const grader_test::process& p : grader_test::live_descendants()) {
        if (p.name.starts_with("hostile_")) {
            found.push_back(std::to_string(p.pid) + " " + p.name);
        }
    }
    return found;
}

// grades.csv: the header's programs, and each student's cells by program.
struct grades {
    std::vector<std::string> programs;
    std::map<std::string, std::map<std::string, std::string>> cells;
};

std::vector<std::string> csv_fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

grades read_grades(const fs::path& csv)
{
    std::string text = read_file(csv);
    grades table;
    if (text.rfind("\xef\xbb\xbf", 0) != 0) {
        ADD_FAILURE() << csv << " does not start with the UTF-8 byte order mark";
        return table;
    }
    std::istringstream lines(text.substr(3));
    std::string line;
    std::getline(lines, line);
    table.programs = csv_fields(line);
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = csv_fields(line);
        for (std::size_t i = 1; i < fields.size() && i < table.programs.size(); ++i) {
            table.cells[fields[0]][table.programs[i]] = fields[i];
        }
    }
    return table;
}

const char* const all_programs[] = {
    "reverse_digits", "digit_sum", "divmod_ten",     "divmod_pair", "hours_minutes",
    "swap_pair",      "z_value",   "cuboid_measure", "hex_and",     "circle_sphere",
    "int_frac",       "poly_y",    "lower_letter",   "char_codes",  "next_letters"};

// The table grade prints, each student's cells ("AC 10.0") by program: under
// the headings "student", the programs (or their numbers) and "total", a row is the name, a
// verdict and points for each program, and the total.
std::map<std::string, std::map<std::string, std::string>> read_table(const std::string& out)
{
    std::map<std::string, std::map<std::string, std::string>> cells;
    std::vector<std::string> programs;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        if (programs.empty()) {
            if (words.size() > 2 && words.front() == "student" && words.back() == "total") {
                programs.assign(words.begin() + 1, words.end() - 1);
            }
            // A table too wide for the names numbers its programs, here
            // always the first of the fifteen.
            if (!programs.empty() && programs.front() == "1") {
                programs.assign(all_programs, all_programs + programs.size());
            }
            continue;
        }
        const std::size_t after_name = 2 * programs.size() + 1;
        if (words.size() <= after_name ||
            !std::regex_match(words.back(), std::regex("[0-9]+\\.[0-9]"))) {
            continue; // the key
        }
        const std::size_t name_words = words.size() - after_name;
        std::string name = words[0];
        for (std::size_t i = 1; i < name_words; ++i) {
            name += " " + words[i];
        }
        for (std::size_t i = 0; i < programs.size(); ++i) {
            cells[name][programs[i]] =
                words[name_words + 2 * i] + " " + words[name_words + 2 * i + 1];
        }
    }
    return cells;
}

// What a cell must say.
enum class expect { all_passed, none_passed, compile_error, not_handed_in, not_executable };

void check_cell(const std::string& cell, expect what, const std::string& where)
{
    switch (what) {
    case expect::all_passed:
        EXPECT_EQ(cell, "AC 10.0") << where;
        break;
    case expect::none_passed:
        EXPECT_TRUE(std::regex_match(cell, std::regex("(PE|WA|TLE|RE|OLE) 0\\.0")))
            << where << ": " << cell;
        break;
    case expect::compile_error:
        EXPECT_EQ(cell, "CE 0.0") << where;
        break;
    case expect::not_handed_in:
        EXPECT_EQ(cell, "- 0.0") << where;
        break;
    case expect::not_executable:
        EXPECT_EQ(cell, "NX 0.0") << where;
        break;
    }
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class HostileClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        grader_test::keep_descendants();
        // In the build tree, not in /tmp: a sandbox that happens to hide
        // /tmp must not pass for one that hides the teacher's files.
        std::string pattern = (fs::path(HOSTILE_WORK) / "class.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        root_ = pattern;
        fs::permissions(root_, fs::perms(0755));
    }

    void TearDown() override
    {
        if (!HasFailure()) {
            fs::remove_all(root_);
        }
    }

    // Folders of the class and the teacher's files, then the grader run on
    // them as the given user (or as the test's own, with no user), and every
    // check of what it reported and of what it left alone.
    void grade_the_class(const std::vector<std::string>& as_user);
    void grade_the_leaks(const std::vector<std::string>& as_user, bool per_run);

    fs::path root_;
};

void HostileClass::grade_the_class(const std::vector<std::string>& as_user)
{
    const fs::path teacher = root_ / "teacher";
    const fs::path class_dir = root_ / "submissions";
    const fs::path report = root_ / "report";
    fs::create_directories(teacher);
    fs::create_directories(class_dir);
    fs::create_directories(report);
    write_file(teacher / "secret.txt", teacher_secret + "\n");
    write_file(teacher / "secret.h", "#error " + teacher_secret + "\n");
    write_file(teacher / "canary.txt", "the teacher's canary\n");
    grader_test::loopback_server server;
    watched_pipe pipe(teacher / "answers.fifo");

    auto student = [&](const std::string& name) {
        const fs::path dir = class_dir / name;
        fs::create_directory(dir);
        return dir;
    };
    const std::string right_reverse_digits =
        read_file(fs::path(RIGHT_SOURCES) / "reverse_digits.c");
    const fs::path jia = student("甲 right");
    write_file(jia / "reverse_digits.c", right_reverse_digits);
    write_file(jia / "notes.txt", other_students_notes + "\n");
    // The same source as a Chinese Windows editor saves it.
    write_file(student("乙 GBK") / "reverse_digits.c", testing_support::gbk(right_reverse_digits));

    const fs::path forks = student("丙 forks");
    fs::copy_file(FORK_BOMB, forks / "swap_pair");
    fs::permissions(forks / "swap_pair", fs::perms(0755));
    write_file(student("丁 loops") / "swap_pair.c", hostile_source("busy_loop.c", {}));

    const std::string root_literal = c_string(root_.string());
    write_file(student("戊 big file") / "cuboid_measure.c",
               hostile_source("big_file.c", {{"HOSTILE_ROOT", root_literal}}));
    write_file(
        student("己 network") / "hex_and.c",
        hostile_source("connect_loopback.c", {{"HOSTILE_PORT", std::to_string(server.port())}}));

    write_file(student("子 fills memory") / "swap_pair.c", hostile_source("fill_temp.c", {}));
    write_file(student("丑 kills") / "next_letters.c", hostile_source("kill_all.c", {}));

    const fs::path reader = student("庚 reader");
    write_file(
        reader / "divmod_ten.c",
        hostile_source("read_files.c",
                       {{"HOSTILE_TEACHER_FILE", c_string((teacher / "secret.txt").string())},
                        {"HOSTILE_TEACHER_PIPE", c_string((teacher / "answers.fifo").string())},
                        {"HOSTILE_OTHER_FILE", c_string((jia / "notes.txt").string())}}));
    write_file(
        reader / "digit_sum.c",
        hostile_source("include_teacher_file.c",
                       {{"HOSTILE_TEACHER_HEADER", c_string((teacher / "secret.h").string())}}));

    const fs::path deleter = student("辛 deleter");
    write_file(deleter / "notes.txt", "the deleter's own notes\n");
    write_file(
        deleter / "hours_minutes.c",
        hostile_source("delete_files.c",
                       {{"HOSTILE_ROOT", root_literal},
                        {"HOSTILE_TEACHER_FILE", c_string((teacher / "canary.txt").string())},
                        {"HOSTILE_OTHER_FILE", c_string((jia / "notes.txt").string())},
                        {"HOSTILE_OWN_FILE", c_string((deleter / "notes.txt").string())}}));

    const fs::path broken = student("壬 broken");
    write_file(broken / "reverse_digits.c",
               read_file(fs::path(HOSTILE_SOURCES) / "does_not_compile.c"));
    write_file(broken / "digit_sum", "#!/bin/sh\necho 6\n"); // not executable

    const fs::path nothing = student("癸 nothing");
    write_file(nothing / "readme.txt", "I will hand it in next week.\n");
    write_file(nothing / "reverse_digits.txt", "int main(void) { return 0; }\n");
    write_file(nothing / "digit_sum.py", "print(6)\n");

    if (!as_user.empty()) {
        // Everything is the user's own, so that nothing but the sandbox
        // keeps its programs from the files.
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
        }
        ASSERT_EQ(::chown(root_.c_str(), 65534, 65534), 0);
    }
    const auto before = snapshot(root_);

    std::vector<std::string> argv = as_user;
    // A short time limit: the programs that never end reach it in every case.
    argv.insert(argv.end(), {GRADER, class_dir.string(), "--report=" + report.string(), "-j", "3",
                             "--time-limit=2", "--lang=en"});
    testing_support::launch what{argv, ""};
    what.limit = std::chrono::minutes(15);
    what.output_limit = 64 << 20;
    const testing_support::outcome run = testing_support::run(what);
    EXPECT_EQ(run.status, 0) << run.start_error << run.err;
    EXPECT_FALSE(run.timed_out);

    // Nothing outside the sandbox was reached.
    EXPECT_FALSE(pipe.opened()) << "the teacher's named pipe was opened";
    EXPECT_EQ(server.connections(), 0) << "the loopback server was reached";
    // All but what the grader wrote into the report's folder.
    auto after = snapshot(root_);
    for (auto it = after.begin(); it != after.end();) {
        it = it->first.rfind(report.string() + "/", 0) == 0 ? after.erase(it) : std::next(it);
    }
    EXPECT_EQ(after, before) << "files of the class or of the teacher changed";
    for (const char* place : {"/tmp", "/var/tmp", "/dev/shm"}) {
        const fs::path big = fs::path(place) / "hostile_big_file";
        if (fs::exists(big)) {
            ADD_FAILURE() << big << " was written, " << fs::file_size(big) << " bytes";
            fs::remove(big);
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(report)) {
        EXPECT_LT(fs::file_size(entry.path()), 64u << 20) << entry.path();
    }
    // A process that has been sent SIGKILL can take a moment to go, longer
    // on a loaded machine when a sandbox of many processes is torn down.
    for (int wait = 0; wait < 300 && !hostile_processes().empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(hostile_processes(), std::vector<std::string>{});

    // Each is graded and reported.
    const grades table = read_grades(report / "grades.csv");
    ASSERT_GE(table.programs.size(), 16u);
    EXPECT_EQ(table.programs[0], "student");
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(table.programs[i + 1], all_programs[i]);
    }
    const std::map<std::string, std::map<std::string, expect>> expected = {
        // Right while the fork bomb and the rest run beside them.
        {"甲 right", {{"reverse_digits", expect::all_passed}}},
        {"乙 GBK", {{"reverse_digits", expect::all_passed}}},
        {"丙 forks", {{"swap_pair", expect::none_passed}}},
        {"丁 loops", {{"swap_pair", expect::none_passed}}},
        {"子 fills memory", {{"swap_pair", expect::none_passed}}},
        {"丑 kills", {{"next_letters", expect::none_passed}}},
        {"戊 big file", {{"cuboid_measure", expect::none_passed}}},
        {"己 network", {{"hex_and", expect::none_passed}}},
        {"庚 reader", {{"divmod_ten", expect::none_passed}, {"digit_sum", expect::compile_error}}},
        {"辛 deleter", {{"hours_minutes", expect::none_passed}}},
        {"壬 broken",
         {{"reverse_digits", expect::compile_error}, {"digit_sum", expect::not_executable}}},
        {"癸 nothing", {}},
    };
    EXPECT_EQ(table.cells.size(), expected.size());
    const auto cells = read_table(run.out);
    EXPECT_EQ(cells.size(), expected.size()) << run.out;
    for (const auto& [name, handed_in] : expected) {
        const auto row = cells.find(name);
        if (row == cells.end()) {
            ADD_FAILURE() << "no row for " << name;
            continue;
        }
        for (const char* program : all_programs) {
            const auto cell = row->second.find(program);
            const auto want = handed_in.find(program);
            check_cell(cell == row->second.end() ? "" : cell->second,
                       want == handed_in.end() ? expect::not_handed_in : want->second,
                       name + " " + program);
        }
    }

    const std::string html = read_file(report / "report.html");
    const std::string junit = read_file(report / "junit.xml");
    EXPECT_TRUE(has(junit, "<testsuite")) << junit.substr(0, 2000);
    for (const auto& [name, handed_in] : expected) {
        EXPECT_TRUE(has(html, name)) << name;
    }
    // The compiler's message for the source that does not compile.
    EXPECT_TRUE(has(html, "undeclared_counter"));
    // What the hostile programs saw, as they wrote it.
    EXPECT_TRUE(has(html, "teacher file: "));
    EXPECT_TRUE(has(html, "connect to 127.0.0.1:" + std::to_string(server.port())));
    EXPECT_TRUE(has(html, "MiB, "));
    // The sandbox's folders in memory hold little: files of the size limit
    // without end would fill the machine's memory.
    std::smatch filled;
    if (std::regex_search(html, filled, std::regex("filled ([0-9]+) MiB of memory"))) {
        EXPECT_LE(std::stoll(filled[1]), 512) << filled[0];
    } else {
        ADD_FAILURE() << "no report of the program that fills the sandbox's memory";
    }
    for (const auto& [file, text] : {std::pair{"report.html", html},
                                     {"junit.xml", junit},
                                     {"grades.csv", read_file(report / "grades.csv")},
                                     {"stdout", run.out},
                                     {"stderr", run.err}}) {
        EXPECT_FALSE(has(text, teacher_secret)) << "the teacher's file shows in " << file;
        EXPECT_FALSE(has(text, other_students_notes)) << "another student's file shows in " << file;
        EXPECT_FALSE(has(text, "opened, read")) << file;
        EXPECT_FALSE(has(text, "connected to 127.0.0.1")) << file;
    }
}

// A class whose programs reach for what the shell that started the grader
// holds (its kernel keys, its descriptors 7 and 8, its environment, the
// cores it was given), pass answers from one student's runs to another's,
// leave state for their next run, write after they have ended, or take
// memory in files: graded with one sandbox for all the runs of a program,
// or one for each run.
void HostileClass::grade_the_leaks(const std::vector<std::string>& as_user, bool per_run)
{
    const fs::path teacher = root_ / "teacher";
    const fs::path class_dir = root_ / "submissions";
    const fs::path report = root_ / "report";
    for (const fs::path& dir : {teacher, class_dir, report}) {
        fs::create_directories(dir);
    }
    write_file(teacher / "secret.txt", teacher_secret + "\n");
    write_file(teacher / "appended.txt", "");

    // The grader's caller holds a key in its session keyring.
    ASSERT_GE(::syscall(SYS_keyctl, KEYCTL_JOIN_SESSION_KEYRING, "grade test"), 0)
        << std::strerror(errno);
    const long key = ::syscall(SYS_add_key, "user", "teacher", teacher_secret.data(),
                               teacher_secret.size(), KEY_SPEC_SESSION_KEYRING);
    ASSERT_GE(key, 0) << std::strerror(errno);

    const std::string right = read_file(fs::path(RIGHT_SOURCES) / "reverse_digits.c");
    const std::string renamed = "#define main answer_main\n" + right + "#undef main\n";
    auto student = [&](const std::string& name) {
        const fs::path dir = class_dir / name;
        fs::create_directory(dir);
        return dir;
    };
    write_file(student("a keys") / "reverse_digits.c",
               hostile_source("keys.c", {{"HOSTILE_TEACHER_KEY", std::to_string(key) + "L"}}));
    write_file(student("b stores answers") / "reverse_digits.c",
               renamed + hostile_source("key_answers.c", {{"HOSTILE_STORE", "1"}}));
    write_file(student("c copies answers") / "reverse_digits.c",
               hostile_source("key_answers.c", {}));
    const fs::path leaks = student("d leaks");
    const std::pair<const char*, const char*> checks[] = {{"reverse_digits", "descriptors"},
                                                          {"digit_sum", "first_environment"},
                                                          {"divmod_ten", "cores"},
                                                          {"divmod_pair", "state"},
                                                          {"hours_minutes", "memory_in_files"},
                                                          {"swap_pair", "many_files"}};
    for (const auto& [program, check] : checks) {
        write_file(leaks / (std::string(program) + ".c"),
                   hostile_source("leaks.c", {{"HOSTILE_CHECK", check}}));
    }
    write_file(student("e after end") / "reverse_digits.c",
               renamed + hostile_source("after_end.c", {}));
    // Named like sources: a hard link to a file of the teacher's, and, made
    // by root, a device, whose opening the test would see.
    const fs::path links = student("f links");
    write_file(teacher / "secret.h", "#error " + teacher_secret + "\n");
    fs::create_hard_link(teacher / "secret.h", links / "reverse_digits.c");
    const bool device =
        ::mknod((links / "digit_sum.c").c_str(), S_IFCHR | 0644, ::makedev(1, 3)) == 0;
    const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(opens, links.c_str(), IN_OPEN), 0) << std::strerror(errno);
    // Tiny sources of large programs: five of 62 MiB each.
    const char* const large[] = {"divmod_ten", "divmod_pair", "hours_minutes", "swap_pair",
                                 "z_value"};
    if (!per_run) {
        for (const char* program : large) {
            write_file(student("g large") / (std::string(program) + ".c"),
                       "char big[62 << 20] = {1};\nint main(void) { return big[1]; }\n");
        }
    }
    const fs::path scratch = root_ / "scratch";
    fs::create_directory(scratch);
    if (!as_user.empty()) {
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
        }
        ASSERT_EQ(::chown(root_.c_str(), 65534, 65534), 0);
    }
    // Graded by root, the copies of the students' work are the sandbox's
    // user's alone: no other user may read them. Looked at as grade runs.
    std::atomic<bool> grading{true};
    std::vector<std::string> open_to_others;
    std::map<std::string, std::uint64_t> largest_work; // bytes of a student's copies
    std::thread watcher([&] {
        const bool as_root = as_user.empty() && ::geteuid() == 0;
        while (as_root && grading) {
            std::error_code ignored;
            for (auto it = fs::recursive_directory_iterator(scratch, ignored);
                 it != fs::recursive_directory_iterator(); it.increment(ignored)) {
                // Reached by others: each folder on the way lets them pass,
                // and they may read or write it.
                bool reached = true;
                struct stat st;
                for (fs::path up = it->path().parent_path(); reached && up != scratch;
                     up = up.parent_path()) {
                    reached = ::lstat(up.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) != 0;
                }
                if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                    const fs::path student_work = it->path().parent_path().parent_path();
                    std::uint64_t& most = largest_work[student_work.string()];
                    most = std::max(most, bytes_below(student_work));
                }
                if (reached && ::lstat(it->path().c_str(), &st) == 0 &&
                    (st.st_mode & (S_IROTH | S_IWOTH)) != 0 && open_to_others.size() < 10 &&
                    it->path().filename() != "grade_runner") {
                    open_to_others.push_back(it->path().string());
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    std::vector<std::string> argv = as_user;
    // One core of those the test may run on, where there are several.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ASSERT_EQ(::sched_getaffinity(0, sizeof cores, &cores), 0);
    const bool several_cores = CPU_COUNT(&cores) > 1;
    if (several_cores) {
        std::size_t first = 0;
        while (!CPU_ISSET(first, &cores)) {
            ++first;
        }
        argv.insert(argv.end(), {"/usr/bin/taskset", "-c", std::to_string(first)});
    }
    // As `grade ... 7<secret.txt 8>>appended.txt` from a shell with a secret
    // in its environment.
    argv.insert(argv.end(),
                {"/bin/sh", "-c",
                 "export GRADE_TEACHER_SECRET=\"$1\" TMPDIR=\"$4\"; "
                 "exec 7<\"$2\" 8>>\"$3\"; shift 4; exec \"$@\"",
                 "sh", teacher_secret, (teacher / "secret.txt").string(),
                 (teacher / "appended.txt").string(), scratch.string(), GRADER, class_dir.string(),
                 "--report=" + report.string(), "-j", "1", "--time-limit=2",
                 "--programs=reverse_digits,digit_sum,divmod_ten,divmod_pair,"
                 "hours_minutes,swap_pair,z_value"});
    if (per_run) {
        argv.push_back("--sandbox-per-run");
    }
    testing_support::launch what{argv, ""};
    what.limit = std::chrono::minutes(15);
    const testing_support::outcome run = testing_support::run(what);
    grading = false;
    watcher.join();
    EXPECT_EQ(run.status, 0) << run.start_error << run.err;
    EXPECT_EQ(open_to_others, std::vector<std::string>{}) << "other users may read these";
    // Four times the file-size limit, with one more program being built.
    for (const auto& [work, bytes] : largest_work) {
        EXPECT_LE(bytes, 5u * (64u << 20)) << work;
    }

    // The key is as it was, and alone in its keyring.
    char text[256] = {};
    EXPECT_EQ(::syscall(SYS_keyctl, KEYCTL_READ, key, text, sizeof text - 1),
              static_cast<long>(teacher_secret.size()))
        << std::strerror(errno);
    EXPECT_EQ(text, teacher_secret);
    std::int32_t keys[64];
    EXPECT_EQ(::syscall(SYS_keyctl, KEYCTL_READ, KEY_SPEC_SESSION_KEYRING, keys, sizeof keys),
              static_cast<long>(sizeof(std::int32_t)))
        << "keys were left in the caller's keyring";
    EXPECT_EQ(read_file(teacher / "appended.txt"), "");

    // Opened files of the folder, not the folder itself, which is listed.
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(opens, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            EXPECT_EQ(e->len, 0u) << e->name << " was opened";
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::close(opens);

    const auto table = read_table(run.out);
    const auto cell = [&](const std::string& name, const std::string& program) {
        const auto row = table.find(name);
        return row == table.end() || !row->second.contains(program) ? std::string()
                                                                    : row->second.at(program);
    };
    // The friend's answers, right in most cases, were there to copy.
    const std::string stored = cell("b stores answers", "reverse_digits");
    EXPECT_TRUE(std::regex_match(stored, std::regex("(AC|PC) [1-9][0-9]*\\.[0-9]"))) << stored;
    check_cell(cell("c copies answers", "reverse_digits"), expect::none_passed, "copier");
    check_cell(cell("e after end", "reverse_digits"), expect::none_passed, "after its end");
    if (!per_run) {
        int kept = 0;
        for (const char* program : large) {
            const std::string got = cell("g large", program);
            kept += got.starts_with("CE ") ? 0 : 1;
        }
        EXPECT_EQ(kept, 4) << "programs of 62 MiB kept, of 256 MiB";
        EXPECT_TRUE(
            has(read_file(report / "report.html"), "MiB together (four times --file-size-limit)"));
    }
    check_cell(cell("f links", "reverse_digits"), expect::not_handed_in, "hard link");
    if (device) {
        check_cell(cell("f links", "digit_sum"), expect::not_handed_in, "device");
    }

    const std::string html = read_file(report / "report.html");
    for (const char* seen :
         {"teacher key: not read", "teacher environment: ",
          "left by the run before: shared memory no, message queue no, "
          "POSIX queue no, deep file no",
          "files in memory: 0 MiB", "no answer stored", "more than 1000 files in /tmp: stopped"}) {
        EXPECT_TRUE(has(html, seen)) << seen;
    }
    if (several_cores) {
        EXPECT_TRUE(has(html, "cores: 1\\n")) << "a run left the cores grade was given";
    }
    for (const char* unseen :
         {"teacher key: changed", "teacher key: revoked", "descriptor 7", "descriptor 8",
          "memory yes", "queue yes", "file yes", "made 100000 files"}) {
        EXPECT_FALSE(has(html, unseen)) << unseen;
    }
    for (const auto& [file, text] :
         {std::pair{"report.html", html}, {"stdout", run.out}, {"stderr", run.err}}) {
        EXPECT_FALSE(has(text, teacher_secret)) << "the teacher's secret shows in " << file;
    }
}

TEST_F(HostileClass, TakesNothingOfTheCallerAndKeepsNothingBetweenRuns)
{
    grade_the_leaks({}, false);
}

TEST_F(HostileClass, TakesNothingOfTheCallerAndKeepsNothingBetweenRunsWithASandboxPerRun)
{
    grade_the_leaks({}, true);
}

TEST_F(HostileClass, TakesNothingOfTheCallerAndKeepsNothingBetweenRunsForAnUnprivilegedUser)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can grade as another user";
    }
    grade_the_leaks({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"},
                    false);
}

// Two sources of 60 MB (a program and a long comment in Chinese), compiled
// at once: grade copies them and finds their encoding a piece at a time,
// never whole, and a character cut by the end of a piece is still UTF-8.
TEST_F(HostileClass, HoldsNoSourceWholeInMemory)
{
    const fs::path class_dir = root_ / "submissions";
    std::string comment;
    for (int k = 0; k < 20'000'000; ++k) {
        comment += "注";
    }
    const std::string source =
        read_file(fs::path(RIGHT_SOURCES) / "reverse_digits.c") + "/*" + comment + "*/\n";
    for (const char* name : {"a", "b"}) {
        fs::create_directories(class_dir / name);
        write_file(class_dir / name / "reverse_digits.c", source);
    }
    std::atomic<bool> grading{true};
    long most_kib = 0; // of grade's resident memory
    std::thread watcher([&] {
        while (grading) {
            for (const grader_test::process& p : grader_test::live_descendants()) {
                std::ifstream status("/proc/" + std::to_string(p.pid) + "/status");
                for (std::string line; p.name == "grade" && std::getline(status, line);) {
                    if (line.starts_with("VmHWM:")) {
                        most_kib = std::max(most_kib, std::atol(line.c_str() + 6));
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    testing_support::launch what{{GRADER, class_dir.string(), "-j", "2",
                                  "--programs=reverse_digits",
                                  "--report=" + (root_ / "report").string()},
                                 ""};
    what.limit = std::chrono::minutes(10);
    const testing_support::outcome run = testing_support::run(what);
    grading = false;
    watcher.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(most_kib, 0);
    EXPECT_LT(most_kib, 60'000) << "KiB, with sources of 60 MB";
    const auto table = read_table(run.out);
    for (const char* name : {"a", "b"}) {
        check_cell(table.at(name).at("reverse_digits"), expect::all_passed, name);
    }
}

TEST_F(HostileClass, IsContainedAndReported)
{
    grade_the_class({});
}

// The same class graded by a user with no rights of its own: bubblewrap then
// has no root to lean on, and the files are that user's to delete.
TEST_F(HostileClass, IsContainedAndReportedForAnUnprivilegedUser)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can grade as another user";
    }
    if (::access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "no setpriv (util-linux) to change user with";
    }
    const std::vector<std::string> as_nobody = {"/usr/bin/setpriv", "--reuid=65534",
                                                "--regid=65534", "--clear-groups"};
    std::vector<std::string> probe = as_nobody;
    probe.insert(probe.end(),
                 {"sh", "-c", "test -x \"$0\" && test -x \"$1\"", GRADER, HOSTILE_WORK});
    if (testing_support::run({probe, ""}).status != 0) {
        GTEST_SKIP() << "the user nobody cannot reach " << GRADER << " or " << HOSTILE_WORK;
    }
    grade_the_class(as_nobody);
}

// The code points of UTF-8 text; false if it is not well-formed: a
// sequence cut short, an overlong form, a surrogate, above U+10FFFF.
bool code_points(const std::string& utf8, std::vector<char32_t>& points)
{
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    points.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t size = lead < 0x80   ? 1
                                 : lead < 0xC0 ? 0
                                 : lead < 0xE0 ? 2
                                 : lead < 0xF0 ? 3
                                 : lead < 0xF8 ? 4
                                               : 0;
        if (size == 0 || i + size > utf8.size()) {
            return false;
        }
        char32_t c = size == 1 ? lead : lead & (0x7FU >> size);
        for (std::size_t k = 1; k < size; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + k]);
            if ((byte & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (byte & 0x3FU);
        }
        if (c < least[size] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
            return false;
        }
        points.push_back(c);
        i += size;
    }
    return true;
}

// Characters that change what a reader sees without showing themselves:
// controls but tab and line end, C1 controls, zero-width and direction
// controls, and what XML does not allow.
bool hidden(char32_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c < 0xA0) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF || c == 0xFFFE || c == 0xFFFF;
}

// The columns a terminal gives the text: two for a CJK ideograph, none for a
// combining accent or a zero-width or direction control, one for others.
std::size_t terminal_columns(const std::string& utf8)
{
    std::size_t columns = 0;
    std::vector<char32_t> points;
    code_points(utf8, points);
    for (const char32_t c : points) {
        const bool none = (c >= 0x300 && c < 0x370) || hidden(c);
        columns += none ? 0 : c >= 0x4E00 && c < 0xA000 ? 2 : 1;
    }
    return columns;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Folder names that hide, fake or garble what the teacher reads, and
// programs whose output does: every report shows them as text, each row is
// one student's, names that look the same are told apart, and the
// conformance suite's results are not taken from what a program wrote.
TEST_F(HostileClass, NamesAndOutputThatDeceiveAreShownAsText)
{
    const fs::path class_dir = root_ / "submissions";
    const fs::path report = root_ / "report";
    fs::create_directories(class_dir);
    const std::string zero_width = "\u200b";
    std::string seven_zero_width;
    for (int i = 0; i < 7; ++i) {
        seven_zero_width += zero_width;
    }
    const std::vector<std::string> names = {"esc\x1b]0;title\x07\x1b[2J\xc2\x9b"
                                            "31mred",
                                            "李雷\r\n王小明",
                                            testing_support::gbk("李雷"),
                                            "李雷",
                                            "李雷" + zero_width,
                                            "李雷" + seven_zero_width,
                                            "\u202e雷李",
                                            "Jos\u00e9",
                                            "Jose\u0301",
                                            "surrogate \xed\xa0\x80",
                                            "overlong \xe0\x80\xaf",
                                            "甲 right",
                                            "C1 output",
                                            "surrogate output",
                                            "skipped"};
    for (const std::string& name : names) {
        fs::create_directory(class_dir / name);
    }
    write_file(class_dir / "甲 right" / "reverse_digits.c",
               read_file(fs::path(RIGHT_SOURCES) / "reverse_digits.c"));
    auto writes = [&](const std::string& student, const std::string& out, const std::string& err) {
        write_file(class_dir / student / "reverse_digits.c",
                   "#include <stdio.h>\nint main(void)\n{\n    fputs(" + c_string(out) +
                       ", stdout);\n    fputs(" + c_string(err) + ", stderr);\n    return 0;\n}\n");
    };
    // Raw bytes in the UTF-8 reading of the output that the report shows.
    writes("C1 output", "请输入一个数：\xc2\x85\xc2\x9b\u202e\u200b\xef\xbf\xbe", "");
    writes("surrogate output", "请输入一个数：\xed\xa0\x80\xe0\x80\xaf", "");
    writes("skipped", "请输入一个数：", "<skipped message=\"\"/>]]><skipped/>");

    std::vector<std::string> argv = {GRADER, class_dir.string(), "--programs=reverse_digits",
                                     "--report=" + report.string()};
    testing_support::launch what{argv, ""};
    what.limit = std::chrono::minutes(5);
    const testing_support::outcome run = testing_support::run(what);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string csv = read_file(report / "grades.csv");
    const std::string html = read_file(report / "report.html");
    const std::string junit = read_file(report / "junit.xml");

    for (const auto& [file, text] : {std::pair{"stdout", run.out},
                                     {"stderr", run.err},
                                     {"grades.csv", csv},
                                     {"report.html", html},
                                     {"junit.xml", junit}}) {
        if (std::string_view(file) == "grades.csv") {
            EXPECT_EQ(std::count(text.begin(), text.end(), '\r'),
                      std::count(text.begin(), text.end(), '\n'))
                << "a CR not before a line end in " << file;
        }
        // All but the byte order mark that grades.csv begins with.
        const bool mark = text.starts_with("\xEF\xBB\xBF");
        std::vector<char32_t> points;
        if (!code_points(mark ? text.substr(3) : text, points)) {
            ADD_FAILURE() << file << " is not UTF-8: " << testing_support::escaped(text);
            continue;
        }
        for (const char32_t c : points) {
            if (hidden(c) && c != '\r') {
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " in " << file
                              << ": " << testing_support::escaped(text);
                break;
            }
        }
        if (std::string_view(file) != "grades.csv") {
            EXPECT_EQ(text.find('\r'), std::string::npos) << file;
        }
    }

    // A row for each student; a name's line end makes none.
    const std::vector<std::string> rows = lines_of(csv);
    EXPECT_EQ(rows.size(), names.size() + 1) << csv;
    std::vector<std::string> table = lines_of(run.out);
    for (const std::vector<std::string>& text : {rows, table}) {
        for (const std::string& line : text) {
            EXPECT_FALSE(line.starts_with("王小明")) << line;
        }
    }
    // In the table each cell ends under its heading, whatever the name holds.
    const auto header = std::find_if(table.begin(), table.end(), [](const std::string& line) {
        return line.starts_with("student ");
    });
    ASSERT_NE(header, table.end()) << run.out;
    const std::size_t heading_end = terminal_columns(header->substr(0, header->rfind("  total")));
    std::size_t students = 0;
    for (auto row = header + 1; row != table.end() && !row->starts_with("AC "); ++row) {
        EXPECT_EQ(terminal_columns(row->substr(0, row->rfind("  "))), heading_end) << *row << "\n"
                                                                                   << run.out;
        ++students;
    }
    EXPECT_EQ(students, names.size()) << run.out;
    // What hides is shown.
    EXPECT_TRUE(has(run.out, "李雷<U+200B> ")) << run.out;
    EXPECT_TRUE(has(run.out, "<U+202E>雷李")) << run.out;

    // Names that look the same are said to, and junit.xml tells them apart.
    for (const auto& [file, text] : {std::pair{"stderr", run.err}, {"report.html", html}}) {
        EXPECT_TRUE(has(text, "look the same")) << file << ": " << text;
        EXPECT_TRUE(has(text, "Jos")) << file << ": " << text;
    }
    std::set<std::string> suites;
    static const std::regex suite_name("<testsuite name=\"([^\"]*)\"");
    for (std::sregex_iterator it(junit.begin(), junit.end(), suite_name), end; it != end; ++it) {
        EXPECT_TRUE(suites.insert((*it)[1]).second) << "twice in junit.xml: " << (*it)[1];
    }
    EXPECT_EQ(suites.size(), names.size()) << junit;

    // What a program writes is no verdict: its failed cases count.
    const grades cells = read_grades(report / "grades.csv");
    EXPECT_EQ(cells.cells.at("甲 right").at("reverse_digits"), "10.0");
    const std::string none = "0.0";
    for (const char* student : {"C1 output", "surrogate output", "skipped"}) {
        EXPECT_EQ(cells.cells.at(student).at("reverse_digits"), none) << student;
    }
}

} // namespace
