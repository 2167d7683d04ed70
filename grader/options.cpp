/*
 * Reads the command line into one options value. parse walks the arguments once, left to right, so
 * the last of a repeated option holds; number checks numeric values against a range and
 * program_list checks program names. What they refuse is thrown as usage_error with text in the
 * chosen language, so the language must be set before parse is called. After the walk, parse fills
 * in the programs and jobs left unset. whole_seconds stands apart, for callers that need a limit
 * in seconds.
 */
#include "options.hpp"

#include "language.hpp"

#include "support/programs.hpp"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sched.h>
#include <sstream>
#include <thread>

namespace grader {

namespace {

// Both bounds are allowed values. Fractions and forms such as "1e3" are read too, so a caller that
// casts the result to an integer type drops the fraction: "2.7" jobs become 2.
double number(const std::string& flag, const std::string& text, double low, double high)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves end on the terminator for an empty text as well, so emptiness needs its own
    // test. The range is written as a negated "inside" because NaN fails both comparisons and is
    // refused that way.
    if (text.empty() || *end != '\0' || !(value >= low && value <= high)) {
        // "0.1", not "0"; "1048576", not "1.04858e+06".
        const auto shown = [](double bound) {
            std::ostringstream out;
            out << std::setprecision(10) << bound;
            return out.str();
        };
        throw usage_error(grader::text().needs_number(flag, shown(low), shown(high), text));
    }
    return value;
}

// named_programs does the checking; only when it throws is the list split again here, to tell
// which name to complain about.
std::vector<std::string> program_list(const std::string& list)
{
    std::vector<std::string> names;
    const std::vector<std::string>& known = testing_support::program_names();
    try {
        names = testing_support::named_programs(list);
    } catch (const std::invalid_argument&) {
        // Which name is wrong, in the teacher's language.
        std::string all;
        for (const std::string& k : known) {
            all += (all.empty() ? "" : " ") + k;
        }
        std::istringstream in(list);
        for (std::string name; std::getline(in, name, ',');) {
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                throw usage_error(say(note::unknown_program, name, all));
            }
        }
        // Reached when the split finds no unknown name, as with an empty list, from which getline
        // takes nothing.
        throw usage_error(say(note::no_program));
    }
    // In the order of the fifteen, as the table has them.
    std::vector<std::string> ordered;
    // Walking known instead of names gives the table's order, and a name written twice still comes
    // out once.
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
    // The affinity mask counts just the cores this process was given, as under taskset. If the
    // call fails, hardware_concurrency stands in; it may return 0, hence the max with 1 below.
    const int cores = ::sched_getaffinity(0, sizeof set, &set) == 0
                          ? CPU_COUNT(&set)
                          : static_cast<int>(std::thread::hardware_concurrency());
    const auto n = static_cast<unsigned>(std::max(cores, 1));
    // The half is rounded up: 1 core gives 2 jobs, 4 give 6, 5 give 8.
    return n + (n + 1) / 2;
}

} // namespace

options parse(int argc, char** argv)
{
    options o;
    o.limits.run_time = std::chrono::milliseconds(1000);
    // Rounds to the nearest millisecond, since the cast alone would cut 0.1 s down if the product
    // fell just short of 100.
    auto ms = [](double seconds) {
        return std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const std::string& flag) { return arg.substr(flag.size()); };
        if (arg.starts_with("--programs=")) {
            o.programs = program_list(value("--programs="));
        } else if (arg == "-j" || arg == "--jobs") {
            // Checked before ++i below, which would otherwise hand number the null pointer that
            // ends argv.
            if (i + 1 == argc) {
                throw usage_error(say(note::needs_a_number, arg));
            }
            o.jobs = static_cast<unsigned>(number("-j", argv[++i], 1, 1024));
        } else if (arg.starts_with("--jobs=")) {
            o.jobs = static_cast<unsigned>(number("--jobs", value("--jobs="), 1, 1024));
        } else if (arg.starts_with("-j") && arg.size() > 2) {
            // The joined form, "-j8". The exact "-j" was matched above, so this prefix test must
            // stay after it.
            o.jobs = static_cast<unsigned>(number("-j", value("-j"), 1, 1024));
        } else if (arg.starts_with("--report=")) {
            o.report_dir = value("--report=");
        } else if (arg.starts_with("--cases=")) {
            try {
                o.cases = testing_support::level_named(value("--cases="));
            } catch (const std::invalid_argument&) {
                throw usage_error(say(note::cases_needs, value("--cases=")));
            }
        } else if (arg.starts_with("--points=")) {
            o.scoring.points = number("--points", value("--points="), 1, 1000);
        } else if (arg == "--accept-pe") {
            o.scoring.accept_pe = true;
        } else if (arg.starts_with("--lang=")) {
            // chosen before the other options are read, for their messages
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
            // A lone "-" does not come here; it is taken as the folder's name below.
            throw usage_error(say(note::unknown_option, arg));
        } else if (o.submissions.empty()) {
            o.submissions = arg;
        } else {
            throw usage_error(say(note::one_folder_only, arg));
        }
    }
    if (o.submissions.empty()) {
        throw usage_error(say(note::no_folder));
    }
    if (o.programs.empty()) {
        o.programs = testing_support::program_names();
    }
    // 0 can only mean "not given", because number refuses a job count below 1.
    if (o.jobs == 0) {
        o.jobs = default_jobs();
    }
    return o;
}

// Rounds up, so that a limit in seconds is never shorter than t: 1000 ms give 1 s, 1001 ms give 2
// s.
std::chrono::seconds whole_seconds(std::chrono::milliseconds t)
{
    return std::chrono::seconds((t.count() + 999) / 1000);
}

} // namespace grader
