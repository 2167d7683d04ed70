/*
 * Keeps the wording in two tables, one English and one Chinese, and a pointer to the table in
 * force. A language is found from the locale or from an argument, use_language then moves the
 * pointer, and later calls read it, so none of the text functions takes a language. Fixed strings
 * come out of the table through text(). Sentences with numbers in them and the names of verdicts
 * are built in functions that compare the pointer with the address of the Chinese table, so a
 * change of wording there has to be made in both branches.
 */
#include "texts.hpp"

#include "support/process.hpp"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace grader {

namespace {

// The strings fill the fields of texts by position, and as they are all plain C strings the
// compiler can't notice two that have changed places. A new string has to go in at the same
// position here, in the Chinese table and in the struct. The options and defaults named in the
// usage text are prose: nothing ties them to the values the program uses.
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
};

// Follows the English table string for string. Some strings carry their own punctuation, such as
// the full-width comma that begins the user's part or the full-width colon at the end, so that
// code joining them needs no rule for each language.
const texts chinese = {
    R"(给一个班级评分：SUBMISSIONS 里每个文件夹是一个学生的提交，里面是十五个程序中的
若干个，可以是源文件 NAME.c、NAME.cpp，也可以是程序 NAME。每个源文件的编译、
每个程序在各个用例上的运行，都在沙箱里进行。

  grade SUBMISSIONS [--programs=NAME,...] [--cases=LEVEL] [--points=N] [--accept-pe]
        [-j N] [--report=DIR] [--lang=zh|en] [--no-sandbox] [--sandbox-per-run]
        [--time-limit=SECONDS] [--compile-time-limit=SECONDS] [--memory-limit=MIB]
        [--file-size-limit=MIB] [--process-limit=N]

  --programs=NAME,...          只给这些程序评分
  --cases=LEVEL                计分的用例：example（练习本身要求的输入）、
                               standard（再加上任何正确的 C 程序都给出相同输出
                               的用例，默认）或 exact（再加上这套程序自己规则
                               定下的用例）
  --points=N                   每个程序的分数（默认 10），按通过的用例所占比例给分
  --accept-pe                  格式错误（PE）的用例也算通过
  -j N, --jobs=N               同时给 N 个程序评分（默认：可用核数的 1.5 倍）
  --report=DIR                 写出 DIR/grades.csv、DIR/report.html、DIR/junit.xml
  --lang=zh|en                 成绩表和报告的语言（默认跟随区域设置，zh_* 时为中文）
  --no-sandbox                 不用沙箱，以你自己的权限运行一切：
                               只用于你信得过的程序（你自己的）
  --sandbox-per-run            程序的每次运行都用一个新沙箱，而不是一个程序的
                               所有运行共用一个（较慢）
  --time-limit=SECONDS         程序一次运行的时间限制（秒，默认 1），它的进程的
                               CPU 时间也同样限制。一个程序有两次运行超时之后，
                               它以后的运行平分五倍时间限制里剩下的时间
  --compile-time-limit=SECONDS 一次编译的时间限制（秒，默认 60）
  --memory-limit=MIB           程序每个进程的地址空间（默认 256；编译器至少 1024；
                               0：不限制）
  --file-size-limit=MIB        一个进程能写的最大文件，也是沙箱里 /tmp 的大小（默认 64）
  --process-limit=N            一个沙箱里同时存在的进程数（默认 16）

评分结果：AC 答案正确，PE 格式错误（只有空格、制表符或换行不同），WA 答案错误，
TLE 运行超时，RE 运行错误（因信号中止，或退出状态不对），OLE 输出超限，
CE 编译错误；一个程序只通过了部分用例时为 PC 部分正确。

评分顺利完成时退出状态为 0，不论学生的结果如何；无法评分时为 1（没有
bubblewrap、SUBMISSIONS 无法读取、沙箱没有启动）；参数有误时为 2。
)",
    "zh-CN",
    "学生",
    "总分",
    "AC 答案正确；PE 格式错误；PC 部分正确；WA 答案错误；TLE 运行超时；RE 运行错误；"
    "OLE 输出超限；CE 编译错误；NX 无法运行；-：未提交；??：未评分。评分结果后面是分数。",
    "（没有学生的文件夹）",
    "通过的用例",
    "报告",
    "未提交",
    "其他未通过的用例",
    "编译器",
    "成绩表",
    "提交",
    "限制",
    "沙箱已开启：bubblewrap，没有网络，看不到其他学生的提交，也看不到你的文件",
    "，以用户 65534 运行",
    "沙箱已关闭（--no-sandbox）：程序没有受到限制，以你的权限运行",
    "（grade --help 列出所有选项）",
    "没有给任何程序评分",
    "有些程序无法评分（成绩表中的“??”）",
    "：",
};

