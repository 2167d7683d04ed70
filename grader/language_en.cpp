// grade's texts in English.
#include "language.hpp"

#include <csignal>

namespace grader {

namespace {

// Reached through texts::limits, which limits_text calls. The unnamed namespace keeps this
// function and the next three private to the file: the Chinese texts define functions of the same
// names and parameters, and the two sets would otherwise clash when linked.
std::string limits_line(const limits& l)
{
    // A memory_mib of 0 stands for no limit, and the compiler's figure is then left out as well.
    // With 1000 ms, 60000 ms, 256 MiB and 1024 MiB for a compiler, the line begins "each run 1 s
    // (wall clock and CPU), each compile 60 s; memory of a process 256 MiB (a compiler's 1024
    // MiB)".
    return "each run " + duration_text(l.run_time) + " (wall clock and CPU), each compile " +
           duration_text(l.compile_time) + "; memory of a process " +
           (l.memory_mib == 0 ? std::string("unlimited")
                              : std::to_string(l.memory_mib) + " MiB (a compiler's " +
                                    std::to_string(l.compile_memory_mib()) + " MiB)") +
           ", files and /tmp " + std::to_string(l.file_size_mib) + " MiB, " +
           std::to_string(l.processes) + " processes";
}

// The parameters must stay as texts::started declares them, since the table stores this function's
// address. Students and programs have the same type, so a call that swaps them still compiles.
std::string started(std::size_t students, std::size_t programs, unsigned jobs)
{
    return std::to_string(students) + " students, " + std::to_string(programs) +
           " programs handed in, " + std::to_string(jobs) + " at once";
}

// Here too both counts have one type: the number done comes first, then the total.
std::string progress(std::size_t done, std::size_t all)
{
    return "graded " + std::to_string(done) + " of " + std::to_string(all);
}

// Puts a and b into the sentence of the note as they are, so numbers must arrive as text. What the
// two hold differs from note to note, as listed at the enum; a note that needs only one word
// ignores b, which say() leaves empty by default.
std::string note_text(note n, const std::string& a, const std::string& b)
{
    switch (n) {
    case note::too_large:
        // The unit is written here, so b must be the bare number: "64" gives "64 MiB".
        return a + " is larger than " + b + " MiB, the limit of a file (--file-size-limit)";
    case note::no_permission:
        return a + " is a file with no permission to execute: chmod +x it or hand in its source";
    case note::not_plain_file:
        return a + " is not a plain file";
    case note::hard_link:
        return a + " has other names (hard links): not read";
    case note::not_a_folder:
        return a + " is not a folder: not graded";
    case note::cannot_read_folder:
        return "cannot read the folder " + a + ": " + b;
    case note::cannot_read_student_folder:
        // Here a is the reason, not a folder as in the note above, so the student has to be clear
        // from where the note is shown.
        return "cannot read the student's folder: " + a;
    case note::no_compiler:
        return "there is no " + a + " on this system";
    case note::compiled_as:
        return a + " from " + b;
    case note::compiler_stopped:
        // Unlike the limit in too_large, a must bring its own unit, such as the "60 s" that
        // duration_text gives.
        return "the compiler did not finish within " + a + ": stopped";
    case note::compiler_ended_by:
        return "the compiler was ended by " + a + " (a limit of the sandbox?)";
    case note::compiler_not_started:
        return "the compiler could not be started: " + a;
    case note::more_bytes:
        return "[" + a + " more bytes]";
    // Leaves the switch so that the function ends in a return whatever the value of n.
    case note::more_lines:
        break;
    }
    // The number is compared as text: "1" gives "[1 more line]", while "12" gives "[12 more
    // lines]".
    return "[" + a + (a == "1" ? " more line]" : " more lines]");
}

} // namespace

// The entries are matched to the members of texts by position alone. Most are plain strings, so
// two swapped or one put in the wrong place can compile and show up only as wrong words. A verdict
// left out of the inner list would be a null pointer, from which words() would build a string. The
// usage text repeats defaults by hand, such as the 1 second and the five limits of judging, so a
// change there has to be made here too. The list of signals is filled at program start, so static
// objects of other files must not read it while they are being initialized.
const texts english = {
    R"(Grades a class: each folder in SUBMISSIONS is a student's, holding some of the
fifteen programs as sources NAME.c or NAME.cpp or as programs NAME. Each source
is compiled, and each program run on its cases, in a sandbox.

  grade SUBMISSIONS [--programs=NAME,...] [--cases=LEVEL] [--points=N] [--accept-pe]
        [-j N] [--report=DIR] [--lang=zh|en] [--no-sandbox] [--sandbox-per-run]
        [--time-limit=SECONDS] [--compile-time-limit=SECONDS] [--memory-limit=MIB]
        [--file-size-limit=MIB] [--process-limit=N]

  --programs=NAME,...          grade only these programs
  --cases=LEVEL                the cases that count: example (the inputs the
                               exercise is about), standard (also what any
                               correct C program gives; the default) or exact
                               (also what these programs' own rules add)
  --points=N                   the points of each program (default 10): its
                               share of the cases passed
  --accept-pe                  a presentation error (PE) passes its case
  -j N, --jobs=N               grade N programs at once (default: 1.5 times the
                               cores grade may run on)
  --report=DIR                 write DIR/grades.csv, DIR/report.html, DIR/junit.xml
  --lang=zh|en                 the language of the table and the reports (default:
                               the locale's, Chinese if it is zh_*)
  --no-sandbox                 run everything unconfined, with your own rights:
                               only for programs you trust (yours)
  --sandbox-per-run            a new sandbox for each run of a program, rather
                               than one for all the runs of a program (slower)
  --time-limit=SECONDS         wall clock of one run of a program (default 1);
                               the CPU time of its processes is limited alike.
                               After two runs stopped at the limit, the later
                               runs of the program share what is left of five
                               times the limit
  --compile-time-limit=SECONDS wall clock and CPU time of one compile (default 60)
  --memory-limit=MIB           address space of each process of a program
                               (default 256; a compiler's at least 1024; 0: none)
  --file-size-limit=MIB        largest file a process may write, and the room
                               in the sandbox's /tmp (default 64)
  --process-limit=N            processes of one sandbox at once (default 16)

Verdicts: AC accepted, PE presentation error (only blanks, tabs or line ends
differ), WA wrong answer, TLE time limit exceeded, RE runtime error (a signal,
or an exit status it should not have), OLE output limit exceeded, CE compile
error; of a program, PC partially correct.

The exit status is 0 when grading worked, whatever the students' results; 1
when it could not (no bubblewrap, an unreadable SUBMISSIONS, a sandbox that
did not start); 2 for a wrong argument.
)",
    "en",
    "student",
    "total",
    "AC accepted; PE presentation error; PC partially correct; WA wrong answer; TLE time "
    "limit exceeded; RE runtime error; OLE output limit exceeded; CE compile error; NX not "
    "executable; -: not handed in; ??: not graded. Points after each verdict.",
    "(no student folder)",
    "cases passed",
    "Reports",
    "Not handed in",
    "Also failed",
    "compiled with",
    "Grades",
    "Submissions",
    "Limits",
    "Sandbox on: bubblewrap, no network, no view of other submissions or of your files",
    ", as user 65534",
    "Sandbox OFF (--no-sandbox): the programs ran unconfined, with your rights",
    "(grade --help shows the options)",
    "nothing was graded",
    "some programs could not be graded (\"??\" in the table)",
    ": ",
    ", ",
    " (",
    ")",
    {"Accepted", "Presentation Error", "Partially Correct", "Wrong Answer", "Time Limit Exceeded",
     "Runtime Error", "Output Limit Exceeded", "Compile Error", "Not Executable", "Not Handed In",
     "Not Graded"},
    "exit status ",
    {{SIGSEGV, "segmentation fault"},
     {SIGFPE, "floating-point exception"},
     {SIGABRT, "aborted"},
     {SIGBUS, "bus error"},
     {SIGILL, "illegal instruction"},
     {SIGKILL, "killed"},
     {SIGPIPE, "broken pipe"}},
    limits_line,
    started,
    progress,
    note_text,
};

} // namespace grader
