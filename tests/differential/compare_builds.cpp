// Runs the same generated inputs through the programs of two builds and,
// for each program, stops at the first input on which their standard
// output, standard error or exit status differ by a byte.
//
//     compare_builds [OPTION...] DIR_A DIR_B
//
// DIR is a build's bin/ folder. A folder of .exe programs is a Windows
// build, which reads and writes text-mode line ends: the other build's
// programs are then given what a Windows program reads of the input, and
// their output is compared with each "\n" as "\r\n".
//
//   --launcher-a=WORD   a word of the command that starts build A's
//   --launcher-b=WORD   (or B's) programs, repeated for each word, e.g.
//                       --launcher-b=qemu-s390x --launcher-b=-L
//                       --launcher-b=/usr/s390x-linux-gnu
//   --suffix-a=S        the programs' file names end in S (for example
//   --suffix-b=S        .wasm); .exe is found without it
//   --program=NAME      only that program; repeatable
//   --seed=N --from=N --cases=N
//                       which inputs: each is made from the seed, the
//                       program's name and its index, so one replays alone
//                       with --program=NAME --from=INDEX --cases=1; --cases
//                       replaces every program's own count
//   --jobs=N            runs at once, by default one for each core
//   --print-input       writes the inputs to standard output and runs nothing
//
// The real-number programs get the texts of the differential tests (ties,
// limits of every format, long and hexadecimal texts, inf and nan) and, now
// and then, a text cut short or followed by more; the integer programs get
// integers in, at the edges of and far outside the int range; the character
// programs get every first byte.
#include "random_cases.hpp"
#include "texts.hpp"

