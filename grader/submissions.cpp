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
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace grader {

namespace {

namespace fs = std::filesystem;

// A file larger than a program may write is not copied, let alone read
// whole into memory.
bool too_large(const struct stat& st, const limits& l)
{
    return static_cast<std::uint64_t>(st.st_size) > (l.file_size_mib << 20);
}

// Only to the sandbox's user: no other user of the machine, nor any other
// process, may read or change it.
void give_to_sandbox(const std::string& path, unsigned user)
{
    struct stat st;
    if (::lchown(path.c_str(), user, user) != 0 || ::lstat(path.c_str(), &st) != 0 ||
        ::chmod(path.c_str(), st.st_mode & 0700) != 0) {
        throw std::runtime_error("cannot hand " + path +
                                 " to the sandbox's user: " + std::strerror(errno));
    }
}

// A descriptor, closed when it goes.
class descriptor {
public:
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The names in the folder open at dir, but . and ..; false if it cannot be
// listed.
bool names_in(int dir, std::vector<std::string>& names)
{
    const int copy = ::dup(dir); // closedir closes it
    DIR* d = copy < 0 ? nullptr : ::fdopendir(copy);
    if (d == nullptr) {
        if (copy >= 0) {
            ::close(copy);
        }
        return false;
    }
    ::rewinddir(d); // the copy shares its place in the folder with dir
    names.clear();
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(d);
    return true;
}

// Blanks at the ends of a name's parts: space, tab, no-break and
// ideographic space.
std::string_view trimmed(std::string_view part)
{
    for (bool again = true; again;) {
        again = false;
        for (const std::string_view blank : {" ", "\t", "\xC2\xA0", "\xE3\x80\x80"}) {
            for (; part.starts_with(blank); again = true) {
                part.remove_prefix(blank.size());
            }
            for (; part.ends_with(blank); again = true) {
                part.remove_suffix(blank.size());
            }
        }
    }
    return part;
}

// A name as it is once the slips of a careless hand-in are undone: byte
// order marks and zero-width spaces taken out, blanks at the ends of the
// parts between dots too, and ASCII letters in lowercase.
std::string loosely(std::string name)
{
    for (const std::string_view mark : {"\xEF\xBB\xBF", "\xE2\x80\x8B"}) {
        for (std::size_t at = name.find(mark); at != std::string::npos; at = name.find(mark)) {
            name.erase(at, mark.size());
        }
    }
    std::string loose;
    for (std::size_t begin = 0;; ++begin) {
        const std::size_t end = std::min(name.find('.', begin), name.size());
        loose += trimmed(std::string_view(name).substr(begin, end - begin));
        if (end == name.size()) {
            break;
        }
        loose += '.';
        begin = end;
    }
    for (char& c : loose) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return loose;
}

// The name the file must have to be the program's source or program, when
// it misses it only by such slips or by an extension after a source's
// ("reverse_digits.c.txt"); empty for any other name, the right one too.
std::string wanted_name(const std::string& file, const std::string& program)
{
    const std::string loose = loosely(file);
    for (const std::string& right : {program + ".c", program + ".cpp", program}) {
        const bool extended = right != program && loose.starts_with(right + ".");
        if (file != right && (loose == right || extended)) {
            return right;
        }
    }
    return {};
}

// Opens a student's folder in the class folder, never through a link: its
// files are then read through it, whatever is put in its place later. -1
// if it is no folder, or cannot be read (errno says why); st says what is
// there.
int open_folder(int class_folder, const std::string& name, struct stat& st)
{
    // What is there, a link itself rather than what it leads to, and not
    // opened: a named pipe or a device is left alone.
    const descriptor entry(::openat(class_folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (entry.get() < 0 || ::fstat(entry.get(), &st) != 0) {
        return -1;
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return -1;
    }
    return ::openat(entry.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::vector<task> prepare(const options& o, const sandbox& box, const std::string& scratch,
                          grading& g, bool& not_graded)
{
    std::vector<task> tasks;
    const descriptor class_folder(
        ::open(o.submissions.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::string> names;
    if (class_folder.get() < 0 || !names_in(class_folder.get(), names)) {
        throw std::runtime_error("cannot read the folder " + o.submissions + ": " +
                                 std::strerror(errno));
    }
    std::erase_if(names, [](const std::string& name) { return name.starts_with("."); });
    std::sort(names.begin(), names.end());
    for (const std::string& folder : names) {
        const std::string shown = printable(as_utf8(folder));
        struct stat st {};
        const descriptor dir(open_folder(class_folder.get(), folder, st));
        if (dir.get() < 0 && errno == ENOTDIR) {
            if (S_ISREG(st.st_mode)) {
                continue; // a file beside the folders, such as a list of the class
            }
            diagnose(say(S_ISLNK(st.st_mode) ? note::link_not_folder : note::not_a_folder, shown));
            continue;
        }
        // Listed and entered: a folder that can be listed but not entered
        // has no file grade could read.
        std::vector<std::string> files;
        struct stat opened;
        const bool readable = dir.get() >= 0 && ::fstat(dir.get(), &opened) == 0 &&
                              names_in(dir.get(), files) &&
                              ::faccessat(dir.get(), ".", X_OK, AT_EACCESS) == 0;
        const std::string why = readable ? "" : std::strerror(errno);
        const std::size_t s = g.students.size();
        grader::student_result student{folder, shown, {}};
        const std::string work = scratch + "/" + std::to_string(s + 1);
        fs::create_directories(work + "/src");
        fs::create_directories(work + "/bin");
        if (!readable) {
            // Not a student who handed in nothing: grading did not work for them.
            diagnose(say(note::cannot_read_folder,
                         printable(as_utf8(o.submissions + "/" + folder + "/")), why));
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
        std::sort(files.begin(), files.end());
        const int from = dir.get();
        for (std::size_t p = 0; p < o.programs.size(); ++p) {
            const std::string& name = o.programs[p];
            program_result r;
            r.program = name;
            task t{tasks.size(), s, p, "", work};
            for (const std::string& source : {name + ".c", name + ".cpp"}) {
                if (!t.source.empty() || !r.handed_in.empty()) {
                    continue;
                }
                if (::fstatat(from, source.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    too_large(st, o.limits)) {
                    r.handed_in = source;
                    r.state = verdict::compile_error;
                    r.message =
                        say(note::too_large, source, std::to_string(o.limits.file_size_mib));
                } else if (copy_plain_file(from, source, work + "/src/" + source, 0644)) {
                    t.source = source;
                }
            }
            if (!r.handed_in.empty()) {
                // too large to compile
            } else if (!t.source.empty()) {
                r.handed_in = t.source;
                tasks.push_back(t);
            } else if (::fstatat(from, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                r.handed_in = name;
                if (S_ISREG(st.st_mode) && too_large(st, o.limits)) {
                    r.state = verdict::not_executable;
                    r.message = say(note::too_large, name, std::to_string(o.limits.file_size_mib));
                } else if (S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
                           copy_plain_file(from, name, work + "/bin/" + name, 0755)) {
                    tasks.push_back(t);
                } else {
                    r.state = verdict::not_executable;
                    r.message = say(!S_ISREG(st.st_mode) ? note::not_plain_file
                                    : st.st_nlink != 1   ? note::hard_link
                                                         : note::no_permission,
                                    name);
                }
            }
            for (const std::string& file : files) {
                if (r.handed_in.empty() && !wanted_name(file, name).empty() &&
                    ::fstatat(from, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(st.st_mode)) {
                    r.misnamed.push_back({file, wanted_name(file, name)});
                }
            }
            student.programs.push_back(r);
        }
        if (::fstatat(class_folder.get(), folder.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !same_file(st, opened)) {
            diagnose(say(note::folder_replaced, shown));
        }
        if (box.drops_root()) {
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(work)) {
                give_to_sandbox(e.path().string(), box.uid());
            }
            give_to_sandbox(work, box.uid());
        }
        g.students.push_back(student);
    }
    return tasks;
}

} // namespace grader
