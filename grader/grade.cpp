// grade: grades a class. Each folder in SUBMISSIONS is a student's; in it,
// each of the fifteen programs is a source NAME.c or NAME.cpp, compiled
// here, or a program NAME. Every compile and every run happens in a
// sandbox; each program is judged on its cases, and the verdicts and
// points make up one table.
#include "compile.hpp"
#include "diagnostics.hpp"
#include "files.hpp"
#include "judge.hpp"
#include "language.hpp"
#include "options.hpp"
#include "reports.hpp"
#include "results.hpp"
#include "runner_client.hpp"
#include "sandbox.hpp"
#include "scratch.hpp"
#include "student_report.hpp"
#include "submissions.hpp"

#include "support/process.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using grader::interrupted;
using grader::options;
using grader::program_result;
using grader::read_plain_file;
using grader::verdict;
using grader::whole_seconds;
using grader::write_file;

// Holds what one grading run shares: the options, the sandbox, the scratch folder and the tasks.
// The constructor readies the runner, prepare fills tasks_ and grade_all works them off, so they
// must be called in that order. not_graded tells at the end whether grading itself failed
// somewhere.
class class_grader {
public:
    class_grader(grader::options o, const std::string& tools, std::string scratch)
        : o_(std::move(o)), box_(o_.sandboxed, o_.limits), scratch_(std::move(scratch))
    {
        if (box_.enabled()) {
            std::string bytes;
            runner_ = scratch_ + "/grade_runner";
            if (!read_plain_file(tools + "/grade_runner", bytes)) {
                throw std::runtime_error(grader::say(grader::note::no_runner, tools));
            }
            // Mode 0755 lets another user read and run the copy, while its owner alone can change
            // it.
            write_file(runner_, bytes, 0755);
            box_.use_runner(runner_);
        }
    }

    const grader::sandbox& box() const { return box_; }

    // Finds the students and what each handed in; copies it to scratch.
    void prepare(grader::grading& g)
    {
        bool not_graded = false;
        tasks_ = grader::prepare(o_, box_, scratch_, g, not_graded);
        not_graded_ = not_graded_ || not_graded;
    }

    // Workers write their results without a lock. That holds while no two tasks name the same
    // program of the same student and g.students is not resized, since r refers into it.
    void grade_all(grader::grading& g)
    {
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> done{0};
        std::mutex progress;
        const bool show_progress = ::isatty(2) == 1;
        auto worker = [&] {
            // next++ hands out an index once: with 3 tasks and 2 workers, indexes 0, 1 and 2 are
            // graded, and a worker that draws 3 or more ends. After an interrupt no new task is
            // taken, but one under way runs on.
            for (std::size_t i = next++; i < tasks_.size() && !interrupted; i = next++) {
                const grader::task& t = tasks_[i];
                program_result& r = g.students[t.student].programs[t.program];
                grade(t, r);
                const std::size_t finished = ++done;
                if (show_progress) {
                    // Keeps two workers from mixing their progress lines; it is not held while
                    // grading.
                    const std::lock_guard<std::mutex> lock(progress);
                    std::cerr << "\r" << grader::progress_text(finished, tasks_.size())
                              << (finished == tasks_.size() ? "\n" : "") << std::flush;
                }
            }
        };
        std::vector<std::thread> threads;
        const std::size_t count = std::min<std::size_t>(o_.jobs, tasks_.size());
        for (std::size_t i = 0; i < count; ++i) {
            threads.emplace_back(worker);
        }
        // The workers use next, done and progress by reference, so they must end before this
        // function returns.
        for (std::thread& th : threads) {
            th.join();
        }
    }

private:
    void grade(const grader::task& t, program_result& r)
    {
        // An exception that left a worker's thread would end the whole of grade, so it becomes
        // this one program's result.
        try {
            // An empty source means the program was handed in ready-made and goes straight to its
            // cases.
            if (!t.source.empty() && !grader::compile(box_, t, r)) {
                r.state = verdict::compile_error;
                return;
            }
            check(t, r);
        } catch (const std::exception& e) {
            // A compile or a sandbox that could not be started (no
            // descriptor, no process left): grading failed, not the student.
            r.state = verdict::not_graded;
            r.message = e.what();
            not_graded_ = true;
        }
    }

