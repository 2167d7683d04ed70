/*
 * Turns the folder of submissions into rows of results and a list of tasks. prepare sorts the
 * student folders, gives each a numbered work folder with src and bin, and looks for each program
 * as C source, then C++ source, then a built program. What cannot go on gets its verdict and
 * message at once; what can is copied and becomes a task. Tasks refer to students and programs by
 * index, so rows and cells must keep the order they are added in. As root, a work folder changes
 * owner only after everything is copied into it.
 */
#include "submissions.hpp"

#include "diagnostics.hpp"
#include "files.hpp"
#include "language.hpp"
#include "source_files.hpp"
#include "text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace grader {

namespace {

namespace fs = std::filesystem;

// A file larger than a program may write is not copied, let alone read
// whole into memory.
bool too_large(const struct stat& st, const limits& l)
{
    // The shift turns MiB into bytes: 64 gives 67108864, and a file of exactly that size still
    // passes.
    return static_cast<std::uint64_t>(st.st_size) > (l.file_size_mib << 20);
}

// Only to the sandbox's user: no other user of the machine may read it.
void give_to_sandbox(const std::string& path)
{
    // Needs root, since other users cannot give a file away. The mask keeps the owner's bits
    // alone: a source copied as 0644 ends as 0600, a program copied as 0755 as 0700.
    struct stat st;
    if (::lchown(path.c_str(), grader::sandbox::sandbox_uid, grader::sandbox::sandbox_uid) != 0 ||
        ::lstat(path.c_str(), &st) != 0 || ::chmod(path.c_str(), st.st_mode & 0700) != 0) {
        throw std::runtime_error("cannot hand " + path +
                                 " to the sandbox's user: " + std::strerror(errno));
    }
}

} // namespace

// g.students must be empty at the call, or a task's student would not be the index of its row.
// not_graded is only ever set to true here, so the caller has to start it as false.
std::vector<task> prepare(const options& o, const sandbox& box, const std::string& scratch,
                          grading& g, bool& not_graded)
{
    std::vector<task> tasks;
    std::vector<std::string> folders;
    for (const fs::directory_entry& e : fs::directory_iterator(o.submissions)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(".")) {
            continue;
        }
        // is_directory follows links, so without the first test a link to a folder would pass for
        // a student's.
        if (e.is_symlink() || !e.is_directory()) {
            if (!e.is_symlink() && e.is_regular_file()) {
                continue; // a file beside the folders, such as a list of the class
            }
            diagnose(say(note::not_a_folder, printable(as_utf8(name))));
            continue;
        }
        folders.push_back(name);
    }
    // A directory is listed in no fixed order; sorting gives the same rows and folder numbers each
    // time for the same submissions.
    std::sort(folders.begin(), folders.end());
    for (std::size_t s = 0; s < folders.size(); ++s) {
        grader::student_result student{
            folders[s], grader::printable(grader::as_utf8(folders[s])), {}};
        // Numbered from 1, not named after the student, so that no odd byte in a folder's name
        // gets into the work path.
        const std::string work = scratch + "/" + std::to_string(s + 1);
        fs::create_directories(work + "/src");
        fs::create_directories(work + "/bin");
        const std::string from = o.submissions + "/" + folders[s] + "/";
        // Opened only to learn whether the folder can be read; the files are looked up by name
        // later.
        if (DIR* d = ::opendir(from.c_str()); d != nullptr) {
            ::closedir(d);
        } else {
            // Not a student who handed in nothing: grading did not work for them.
            const std::string why = std::strerror(errno);
            diagnose(say(note::cannot_read_folder, printable(as_utf8(from)), why));
            // The row still gets a cell for each program, like any other student's.
            for (const std::string& name : o.programs) {
                program_result r;
                r.program = name;
                r.state = verdict::not_graded;
                r.message = say(note::cannot_read_student_folder, why);
                student.programs.push_back(r);
            }
            not_graded = true;
            g.students.push_back(student);
            continue;
        }
        for (std::size_t p = 0; p < o.programs.size(); ++p) {
            const std::string& name = o.programs[p];
            program_result r;
            r.program = name;
            // The index is the task's place in tasks if it is added; if not, the next one takes
            // the same number.
            task t{tasks.size(), s, p, "", work};
            struct stat st;
            for (const std::string& source : {name + ".c", name + ".cpp"}) {
                // The first source found settles it: next to a .c file, even one that is too
                // large, the .cpp file is not looked at. A .c that is no plain file is passed
                // over, and the .cpp gets its turn.
                if (!t.source.empty() || !r.handed_in.empty()) {
                    continue;
                }
                if (::lstat((from + source).c_str(), &st) == 0 && too_large(st, o.limits)) {
                    r.handed_in = source;
                    r.state = verdict::compile_error;
                    r.message =
                        say(note::too_large, source, std::to_string(o.limits.file_size_mib));
                } else if (copy_plain_file(from + source, work + "/src/" + source, 0644)) {
                    t.source = source;
                }
            }
            if (!r.handed_in.empty()) {
                // too large to compile
            } else if (!t.source.empty()) {
                r.handed_in = t.source;
                tasks.push_back(t);
            } else if (::lstat((from + name).c_str(), &st) == 0) {
                // Recorded even if it turns out not to be runnable, so the result shows that
                // something was handed in.
                r.handed_in = name;
                if (S_ISREG(st.st_mode) && too_large(st, o.limits)) {
                    r.state = verdict::not_executable;
                    r.message = say(note::too_large, name, std::to_string(o.limits.file_size_mib));
                } else if (S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
                           copy_plain_file(from + name, work + "/bin/" + name, 0755)) {
                    // The source stays empty, which marks the task as a program handed in built.
                    tasks.push_back(t);
                } else {
                    // The order of the tests picks the message: a folder or link is no plain file,
                    // a second name makes it a hard link, and what remains lacks a permission.
                    r.state = verdict::not_executable;
                    r.message = say(!S_ISREG(st.st_mode) ? note::not_plain_file
                                    : st.st_nlink != 1   ? note::hard_link
                                                         : note::no_permission,
                                    name);
                }
            }
            // Added even when nothing was found, so that cell p is always program p.
            student.programs.push_back(r);
        }
        if (box.drops_root()) {
            // The iterator leaves out work itself, which is handed over after its contents.
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(work)) {
                give_to_sandbox(e.path().string());
            }
            give_to_sandbox(work);
        }
        g.students.push_back(student);
    }
    return tasks;
}

} // namespace grader