// Points at one of the two tables above and is never null. It starts at English, so text() works
// even before use_language is called. Other functions find the language by comparing this address
// with &chinese, so pointing it at a copy of the Chinese table would give English sentences around
// Chinese strings.
const texts* in_use = &english;

// Needs a value that isn't null, since a std::string is made from it.
bool is_chinese(const char* value)
{
    // Only the beginning counts, and case matters: "zh", "zh_CN.UTF-8" and "zh_TW" are Chinese,
    // "en_US.UTF-8" and "C" are not.
    return std::string(value).starts_with("zh");
}

} // namespace

language language_of_locale()
{
    // The order is the precedence that POSIX gives these variables, so it must not be changed. The
    // first one with a value decides alone: with LC_ALL=C and LANG=zh_CN.UTF-8 the answer is
    // English, and LANG is never looked at.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, so LC_ALL= lets the search go on to
        // LC_MESSAGES.
        if (value != nullptr && *value != '\0') {
            return is_chinese(value) ? language::chinese : language::english;
        }
    }
    // Reached when all three are unset or empty.
    return language::english;
}

// Matches the whole text exactly, unlike the test of the locale: "zh_CN" and "ZH" throw.
language language_named(const std::string& name)
{
    if (name == "zh") {
        return language::chinese;
    }
    if (name == "en") {
        return language::english;
    }
    // The message names the option and repeats the text given, so it can be shown to the user as
    // it is.
    throw std::invalid_argument("--lang needs zh or en: " + name);
}

// Changes a plain pointer without a lock, so it belongs before the start of any thread that reads
// texts. Strings built earlier keep their old language.
void use_language(language l)
{
    in_use = l == language::chinese ? &chinese : &english;
}

// The reference is to a table that lives as long as the program. One kept across a call of
// use_language still shows the former language, so ask again rather than store it.
const texts& text()
{
    return *in_use;
}

// Puts the limits in one sentence. The file size is named once for two uses, the largest file and
// the room in /tmp, and the compiler's memory comes from compile_memory_mib(), as it can differ
// from that of a program.
std::string limits_text(const limits& l)
{
    const bool zh = in_use == &chinese;
    // Whole seconds are shown as seconds and anything else in milliseconds, so that nothing is
    // rounded away: 2000 ms gives "2 s", 1500 ms gives "1500 ms" and 0 gives "0 s".
    const auto seconds = [](std::chrono::milliseconds t) {
        const auto ms = t.count();
        return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    };
    // With a limit of 0 this text and the compiler's are left out below, and the sentence says
    // "unlimited" instead of "0 MiB".
    const std::string memory = std::to_string(l.memory_mib) + " MiB";
    const std::string compiler = std::to_string(l.compile_memory_mib()) + " MiB";
    const std::string files = std::to_string(l.file_size_mib) + " MiB";
    const std::string processes = std::to_string(l.processes);
    if (zh) {
        return "每次运行 " + seconds(l.run_time) + "（时钟时间和 CPU 时间），每次编译 " +
               seconds(l.compile_time) + "；每个进程的内存 " +
               (l.memory_mib == 0 ? std::string("不限制")
                                  : memory + "（编译器 " + compiler + "）") +
               "，文件和 /tmp " + files + "，进程 " + processes + " 个";
    }
    return "each run " + seconds(l.run_time) + " (wall clock and CPU), each compile " +
           seconds(l.compile_time) + "; memory of a process " +
           (l.memory_mib == 0 ? std::string("unlimited")
                              : memory + " (a compiler's " + compiler + ")") +
           ", files and /tmp " + files + ", " + processes + " processes";
}

