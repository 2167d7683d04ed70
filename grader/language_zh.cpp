// grade's texts in Simplified Chinese, in the terms of docs/glossary.zh-CN.md.
#include "language.hpp"

#include <csignal>

namespace grader {

namespace {

// The counterpart of the English function of the same name; a limit added to one has to be added
// to the other, as no check compares them.
std::string limits_line(const limits& l)
{
    // Punctuation is full-width and so needs no blank after it, while numbers and Latin words keep
    // blanks around them. Durations come from duration_text with "s" or "ms", as in English. A
    // memory_mib of 0 gives "不限制" and drops the part about the compiler.
    return "每次运行 " + duration_text(l.run_time) + "（时钟时间和 CPU 时间），每次编译 " +
           duration_text(l.compile_time) + "；每个进程的内存 " +
           (l.memory_mib == 0 ? std::string("不限制")
                              : std::to_string(l.memory_mib) + " MiB（编译器 " +
                                    std::to_string(l.compile_memory_mib()) + " MiB）") +
           "，文件和 /tmp " + std::to_string(l.file_size_mib) + " MiB，进程 " +
           std::to_string(l.processes) + " 个";
}

// With 40, 600 and 3 the line reads "40 名学生，提交了 600 个程序，同时评分 3 个". Each number is followed by its
// measure word, which does not change with the count.
std::string started(std::size_t students, std::size_t programs, unsigned jobs)
{
    return std::to_string(students) + " 名学生，提交了 " + std::to_string(programs) +
           " 个程序，同时评分 " + std::to_string(jobs) + " 个";
}

// For 5 of 600 this gives "已评分 5 / 600".
std::string progress(std::size_t done, std::size_t all)
{
    return "已评分 " + std::to_string(done) + " / " + std::to_string(all);
}

// Takes the same a and b for each note as the English version, so callers need not know the
// language; only the words around them and the punctuation differ.
std::string note_text(note n, const std::string& a, const std::string& b)
{
    switch (n) {
    case note::too_large:
        // As in English, b is a number without its unit, which follows here.
        return a + " 大于 " + b + " MiB，超过了文件大小的限制（--file-size-limit）";
    case note::no_permission:
        return a + " 是一个没有执行权限的文件：用 chmod +x 给它加上权限，或者提交它的源文件";
    case note::not_plain_file:
        return a + " 不是普通文件";
    case note::hard_link:
        return a + " 还有别的名字（硬链接）：不读取";
    case note::not_a_folder:
        return a + " 不是文件夹：不评分";
    case note::cannot_read_folder:
        return "无法读取文件夹 " + a + "：" + b;
    case note::cannot_read_student_folder:
        // The text after the colon is the reason for the failure, not the folder's name.
        return "无法读取这个学生的文件夹：" + a;
    case note::no_compiler:
        return "这个系统上没有 " + a;
    case note::compiled_as:
        return a + "，源文件编码为 " + b;
    case note::compiler_stopped:
        // The time in a has to include its unit.
        return "编译器没有在 " + a + " 内完成：已停止";
    case note::compiler_ended_by:
        return "编译器被 " + a + " 终止（可能超出了沙箱的限制）";
    case note::compiler_not_started:
        return "编译器无法运行：" + a;
    case note::more_bytes:
        return "[还有 " + a + " 字节]";
    case note::more_lines:
        break;
    }
    // Chinese has no plural form here, so "1" needs no case of its own as it does in English.
    return "[还有 " + a + " 行]";
}

} // namespace

// Must fill the members of texts in the same order as the English table, entry by entry, including
// the 11 verdicts in the order of the enum. The marks differ in their blanks: "（" has none before
// it, where the English one begins with a blank, so code that joins texts should take the marks
// from the table and add no blanks. "退出状态 " does end in one, because cause() appends the number
// directly. The signals are the same seven as in English; one added to a single table would show
// without a meaning in the other language. Defaults quoted in the usage text have to be kept in
// step with the English usage and the code.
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
    "，",
    "（",
    "）",
    {"答案正确", "格式错误", "部分正确", "答案错误", "运行超时", "运行错误", "输出超限", "编译错误",
     "无法运行", "未提交", "未评分"},
    "退出状态 ",
    {{SIGSEGV, "段错误"},
     {SIGFPE, "浮点错误"},
     {SIGABRT, "程序中止"},
     {SIGBUS, "总线错误"},
     {SIGILL, "非法指令"},
     {SIGKILL, "被强行终止"},
     {SIGPIPE, "管道断开"}},
    limits_line,
    started,
    progress,
    note_text,
};

} // namespace grader
