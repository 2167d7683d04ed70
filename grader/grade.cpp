// grade: grades a class. Each folder in SUBMISSIONS is a student's; in it,
// each of the fifteen programs is a source NAME.c or NAME.cpp, compiled
// here, or a program NAME. Every compile and every run happens in a
// sandbox; the conformance suite (beside this executable) checks each
// program, and the results make up one table.
#include "reports.hpp"
#include "results.hpp"
#include "sandbox.hpp"
#include "source_files.hpp"

#include "support/gbk.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using grader::program_result;

std::atomic<bool> interrupted{false}; // by a signal: grade stops
using grader::verdict;

const char usage[] =
    R"(Grades a class: each folder in SUBMISSIONS is a student's, holding some of the
fifteen programs as sources NAME.c or NAME.cpp or as programs NAME. Each source
is compiled, and each program checked by the conformance suite, in a sandbox.

  grade SUBMISSIONS [--programs=NAME,...] [-j N] [--report=DIR] [--no-sandbox]
        [--sandbox-per-run] [--time-limit=SECONDS] [--compile-time-limit=SECONDS]
        [--memory-limit=MIB] [--file-size-limit=MIB] [--process-limit=N]

  --programs=NAME,...          grade only these programs
  -j N, --jobs=N               grade N programs at once (default: 1.5 times the
                               cores grade may run on)
  --report=DIR                 write DIR/grades.csv, DIR/report.html, DIR/junit.xml
  --no-sandbox                 run everything unconfined, with your own rights:
                               only for programs you trust (yours)
  --sandbox-per-run            a new sandbox for each run of a program, rather
                               than one for all the runs of a program (slower)
  --time-limit=SECONDS         wall clock of one run of a program (default 5);
                               the CPU time of its processes is limited alike
  --compile-time-limit=SECONDS wall clock and CPU time of one compile (default 60)
  --memory-limit=MIB           address space of each process of a program
                               (default 256; a compiler's at least 1024; 0: none)
  --file-size-limit=MIB        largest file a process may write, and the room
                               in the sandbox's /tmp (default 64)
  --process-limit=N            processes of one sandbox at once (default 16)

The exit status is 0 when grading worked, whatever the students' results; 1
when it could not (no bubblewrap, an unreadable SUBMISSIONS, a suite that gave
no report); 2 for a wrong argument.
)";

struct options {
    std::string submissions;
    std::vector<std::string> programs;
    unsigned jobs = 0;
    std::string report_dir;
    bool sandboxed = true;
    bool per_run = false; // a new sandbox for each run, not for each program
    grader::limits limits;
};

struct usage_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double number(const std::string& flag, const std::string& text, double low, double high)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= low && value <= high)) {
        throw usage_error(flag + " needs a number from " + std::to_string(static_cast<long>(low)) +
                          " to " + std::to_string(static_cast<long>(high)) + ": " + text);
    }
    return value;
}

std::vector<std::string> program_list(const std::string& list)
{
    std::vector<std::string> names;
    try {
        names = testing_support::named_programs(list);
    } catch (const std::invalid_argument& e) {
        throw usage_error(e.what());
    }
    const std::vector<std::string>& known = testing_support::program_names();
    // In the order of the fifteen, as the table has them.
    std::vector<std::string> ordered;
    for (const std::string& k : known) {
        if (std::find(names.begin(), names.end(), k) != names.end()) {
            ordered.push_back(k);
        }
    }
    return ordered;
}

// Half as many again as the cores this process may run on: a run spends
// much of its time starting and ending, when its core would stand idle.
unsigned default_jobs()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = ::sched_getaffinity(0, sizeof set, &set) == 0
                          ? CPU_COUNT(&set)
                          : static_cast<int>(std::thread::hardware_concurrency());
    const auto n = static_cast<unsigned>(std::max(cores, 1));
    return n + (n + 1) / 2;
}