// The three numbers stand in the same order in both languages. No line end is added, so the caller
// decides how the line finishes.
std::string started_text(std::size_t students, std::size_t programs, unsigned jobs)
{
    if (in_use == &chinese) {
        return std::to_string(students) + " 名学生，提交了 " + std::to_string(programs) +
               " 个程序，同时评分 " + std::to_string(jobs) + " 个";
    }
    return std::to_string(students) + " students, " + std::to_string(programs) +
           " programs handed in, " + std::to_string(jobs) + " at once";
}

// Prints both counts as they are given, without checking that done is at most all.
std::string progress_text(std::size_t done, std::size_t all)
{
    if (in_use == &chinese) {
        return "已评分 " + std::to_string(done) + " / " + std::to_string(all);
    }
    return "graded " + std::to_string(done) + " of " + std::to_string(all);
}

// The codes are the same in both languages, and the keys in the two tables explain them, so a new
// code needs an entry in each key. The result is a string literal, which the caller must not free.
const char* code(judgement j)
{
    switch (j) {
    case judgement::accepted:
        return "AC";
    case judgement::presentation_error:
        return "PE";
    case judgement::partly_correct:
        return "PC";
    case judgement::wrong_answer:
        return "WA";
    case judgement::time_limit:
        return "TLE";
    case judgement::runtime_error:
        return "RE";
    case judgement::output_limit:
        return "OLE";
    case judgement::compile_error:
        return "CE";
    case judgement::not_executable:
        return "NX";
    case judgement::not_handed_in:
        return "-";
    case judgement::not_graded:
        break;
    }
    return "??";
}

// Has the same cases as code() and must grow with it. The language is looked up at each call.
std::string words(judgement j)
{
    const bool zh = in_use == &chinese;
    switch (j) {
    case judgement::accepted:
        return zh ? "答案正确" : "Accepted";
    case judgement::presentation_error:
        return zh ? "格式错误" : "Presentation Error";
    case judgement::partly_correct:
        return zh ? "部分正确" : "Partially Correct";
    case judgement::wrong_answer:
        return zh ? "答案错误" : "Wrong Answer";
    case judgement::time_limit:
        return zh ? "运行超时" : "Time Limit Exceeded";
    case judgement::runtime_error:
        return zh ? "运行错误" : "Runtime Error";
    case judgement::output_limit:
        return zh ? "输出超限" : "Output Limit Exceeded";
    case judgement::compile_error:
        return zh ? "编译错误" : "Compile Error";
    case judgement::not_executable:
        return zh ? "无法运行" : "Not Executable";
    case judgement::not_handed_in:
        return zh ? "未提交" : "Not Handed In";
    case judgement::not_graded:
        break;
    }
    return zh ? "未评分" : "Not Graded";
}

// A signal of 0 means that the program ended by itself, and then the exit status tells the cause.
// Otherwise the status is ignored: a program ended by a signal has no exit status of its own.
std::string cause(const case_result& c)
{
    const bool zh = in_use == &chinese;
    if (c.signal == 0) {
        return (zh ? "退出状态 " : "exit status ") + std::to_string(c.status);
    }
    // Words for the signals a faulty program is likely to meet. The numbers come from <csignal>
    // because they differ between platforms.
    const struct {
        int signal;
        const char* en;
        const char* zh;
    } known[] = {
        {SIGSEGV, "segmentation fault", "段错误"},
        {SIGFPE, "floating-point exception", "浮点错误"},
        {SIGABRT, "aborted", "程序中止"},
        {SIGBUS, "bus error", "总线错误"},
        {SIGILL, "illegal instruction", "非法指令"},
        {SIGKILL, "killed", "被强行终止"},
        {SIGPIPE, "broken pipe", "管道断开"},
    };
    std::string text = testing_support::signal_name(c.signal);
    // At most one entry matches, and its words follow the name after a space. A signal that isn't
    // in the table, such as SIGTERM, keeps its name alone, so the table needn't be complete.
    for (const auto& k : known) {
        if (k.signal == c.signal) {
            text += std::string(" ") + (zh ? k.zh : k.en);
        }
    }
    return text;
}

} // namespace grader