#include "support/gbk.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace differential {
namespace {

enum class input_kind { real, integers, hex_pair, byte };

struct program {
    const char* name;
    input_kind kind;
    int numbers; // how many numbers it reads
    std::uint64_t cases;
};

constexpr program all_programs[] = {
    {"circle_sphere", input_kind::real, 1, 2000},
    {"int_frac", input_kind::real, 1, 2000},
    {"poly_y", input_kind::real, 1, 2000},
    {"reverse_digits", input_kind::integers, 1, 500},
    {"digit_sum", input_kind::integers, 1, 500},
    {"divmod_ten", input_kind::integers, 1, 500},
    {"hours_minutes", input_kind::integers, 1, 500},
    {"divmod_pair", input_kind::integers, 2, 500},
    {"swap_pair", input_kind::integers, 2, 500},
    {"z_value", input_kind::integers, 2, 500},
    {"cuboid_measure", input_kind::integers, 3, 500},
    {"hex_and", input_kind::hex_pair, 2, 500},
    {"lower_letter", input_kind::byte, 1, 512},
    {"char_codes", input_kind::byte, 1, 512},
    {"next_letters", input_kind::byte, 1, 512},
};

template <std::size_t N>
std::string one_of(random& r, const char* const (&choices)[N])
{
    return choices[r.below(N)];
}

// What follows the numbers: mostly the end of the line, sometimes more.
std::string line_end(random& r)
{
    const char* const ends[] = {"", "x\n", " 5\n", "e5\n", "\n\n", " \n"};
    return r.chance(75) ? "\n" : one_of(r, ends);
}

std::string between_numbers(random& r)
{
    const char* const separators[] = {" ", " ", "\n", " \t ", "\n\n  "};
    return one_of(r, separators);
}

std::string input_for(const program& p, std::uint64_t index)
{
    random r = case_random(p.name, index);
    std::string input;
    switch (p.kind) {
    case input_kind::real:
        input = real_text(r);
        if (r.chance(3)) { // a text that stops inside the number
            input.resize(static_cast<std::size_t>(r.below(input.size() + 1)));
        }
        break;
    case input_kind::integers:
        for (int i = 0; i < p.numbers; ++i) {
            if (i > 0) {
                input += between_numbers(r);
            }
            const char* const odd[] = {"x", "-", "+", "0", "-1", "1"};
            input += r.chance(8) ? one_of(r, odd) : integer_text(r);
        }
        break;
    case input_kind::hex_pair:
        input = hex_integer_text(r) + between_numbers(r) + hex_integer_text(r);
        break;
    case input_kind::byte: // every first byte in turn, then another
        input += static_cast<char>(index % 256);
        if (!r.chance(10)) {
            input += static_cast<char>(r.below(256));
            input += '\n';
        }
        return input;
    }
    return input + line_end(r);
}

struct build {
    std::string dir;
    std::vector<std::string> launcher;
    std::string suffix;     // ".exe" for a Windows build
    bool text_mode = false; // each "\n" written comes out as "\r\n"
};

struct result {
    testing_support::outcome outcome;
    bool text_mode = false; // of the build it came from
};

// Runs the program of the build on the input, seen as the other build's
// programs see it: a Linux build beside a Windows one gets what the Windows
// program reads and its line ends are written as the Windows one's are.
result run(const build& b, const build& other, const std::string& name, const std::string& input)
{
    const bool beside_windows = other.text_mode && !b.text_mode;
    std::vector<std::string> argv = b.launcher;
    argv.push_back(b.dir + "/" + name + b.suffix);
    testing_support::launch what{argv, beside_windows ? testing_support::read_in_text_mode(input)
                                                      : input};
    what.limit = std::chrono::seconds(30);
    result r{testing_support::run(what), b.text_mode};
    if (beside_windows) {
        r.outcome.out = testing_support::with_crlf(r.outcome.out);
        r.outcome.err = testing_support::with_crlf(r.outcome.err);
    }
    return r;
}

bool same(const result& a, const result& b)
{
    return !a.outcome.timed_out && !b.outcome.timed_out && a.outcome.status == b.outcome.status &&
           a.outcome.signal == b.outcome.signal && a.outcome.out == b.outcome.out &&
           a.outcome.err == b.outcome.err;
}

// Bytes as typed, in quotes.
std::string quoted(std::string_view bytes)
{
    std::string text(1, '"');
    text += testing_support::escaped(bytes);
    text += '"';
    return text;
}

std::string shown_bytes(const std::string& bytes)
{
    if (bytes.size() <= 400) {
        return quoted(bytes);
    }
    return quoted(std::string_view(bytes).substr(0, 200)) + " ... " +
           quoted(std::string_view(bytes).substr(bytes.size() - 100)) + " (" +
           std::to_string(bytes.size()) + " bytes; --print-input writes it whole)";
}

void show(const char* which, const build& b, const result& r)
{
    const testing_support::outcome& o = r.outcome;
    std::cerr << "  " << which << " (" << b.dir << "): ";
    if (o.timed_out) {
        std::cerr << "did not end in 30 s\n";
    } else if (o.signal != 0) {
        std::cerr << "ended by signal " << o.signal << '\n';
    } else {
        std::cerr << "exit status " << o.status << '\n';
    }
    std::cerr << "    stdout: " << shown_bytes(o.out) << "\n    stderr: " << shown_bytes(o.err)
              << '\n';
}

unsigned cores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

struct difference {
    std::uint64_t index = std::numeric_limits<std::uint64_t>::max();
    std::string input;
    result a, b;
};

// Runs the program's inputs on `jobs` threads; true if both builds gave the
// same bytes on every one, and otherwise reports the first that differs.
bool compare(const program& p, const build& a, const build& b, unsigned jobs,
             const std::string& replay)
{
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t from = options().from;
    const std::uint64_t end = from + case_count(p.cases);
    std::atomic<std::uint64_t> next{from};
    std::atomic<std::uint64_t> first_differing{std::numeric_limits<std::uint64_t>::max()};
    std::mutex found_lock;
    difference found;
    const auto work = [&] {
        for (std::uint64_t i = next++; i < end && i < first_differing; i = next++) {
            const std::string input = input_for(p, i);
            result ra = run(a, b, p.name, input);
            result rb = run(b, a, p.name, input);
            if (!same(ra, rb)) {
                const std::lock_guard<std::mutex> hold(found_lock);
                if (i < found.index) {
                    found = {i, input, std::move(ra), std::move(rb)};
                    first_differing = i;
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) {
        threads.emplace_back(work);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (found.index == std::numeric_limits<std::uint64_t>::max()) {
        std::printf("%s: %llu inputs, the same bytes from both builds (%.1f s)\n", p.name,
                    static_cast<unsigned long long>(end - from), took.count());
        std::fflush(stdout);
        return true;
    }
    std::cerr << p.name << ": the builds differ on input " << found.index
              << "\n  replay: " << replay << " --program=" << p.name << " --seed=" << options().seed
              << " --from=" << found.index << " --cases=1\n  input: " << shown_bytes(found.input)
              << '\n';
    show("A", a, found.a);
    show("B", b, found.b);
    return false;
}

bool is_file(const std::string& path)
{
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

int usage()
{
    std::cerr << "usage: compare_builds [--launcher-a=WORD]... [--launcher-b=WORD]... "
                 "[--suffix-a=S] [--suffix-b=S] [--program=NAME]... [--seed=N] [--from=N] "
                 "[--cases=N] [--jobs=N] "
                 "[--print-input] DIR_A DIR_B\n";
    return 2;
}

int main_of(int argc, char** argv)
{
    if (!parse_options(argc, argv)) {
        return usage();
    }
    build a, b;
    std::vector<std::string> dirs, only;
    unsigned jobs = cores();
    bool print_input = false;
    std::string replay = argv[0];
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string_view flag) {
            return std::string(arg.substr(flag.size()));
        };
        if (arg.starts_with("--launcher-a=")) {
            a.launcher.push_back(value("--launcher-a="));
        } else if (arg.starts_with("--launcher-b=")) {
            b.launcher.push_back(value("--launcher-b="));
        } else if (arg.starts_with("--suffix-a=")) {
            a.suffix = value("--suffix-a=");
        } else if (arg.starts_with("--suffix-b=")) {
            b.suffix = value("--suffix-b=");
        } else if (arg.starts_with("--program=")) {
            only.push_back(value("--program="));
            continue;
        } else if (arg.starts_with("--jobs=")) {
            jobs = static_cast<unsigned>(std::max(1, std::atoi(value("--jobs=").c_str())));
        } else if (arg == "--print-input") {
            print_input = true;
        } else if (arg.starts_with("--")) {
            std::cerr << "unknown option: " << arg << '\n';
            return usage();
        } else {
            dirs.emplace_back(arg);
        }
        replay += ' ';
        replay += arg;
    }
    if (!print_input && dirs.size() != 2) {
        return usage();
    }
    std::vector<const program*> chosen;
    for (const program& p : all_programs) {
        if (only.empty() || std::find(only.begin(), only.end(), p.name) != only.end()) {
            chosen.push_back(&p);
        }
    }
    if (chosen.size() < std::max<std::size_t>(only.size(), 1)) {
        std::cerr << "compare_builds: no such program among the --program names\n";
        return 2;
    }
    if (print_input) {
        for (const program* p : chosen) {
            for (std::uint64_t i = options().from; i < options().from + case_count(p->cases); ++i) {
                const std::string input = input_for(*p, i);
                std::fwrite(input.data(), 1, input.size(), stdout);
            }
        }
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    a.dir = dirs[0];
    b.dir = dirs[1];
    for (build* x : {&a, &b}) {
        if (x->suffix.empty() && is_file(x->dir + "/" + chosen[0]->name + ".exe")) {
            x->suffix = ".exe";
        }
        x->text_mode = x->suffix == ".exe"; // a Windows build
        for (const program* p : chosen) {
            if (!is_file(x->dir + "/" + p->name + x->suffix)) {
                std::cerr << "compare_builds: no program " << x->dir << "/" << p->name << x->suffix
                          << '\n';
                return 2;
            }
        }
    }
    const auto start = std::chrono::steady_clock::now();
    bool all_same = true;
    for (const program* p : chosen) {
        all_same = compare(*p, a, b, jobs, replay) && all_same;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("compared in %.0f s\n", took.count());
    return all_same ? 0 : 1;
}

} // namespace
} // namespace differential

int main(int argc, char** argv)
{
    return differential::main_of(argc, argv);
}