    // Judges the program on its cases; each run happens in a sandbox that
    // sees only the student's folder of programs, read-only.
    void check(const grader::task& t, program_result& r)
    {
        const std::string bin = t.work + "/bin";
        const std::string program = bin + "/" + r.program;
        // Stays -1 when runs do not go through a runner; the run function and the clean-up at the
        // end both go by its sign.
        pid_t runner = -1;
        const std::string socket = scratch_ + "/results/" + std::to_string(t.index) + ".sock";
        if (box_.enabled() && !o_.per_run) {
            std::string error;
            runner = grader::start_runner(box_, runner_, bin, socket, error);
            if (runner < 0) {
                r.state = verdict::not_graded;
                r.message = error;
                not_graded_ = true;
                return;
            }
        }
        // Handed to judge_program, which so need not know how a run is confined: through the one
        // runner started above for this program, or with a sandbox prefix made anew for the run.
        const grader::program_run run = [&](testing_support::launch& how) {
            if (runner >= 0) {
                how.runner = socket;
                how.argv = {program};
            } else {
                // The folder keeps its own path inside the sandbox, so program names the same file
                // there as outside.
                how.argv = box_.prefix({{bin, bin, false}}, whole_seconds(how.limit),
                                       o_.limits.memory_mib, "/tmp");
                how.argv.push_back(program);
            }
            testing_support::outcome got = testing_support::run(how);
            // What did not start is the sandbox, not the program (which the
            // runner starts, and reports on): grade's failure, not a verdict.
            if (box_.enabled() && !got.start_error.empty()) {
                throw std::runtime_error(got.start_error);
            }
            return got;
        };
        grader::judging judged;
        judged.most = o_.cases;
        judged.limit = o_.limits.run_time;
        // Failures are caught here rather than left to grade, so that the runner is stopped on
        // this path too.
        try {
            r.cases = grader::judge_program(r.program, judged, run);
            r.state = verdict::graded;
        } catch (const std::exception& e) {
            r.state = verdict::not_graded;
            r.message = e.what();
            not_graded_ = true;
        }
        if (runner >= 0) {
            grader::stop_runner(runner, socket);
        }
    }

public:
    bool not_graded() const { return not_graded_; }
    std::size_t tasks() const { return tasks_.size(); }

private:
    // Declared before box_, which is built from it: members are initialised in the order of
    // declaration.
    grader::options o_;
    grader::sandbox box_;
    std::string scratch_;
    std::vector<grader::task> tasks_;
    std::string runner_; // grade_runner, copied where the sandbox's user reads it
    std::atomic<bool> not_graded_{false};
};

} // namespace

using grader::clean_up_when_interrupted;
using grader::make_scratch;
using grader::parse;
using grader::tools_folder;
using grader::usage_error;
using grader::write_report;