options parse(int argc, char** argv)
{
    options o;
    auto ms = [](double seconds) {
        return std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const std::string& flag) { return arg.substr(flag.size()); };
        if (arg.starts_with("--programs=")) {
            o.programs = program_list(value("--programs="));
        } else if (arg == "-j" || arg == "--jobs") {
            if (i + 1 == argc) {
                throw usage_error(arg + " needs a number");
            }
            o.jobs = static_cast<unsigned>(number("-j", argv[++i], 1, 1024));
        } else if (arg.starts_with("--jobs=")) {
            o.jobs = static_cast<unsigned>(number("--jobs", value("--jobs="), 1, 1024));
        } else if (arg.starts_with("-j") && arg.size() > 2) {
            o.jobs = static_cast<unsigned>(number("-j", value("-j"), 1, 1024));
        } else if (arg.starts_with("--report=")) {
            o.report_dir = value("--report=");
        } else if (arg == "--no-sandbox") {
            o.sandboxed = false;
        } else if (arg == "--sandbox-per-run") {
            o.per_run = true;
        } else if (arg.starts_with("--time-limit=")) {
            o.limits.run_time = ms(number("--time-limit", value("--time-limit="), 0.1, 3600));
        } else if (arg.starts_with("--compile-time-limit=")) {
            o.limits.compile_time =
                ms(number("--compile-time-limit", value("--compile-time-limit="), 1, 3600));
        } else if (arg.starts_with("--memory-limit=")) {
            o.limits.memory_mib = static_cast<std::uint64_t>(
                number("--memory-limit", value("--memory-limit="), 0, 1 << 20));
        } else if (arg.starts_with("--file-size-limit=")) {
            o.limits.file_size_mib = static_cast<std::uint64_t>(
                number("--file-size-limit", value("--file-size-limit="), 1, 1 << 20));
        } else if (arg.starts_with("--process-limit=")) {
            o.limits.processes = static_cast<unsigned>(
                number("--process-limit", value("--process-limit="), 1, 1 << 16));
        } else if (arg.starts_with("-") && arg != "-") {
            throw usage_error("unknown option: " + arg);
        } else if (o.submissions.empty()) {
            o.submissions = arg;
        } else {
            throw usage_error("one folder of submissions only: " + arg);
        }
    }
    if (o.submissions.empty()) {
        throw usage_error("name the folder of submissions");
    }
    if (o.programs.empty()) {
        o.programs = testing_support::program_names();
    }
    if (o.jobs == 0) {
        o.jobs = default_jobs();
    }
    return o;
}

