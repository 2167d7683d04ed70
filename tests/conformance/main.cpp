// The conformance suite, which checks any folder of the fifteen programs:
// this build's, another build's, or programs written elsewhere to behave
// the same. Only the programs found in the folder are checked.
#include "support/conformance.hpp"
#include "support/summary.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

// Printed by main for --help, ahead of GoogleTest's own options. An option added to take_options
// needs its line here too, and a changed default its new value.
const char usage[] =
    R"(Checks a folder of the fifteen programs: each case's standard input, the exact
standard output and standard error it must give, and its exit status.

  conformance --bin-dir=DIR [--programs=NAME,...] [--launcher=CMD]... [--suffix=.exe]
              [--runner=SOCKET] [--text-mode] [--time-limit=SECONDS] [--cases=LEVEL]
              [--gtest_output=xml:FILE]

  --bin-dir=DIR         the folder of the programs (default: this executable's)
  --programs=NAME,...   check only these programs
  --launcher=CMD        start each program through CMD, e.g. wine; given again,
                        the launcher's next argument
  --runner=SOCKET       ask grade's sandbox runner listening at SOCKET to start
                        each run, rather than starting it here
  --suffix=S            the executables' names end in S, e.g. .exe
  --text-mode           a Windows build: each "\n" written comes out as "\r\n",
                        and the cases of text-mode input are checked too
  --time-limit=SECONDS  a run that takes longer is stopped and fails (default 5)
  --cases=LEVEL         check only the cases up to LEVEL: example (what the
                        exercise asks), standard (what any correct C program
                        gives) or exact (every case, the default)

A program that is not in DIR is not checked. The exit status is 0 when every
program checked passes all its cases, 1 when one fails or none was checked,
and 2 for a wrong argument. --gtest_output=xml:FILE writes a JUnit report.
GoogleTest's own options follow.
)";

// What take_options gathers for main. An option absent from the command line leaves its default
// here in force.
struct checker_options {
    std::vector<std::string> programs; // empty: all
    // main copies this into the program setup whether or not --time-limit was given, so the
    // default of 5 seconds overrides any value already there.
    std::chrono::milliseconds time_limit{5000};
    testing_support::level cases = testing_support::level::exact;
};

// Turns the text after --time-limit= into whole milliseconds. Fractions are accepted; bad text
// throws, which main turns into exit status 2.
std::chrono::milliseconds parse_seconds(const std::string& text)
{
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "5s" is refused because end stops at the "s". The range
    // test is written as a negation so that "nan", which strtod accepts, fails it too. The upper
    // bound, one day, also keeps the cast below within range.
    if (text.empty() || *end != '\0' || !(seconds > 0 && seconds <= 86400)) {
        throw std::invalid_argument("--time-limit needs a number of seconds: " + text);
    }
    // Adding 0.5 before the cast rounds to the nearest millisecond: 0.0126 gives 12.6, then 13.1,
    // then 13.
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
}

// Takes the checker's own arguments out of argv; the others are the
// program setup's.
checker_options take_options(int& argc, char** argv)
{
    checker_options options;
    // Slot 0, the program's name, stays. Since kept never exceeds i, moving an argument down
    // cannot overwrite one not yet read. With "--cases=exact --text-mode", the second moves to
    // slot 1 and argc becomes 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--programs=")) {
            options.programs =
                testing_support::named_programs(arg.substr(std::strlen("--programs=")));
        } else if (arg.starts_with("--cases=")) {
            options.cases = testing_support::level_named(arg.substr(std::strlen("--cases=")));
        } else if (arg.starts_with("--time-limit=")) {
            options.time_limit = parse_seconds(arg.substr(std::strlen("--time-limit=")));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    // Help is looked for before GoogleTest is initialised, since that call handles the same flags
    // itself.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << usage << '\n';
            ::testing::InitGoogleTest(&argc, argv); // prints GoogleTest's options
            return 0;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    checker_options options;
    try {
        // GoogleTest has already removed its own flags from argv, and this call removes the
        // checker's, so configure_programs gets only what remains.
        options = take_options(argc, argv);
        testing_support::configure_programs(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "conformance: " << e.what() << '\n';
        return 2;
    }
    testing_support::program_setup& setup = testing_support::programs();
    setup.time_limit = options.time_limit;
    // Remembered for the exit status: a missing program counts as a failure only if it was asked
    // for by name.
    const bool named = !options.programs.empty();
    const std::vector<std::string> wanted =
        named ? options.programs : testing_support::program_names();

    // CTest lists the checks without the suite's arguments, then runs each by
    // name: a list holds every check, and the text-mode checks are there
    // when chosen by name, skipped if the programs are not in text mode.
    const bool chosen_by_name = GTEST_FLAG_GET(filter) != "*";
    // Listing returns before the folder is looked at, so it works even when the programs' folder
    // does not exist.
    if (GTEST_FLAG_GET(list_tests)) {
        testing_support::register_checks(wanted, true);
        return RUN_ALL_TESTS();
    }

    if (!std::filesystem::is_directory(setup.bin_dir)) {
        std::cerr << "conformance: there is no folder " << setup.bin_dir << '\n';
        return 2;
    }
    // Both lists keep the order of wanted.
    std::vector<std::string> found, not_found;
    for (const std::string& program : wanted) {
        (testing_support::program_found(program) ? found : not_found).push_back(program);
    }
    std::cout << "Checking " << found.size() << " of " << wanted.size() << " programs in "
              << setup.bin_dir << (found.empty() ? "" : ":");
    for (const std::string& program : found) {
        std::cout << ' ' << program;
    }
    std::cout << std::endl;
    testing_support::register_checks(found, setup.text_mode || chosen_by_name, options.cases);

    // Appended before the run so that it receives the test events. It is still alive when passed()
    // is asked below, because GoogleTest keeps its listeners until the program ends.
    auto* end = new testing_support::summary(setup.bin_dir, found, not_found);
    ::testing::UnitTest::GetInstance()->listeners().Append(end); // GoogleTest deletes it
    const int failed = RUN_ALL_TESTS();
    // With --programs=a,b and only a present, the status is 1 even if a passes; without
    // --programs, the absent b does not matter.
    const bool all_named_found = !named || not_found.empty();
    return failed == 0 && end->passed() && all_named_found ? 0 : 1;
}