int main(int argc, char** argv)
{
    grader::keep_descriptors_from_sandboxes();
    grader::language lang = grader::language_of_locale();
    grader::use_language(lang); // the locale's, for a wrong --lang
    // Looked for before parse runs, so that help and parse's errors come out in the chosen
    // language. Of several valid --lang the last wins; 7 is the length of "--lang=".
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lang=", 7) == 0) {
            try {
                lang = grader::language_named(argv[i] + 7);
            } catch (const std::invalid_argument& e) {
                grader::diagnose(std::string(e.what()) + "\n" + grader::text().help_hint);
                return 2;
            }
        }
    }
    grader::use_language(lang);
    // Answered before parse, so help works even beside arguments that parse would refuse.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << grader::text().usage;
            return 0;
        }
    }
    options o;
    try {
        o = parse(argc, argv);
    } catch (const usage_error& e) {
        grader::diagnose(std::string(e.what()) + "\n" + grader::text().help_hint);
        return 2;
    }
    const std::string tools = tools_folder(argv[0]);
    DIR* dir = ::opendir(o.submissions.c_str());
    if (dir == nullptr) {
        grader::diagnose(
            grader::say(grader::note::cannot_read_folder, o.submissions, std::strerror(errno)));
        return 1;
    }
    ::closedir(dir);

    // Outside the try block so that the handler can remove the folder; empty until make_scratch
    // has returned.
    std::string scratch;
    try {
        grader::grading g;
        g.submissions = o.submissions;
        g.programs = o.programs;
        g.scoring = o.scoring;
        g.limits = grader::limits_text(o.limits);
        {
            // Tried before the scratch folder exists, so this early return has nothing to remove.
            const grader::sandbox probe(o.sandboxed, o.limits);
            if (const std::string why = probe.check(); !why.empty()) {
                grader::diagnose(why + grader::text().semicolon + grader::text().nothing_graded);
                return 1;
            }
            const grader::texts& t = grader::text();
            g.confined = o.sandboxed;
            g.sandbox = o.sandboxed
                            ? std::string(t.sandbox_on) + (probe.drops_root() ? t.as_user : "")
                            : t.sandbox_off;
        }
        scratch = make_scratch(o.sandboxed && ::geteuid() == 0);
        // Comes straight after the folder is made, to keep short the time in which an interrupt
        // would leave it behind.
        clean_up_when_interrupted(scratch);
        class_grader grader(o, tools, scratch);
        grader.prepare(g);
        // The sandbox's user passes through to its own folders, and lists
        // none; not before they are its alone.
        if (o.sandboxed && ::geteuid() == 0 && ::chmod(scratch.c_str(), 0711) != 0) {
            throw std::runtime_error("cannot set up " + scratch);
        }
        for (const std::string& note : grader::lookalike_notes(g)) {
            grader::diagnose(note);
        }
        grader::diagnose(grader::started_text(g.students.size(), grader.tasks(), o.jobs));
        grader.grade_all(g);
        // An interrupt makes the workers stop early, so the results are partial; waiting here
        // keeps them from being printed or written as reports.
        while (interrupted) {
            ::pause(); // until the signal ends grade, its scratch folder removed
        }

        std::cout << g.sandbox << "\n" << grader::terminal_table(g);
        if (!o.report_dir.empty()) {
            fs::create_directories(o.report_dir);
            write_report(o.report_dir, "grades.csv", grader::csv(g));
            write_report(o.report_dir, "report.html", grader::html(g));
            write_report(o.report_dir, "junit.xml", grader::junit(g));
            const std::string students = o.report_dir + "/students";
            fs::create_directories(students);
            for (const auto& [name, html] : grader::student_reports(g)) {
                write_report(students, name, html);
            }
            std::cout << grader::text().reports << grader::text().colon << o.report_dir
                      << "/grades.csv, report.html, junit.xml, students/\n";
        }
        std::cout.flush();
        fs::remove_all(scratch);
        // The table and reports are given even when something was not graded; this message and
        // status 1 mark them as incomplete.
        if (grader.not_graded()) {
            grader::diagnose(grader::text().some_not_graded);
            return 1;
        }
        // A failed write or flush, as on a full disk, stays in the stream's state and makes the
        // status 1.
        return std::cout ? 0 : 1;
    } catch (const std::exception& e) {
        grader::diagnose(e.what());
        std::error_code ignored;
        // With an error code a failed removal does not throw, so the error already reported still
        // ends in status 1.
        if (!scratch.empty()) {
            fs::remove_all(scratch, ignored);
        }
        return 1;
    }
}