std::string seconds_text(std::chrono::milliseconds t)
{
    const auto ms = t.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::chrono::seconds whole_seconds(std::chrono::milliseconds t)
{
    return std::chrono::seconds((t.count() + 999) / 1000);
}

// The bytes of a regular file that is not a link, or nothing.
bool read_plain_file(const std::string& path, std::string& bytes)
{
    const int fd = grader::open_plain_file(path);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes.clear();
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n >= 0;
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

void write_file(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out || ::chmod(path.c_str(), mode) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

// What a student handed in of one program, found before any grading.
struct task {
    std::size_t index; // in the order found
    std::size_t student;
    std::size_t program;
    std::string source; // "reverse_digits.c", or empty for a program handed in built
    std::string work;   // the student's scratch folder
};

class class_grader {
public:
    class_grader(options o, const std::string& tools, std::string scratch)
        : o_(std::move(o)), box_(o_.sandboxed, o_.limits), suite_(tools + "/conformance"),
          scratch_(std::move(scratch))
    {
        if (box_.enabled()) {
            std::string bytes;
            runner_ = scratch_ + "/grade_runner";
            if (!read_plain_file(tools + "/grade_runner", bytes)) {
                throw std::runtime_error("grade_runner is not beside grade, in " + tools);
            }
            write_file(runner_, bytes, 0755);
            box_.use_runner(runner_);
        }
    }

    const grader::sandbox& box() const { return box_; }

    // Finds the students and what each handed in; copies it to scratch.
    void prepare(grader::grading& g)
    {
        std::vector<std::string> folders;
        for (const fs::directory_entry& e : fs::directory_iterator(o_.submissions)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with(".")) {
                continue;
            }
            if (e.is_symlink() || !e.is_directory()) {
                if (!e.is_symlink() && e.is_regular_file()) {
                    continue; // a file beside the folders, such as a list of the class
                }
                std::cerr << "grade: " << grader::printable(grader::as_utf8(name))
                          << " is not a folder: not graded\n";
                continue;
            }
            folders.push_back(name);
        }
        std::sort(folders.begin(), folders.end());
        for (std::size_t s = 0; s < folders.size(); ++s) {
            grader::student_result student{folders[s], grader::as_utf8(folders[s]), {}};
            const std::string work = scratch_ + "/" + std::to_string(s + 1);
            fs::create_directories(work + "/src");
            fs::create_directories(work + "/bin");
            const std::string from = o_.submissions + "/" + folders[s] + "/";
            if (DIR* d = ::opendir(from.c_str()); d != nullptr) {
                ::closedir(d);
            } else {
                // Not a student who handed in nothing: grading did not work for them.
                const std::string why = std::strerror(errno);
                std::cerr << "grade: cannot read the folder "
                          << grader::printable(grader::as_utf8(from)) << ": " << why << '\n';
                for (const std::string& name : o_.programs) {
                    program_result r;
                    r.program = name;
                    r.state = verdict::not_graded;
                    r.message = "cannot read the student's folder: " + why;
                    student.programs.push_back(r);
                }
                not_graded_ = true;
                g.students.push_back(student);
                continue;
            }
            for (std::size_t p = 0; p < o_.programs.size(); ++p) {
                const std::string& name = o_.programs[p];
                program_result r;
                r.program = name;
                task t{tasks_.size(), s, p, "", work};
                struct stat st;
                for (const std::string& source : {name + ".c", name + ".cpp"}) {
                    if (!t.source.empty() || !r.handed_in.empty()) {
                        continue;
                    }
                    if (::lstat((from + source).c_str(), &st) == 0 && too_large(st)) {
                        r.handed_in = source;
                        r.state = verdict::compile_error;
                        r.message = source + too_large_text();
                    } else if (grader::copy_plain_file(from + source, work + "/src/" + source,
                                                       0644)) {
                        t.source = source;
                    }
                }
                if (!r.handed_in.empty()) {
                    // too large to compile
                } else if (!t.source.empty()) {
                    r.handed_in = t.source;
                    tasks_.push_back(t);
                } else if (::lstat((from + name).c_str(), &st) == 0) {
                    r.handed_in = name;
                    if (S_ISREG(st.st_mode) && too_large(st)) {
                        r.state = verdict::not_executable;
                        r.message = name + too_large_text();
                    } else if (S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
                               grader::copy_plain_file(from + name, work + "/bin/" + name, 0755)) {
                        tasks_.push_back(t);
                    } else {
                        r.state = verdict::not_executable;
                        r.message = name + (!S_ISREG(st.st_mode) ? " is not a plain file"
                                            : st.st_nlink != 1
                                                ? " has other names (hard links): not read"
                                                : " is a file with no permission to execute: "
                                                  "chmod +x it or hand in its source");
                    }
                }
                student.programs.push_back(r);
            }
            if (box_.drops_root()) {
                for (const fs::directory_entry& e : fs::recursive_directory_iterator(work)) {
                    give_to_sandbox(e.path().string());
                }
                give_to_sandbox(work);
            }
            g.students.push_back(student);
        }
    }

    void grade_all(grader::grading& g)
    {
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> done{0};
        std::mutex progress;
        const bool show_progress = ::isatty(2) == 1;
        auto worker = [&] {
            for (std::size_t i = next++; i < tasks_.size() && !interrupted; i = next++) {
                const task& t = tasks_[i];
                program_result& r = g.students[t.student].programs[t.program];
                grade(t, r);
                const std::size_t finished = ++done;
                if (show_progress) {
                    const std::lock_guard<std::mutex> lock(progress);
                    std::cerr << "\rgraded " << finished << " of " << tasks_.size()
                              << (finished == tasks_.size() ? "\n" : "") << std::flush;
                }
            }
        };
        std::vector<std::thread> threads;
        const std::size_t count = std::min<std::size_t>(o_.jobs, tasks_.size());
        for (std::size_t i = 0; i < count; ++i) {
            threads.emplace_back(worker);
        }
        for (std::thread& th : threads) {
            th.join();
        }
    }

private:
    // A file larger than a program may write is not copied, let alone read
    // whole into memory.
    bool too_large(const struct stat& st) const
    {
        return static_cast<std::uint64_t>(st.st_size) > (o_.limits.file_size_mib << 20);
    }

    std::string too_large_text() const
    {
        return " is larger than " + std::to_string(o_.limits.file_size_mib) +
               " MiB, the limit of a file (--file-size-limit)";
    }

    // Only to the sandbox's user: no other user of the machine may read it.
    static void give_to_sandbox(const std::string& path)
    {
        struct stat st;
        if (::lchown(path.c_str(), grader::sandbox::sandbox_uid, grader::sandbox::sandbox_uid) !=
                0 ||
            ::lstat(path.c_str(), &st) != 0 || ::chmod(path.c_str(), st.st_mode & 0700) != 0) {
            throw std::runtime_error("cannot hand " + path +
                                     " to the sandbox's user: " + std::strerror(errno));
        }
    }

    void grade(const task& t, program_result& r)
    {
        if (!t.source.empty() && !compile(t, r)) {
            r.state = verdict::compile_error;
            return;
        }
        check(t, r);
    }

    // Compiles the source in a sandbox that sees it, read-only, and the
    // student's folder of programs; nothing else of the student's or of
    // anyone's.
    bool compile(const task& t, program_result& r)
    {
        const bool cpp = t.source.ends_with(".cpp");
        const std::string encoding =
            grader::file_is_utf8(t.work + "/src/" + t.source) ? "UTF-8" : "GBK";
        const std::string compiler = cpp ? "c++" : "cc";
        r.compiled = compiler + " from " + encoding;
        std::string path = grader::find_on_path(compiler);
        std::error_code error;
        if (!path.empty()) {
            path = fs::canonical(path, error).string(); // not a link into /etc/alternatives
        }
        if (path.empty() || error) {
            r.message = "there is no " + compiler + " on this system";
            return false;
        }
        const std::string out = box_.enabled() ? "/out" : t.work + "/bin";
        std::vector<std::string> argv = box_.prefix(
            {{t.work + "/src", "/src", false}, {t.work + "/bin", "/out", true}},
            whole_seconds(o_.limits.compile_time), o_.limits.compile_memory_mib(), "/src");
        // Unoptimised, as a student's own build usually is: a program is
        // graded as its author ran it, and compiles in less time.
        argv.insert(argv.end(), {path, "-O0", "-fexec-charset=GBK", "-finput-charset=" + encoding,
                                 "-o", out + "/" + r.program,
                                 box_.enabled() ? t.source : t.work + "/src/" + t.source});
        if (!cpp) {
            argv.push_back("-lm");
        }
        testing_support::launch how{argv, ""};
        how.limit = o_.limits.compile_time;
        const testing_support::outcome got = testing_support::run(how);
        std::string text = grader::as_utf8(got.err + got.out);
        if (got.timed_out) {
            text += "the compiler did not finish within " + seconds_text(how.limit) + ": stopped\n";
        } else if (got.signal != 0) {
            text += "the compiler was ended by " + testing_support::signal_name(got.signal) +
                    " (a limit of the sandbox?)\n";
        } else if (!got.start_error.empty()) {
            text += "the compiler could not be started: " + got.start_error + "\n";
        }
        bool built = got.status == 0 && fs::is_regular_file(t.work + "/bin/" + r.program);
        if (const std::string why = grader::past_room(t.work + "/bin", o_.limits);
            built && !why.empty()) {
            fs::remove(t.work + "/bin/" + r.program);
            text += why;
            built = false;
        }
        if (!built) {
            r.message = shortened(text);
        }
        return built;
    }

    // The compiler's first lines: the first error is what to fix.
    static std::string shortened(const std::string& text)
    {
        constexpr std::size_t most = 20;
        std::istringstream in(text);
        std::string kept;
        std::size_t lines = 0;
        for (std::string line; std::getline(in, line);) {
            if (++lines <= most) {
                kept += line + "\n";
            }
        }
        if (lines > most) {
            kept += "[" + std::to_string(lines - most) + " more lines]\n";
        }
        return kept;
    }

    // Runs the conformance suite, unconfined, on the program; it starts
    // each run of the program in a sandbox that sees only the student's
    // folder of programs, read-only.
    void check(const task& t, program_result& r)
    {
        const std::string bin = t.work + "/bin";
        const std::string xml =
            scratch_ + "/results/" + std::to_string(t.student + 1) + "." + r.program + ".xml";
        std::vector<std::string> argv = {
            suite_, "--bin-dir=" + bin, "--programs=" + r.program,
            "--time-limit=" +
                std::to_string(static_cast<double>(o_.limits.run_time.count()) / 1000),
            "--gtest_output=xml:" + xml};
        std::vector<std::string> launcher;
        pid_t runner = -1;
        const std::string socket = scratch_ + "/results/" + std::to_string(t.index) + ".sock";
        if (box_.enabled() && !o_.per_run) {
            std::string error;
            runner = start_runner(bin, socket, error);
            if (runner < 0) {
                r.state = verdict::not_graded;
                r.message = error;
                not_graded_ = true;
                return;
            }
            argv.push_back("--runner=" + socket);
        } else {
            launcher = box_.prefix({{bin, bin, false}}, whole_seconds(o_.limits.run_time),
                                   o_.limits.memory_mib, "/tmp");
        }
        for (const std::string& word : launcher) {
            argv.push_back("--launcher=" + word);
        }
        testing_support::launch how{argv, ""};
        how.limit = std::chrono::hours(24); // each run has its own limit
        how.output_limit = std::size_t{256} << 20;
        const testing_support::outcome got = testing_support::run(how);
        if (runner >= 0) {
            stop_runner(runner, socket);
        }
        std::string report;
        if ((got.status == 0 || got.status == 1) && read_plain_file(xml, report) &&
            grader::read_junit(report, r.cases, r.failures)) {
            r.state = verdict::graded;
            r.total = static_cast<int>(r.cases.size());
            r.passed = r.total - static_cast<int>(r.failures.size());
            return;
        }
        r.state = verdict::not_graded;
        r.message = "the conformance suite gave no report: " +
                    (got.start_error.empty() ? got.err : got.start_error);
        not_graded_ = true;
    }

    // Starts the sandbox that one program's runs happen in, one after the
    // other: grade_runner listening on a socket of the grader's, which
    // the suite connects to for each run. Returns its process, or -1 with
    // why in error.
    pid_t start_runner(const std::string& bin, const std::string& socket_path, std::string& error)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (socket_path.size() >= sizeof address.sun_path) {
            error = "the path of a socket is too long: " + socket_path +
                    " (set TMPDIR to a "
                    "shorter folder)";
            return -1;
        }
        std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
        const int made = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Not 3, which the runner gets it as: the sandbox's other streams stay closed.
        const int listener = made < 0 ? -1 : ::fcntl(made, F_DUPFD_CLOEXEC, 10);
        if (made >= 0) {
            ::close(made);
        }
        if (listener < 0 ||
            ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 4) != 0) {
            error = "cannot make the socket " + socket_path + ": " + std::strerror(errno);
            if (listener >= 0) {
                ::close(listener);
            }
            return -1;
        }
        const grader::limits& l = o_.limits;
        std::vector<std::string> argv = box_.enclosure(
            {{bin, bin, false}, {runner_, "/run/grade_runner", false}}, "/tmp", true);
        argv.insert(argv.end(),
                    {"/run/grade_runner", "3", std::to_string(whole_seconds(l.run_time).count()),
                     std::to_string(l.memory_mib << 20), std::to_string(l.file_size_mib << 20),
                     std::to_string(l.processes)});
        std::vector<char*> args;
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        const std::string log = socket_path + ".log";
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0600);
        ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
        ::posix_spawn_file_actions_adddup2(&actions, listener, 3);
        pid_t pid = -1;
        const int failed = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(listener);
        if (failed != 0) {
            error = "cannot start " + argv[0] + ": " + std::strerror(failed);
            return -1;
        }
        if (!runner_answers(socket_path, ready_request)) {
            stop_runner(pid, socket_path);
            std::string text;
            read_plain_file(log, text);
            error = "the sandbox did not start: " + grader::as_utf8(text);
            return -1;
        }
        return pid;
    }

    // Whether the runner answers the request, within a generous time.
    static bool runner_answers(const std::string& socket_path, char request)
    {
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
        bool ready = s >= 0 &&
                     ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ready = ready && ::send(s, &request, 1, MSG_NOSIGNAL) == 1;
        pollfd answer{s, POLLIN, 0};
        ready = ready && ::poll(&answer, 1, 30000) == 1;
        int status = -1;
        ready = ready && ::read(s, &status, sizeof status) == sizeof status && status == 0;
        if (s >= 0) {
            ::close(s);
        }
        return ready;
    }

    static constexpr char ready_request = static_cast<char>(0x80);
    static constexpr char end_request = static_cast<char>(0x81);

    // Asks the runner to end, with it the sandbox and all in it; kills the
    // sandbox if that does not happen soon. (A sandbox that is killed
    // leaves its first process to the system to reap.)
    static void stop_runner(pid_t pid, const std::string& socket_path)
    {
        if (runner_answers(socket_path, end_request)) {
            for (int wait = 0; wait < 500; ++wait) {
                if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }

public:
    bool not_graded() const { return not_graded_; }
    std::size_t tasks() const { return tasks_.size(); }

private:
    options o_;
    grader::sandbox box_;
    std::string suite_;
    std::string scratch_;
    std::vector<task> tasks_;
    std::string runner_; // grade_runner, copied where the sandbox's user reads it
    std::atomic<bool> not_graded_{false};
};

// The folder of this executable, where the conformance suite and
// grade_runner are.
std::string tools_folder(const char* argv0)
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        self = fs::absolute(argv0);
    }
    return self.parent_path().string();
}

std::string make_scratch(bool for_sandbox)
{
    std::string pattern = (fs::temp_directory_path() / "grade.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder in " +
                                 fs::temp_directory_path().string());
    }
    for (fs::path up = fs::path(pattern).parent_path(); for_sandbox && up != up.root_path();
         up = up.parent_path()) {
        struct stat st;
        if (::stat(up.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) {
            fs::remove_all(pattern);
            throw std::runtime_error("the sandbox's user " +
                                     std::to_string(grader::sandbox::sandbox_uid) +
                                     " cannot pass through " + up.string() +
                                     ": set TMPDIR to a folder it can, such as /tmp");
        }
    }
    fs::create_directory(pattern + "/results");
    if (::chmod((pattern + "/results").c_str(), 0700) != 0) {
        throw std::runtime_error("cannot set up " + pattern);
    }
    return pattern;
}

// Interrupted (Ctrl-C, or ended by SIGTERM or SIGHUP), grade removes its
// scratch folder, then ends by the signal as it would have.
int signal_pipe[2] = {-1, -1};

void on_signal(int number)
{
    const auto byte = static_cast<unsigned char>(number);
    (void)!::write(signal_pipe[1], &byte, 1);
}

// Kills the processes this one started and theirs, so that none writes
// into the scratch folder once it is gone, nor runs on unconfined.
void kill_children()
{
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return;
    }
    std::vector<std::pair<long, long>> parents; // process, its parent
    while (const dirent* e = ::readdir(proc)) {
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string stat;
        std::getline(in, stat);
        // pid (command) state ppid ...: the command may hold spaces and ')'.
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        std::string state;
        long parent = 0;
        if (fields >> state >> parent) {
            parents.emplace_back(std::atol(e->d_name), parent);
        }
    }
    ::closedir(proc);
    std::vector<long> family = {static_cast<long>(::getpid())};
    for (std::size_t k = 0; k < family.size(); ++k) {
        for (const auto& [process, parent] : parents) {
            if (parent == family[k]) {
                ::kill(static_cast<pid_t>(process), SIGKILL);
                family.push_back(process);
            }
        }
    }
}

void clean_up_when_interrupted(const std::string& scratch)
{
    if (::pipe2(signal_pipe, O_CLOEXEC) != 0) {
        return;
    }
    std::thread([scratch] {
        unsigned char number = 0;
        while (::read(signal_pipe[0], &number, 1) < 0 && errno == EINTR) {
        }
        interrupted = true;
        // A worker may start one more process before it sees the flag.
        for (int round = 0; round < 10; ++round) {
            kill_children();
            std::error_code ignored;
            fs::remove_all(scratch, ignored);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::signal(number, SIG_DFL);
        ::raise(number);
    }).detach();
    struct sigaction action {};
    action.sa_handler = on_signal;
    ::sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(number, &action, nullptr);
    }
}

void write_report(const std::string& dir, const std::string& name, const std::string& text)
{
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + dir + "/" + name);
    }
}

} // namespace

int main(int argc, char** argv)
{
    grader::keep_descriptors_from_sandboxes();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << usage;
            return 0;
        }
    }
    options o;
    try {
        o = parse(argc, argv);
    } catch (const usage_error& e) {
        std::cerr << "grade: " << e.what() << "\n(grade --help shows the options)\n";
        return 2;
    }
    const std::string tools = tools_folder(argv[0]);
    if (::access((tools + "/conformance").c_str(), X_OK) != 0) {
        std::cerr << "grade: conformance is not beside grade, in " << tools << '\n';
        return 1;
    }
    DIR* dir = ::opendir(o.submissions.c_str());
    if (dir == nullptr) {
        std::cerr << "grade: cannot read the folder " << o.submissions << ": "
                  << std::strerror(errno) << '\n';
        return 1;
    }
    ::closedir(dir);

    std::string scratch;
    try {
        const grader::limits& l = o.limits;
        grader::grading g;
        g.submissions = o.submissions;
        g.programs = o.programs;
        g.limits = "each run " + seconds_text(l.run_time) + " (wall clock and CPU), each compile " +
                   seconds_text(l.compile_time) + "; memory of a process " +
                   (l.memory_mib == 0 ? std::string("unlimited")
                                      : std::to_string(l.memory_mib) + " MiB (a compiler's " +
                                            std::to_string(l.compile_memory_mib()) + " MiB)") +
                   ", files and /tmp " + std::to_string(l.file_size_mib) + " MiB, " +
                   std::to_string(l.processes) + " processes";
        {
            const grader::sandbox probe(o.sandboxed, o.limits);
            if (const std::string why = probe.check(); !why.empty()) {
                std::cerr << "grade: " << why << "; nothing was graded\n";
                return 1;
            }
            g.sandbox = o.sandboxed
                            ? std::string("Sandbox on: bubblewrap, no network, no view of other "
                                          "submissions or of your files") +
                                  (probe.drops_root() ? ", as user 65534" : "")
                            : "Sandbox OFF (--no-sandbox): the programs ran unconfined, with "
                              "your rights";
        }
        scratch = make_scratch(o.sandboxed && ::geteuid() == 0);
        clean_up_when_interrupted(scratch);
        class_grader grader(o, tools, scratch);
        grader.prepare(g);
        // The sandbox's user passes through to its own folders, and lists
        // none; not before they are its alone.
        if (o.sandboxed && ::geteuid() == 0 && ::chmod(scratch.c_str(), 0711) != 0) {
            throw std::runtime_error("cannot set up " + scratch);
        }
        std::cerr << "grade: " << g.students.size() << " students, " << grader.tasks()
                  << " programs handed in, " << o.jobs << " at once\n";
        grader.grade_all(g);
        while (interrupted) {
            ::pause(); // until the signal ends grade, its scratch folder removed
        }

        std::cout << g.sandbox << "\n" << grader::terminal_table(g);
        if (!o.report_dir.empty()) {
            fs::create_directories(o.report_dir);
            write_report(o.report_dir, "grades.csv", grader::csv(g));
            write_report(o.report_dir, "report.html", grader::html(g));
            write_report(o.report_dir, "junit.xml", grader::junit(g));
            std::cout << "Reports: " << o.report_dir << "/grades.csv, report.html, junit.xml\n";
        }
        std::cout.flush();
        fs::remove_all(scratch);
        if (grader.not_graded()) {
            std::cerr << "grade: some programs could not be graded (\"not graded\" in the "
                         "table)\n";
            return 1;
        }
        return std::cout ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "grade: " << e.what() << '\n';
        std::error_code ignored;
        if (!scratch.empty()) {
            fs::remove_all(scratch, ignored);
        }
        return 1;
    }
}
