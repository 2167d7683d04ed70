#include "compile.hpp"

#include "files.hpp"
#include "language.hpp"
#include "options.hpp"
#include "source_files.hpp"
#include "text.hpp"

#include "support/gbk.hpp"
#include "support/process.hpp"

#include <filesystem>

namespace grader {

namespace fs = std::filesystem;

// Compiles the source in a sandbox that sees it, read-only, and the
// student's folder of programs; nothing else of the student's or of
// anyone's.
bool compile(const sandbox& box, const task& t, program_result& r)
{
    const bool cpp = t.source.ends_with(".cpp");
    const std::string encoding = file_is_utf8(t.work + "/src/" + t.source) ? "UTF-8" : "GBK";
    const std::string compiler = cpp ? "c++" : "cc";
    r.compiled = say(note::compiled_as, compiler, encoding);
    std::string path = grader::find_on_path(compiler);
    std::error_code error;
    if (!path.empty()) {
        path = fs::canonical(path, error).string(); // not a link into /etc/alternatives
    }
    if (path.empty() || error) {
        r.message = say(note::no_compiler, compiler);
        return false;
    }
    const std::string out = box.enabled() ? "/out" : t.work + "/bin";
    std::vector<std::string> argv = box.prefix(
        {{t.work + "/src", "/src", false}, {t.work + "/bin", "/out", true}},
        whole_seconds(box.limit().compile_time), box.limit().compile_memory_mib(), "/src");
    // Unoptimised, as a student's own build usually is: a program is
    // graded as its author ran it, and compiles in less time.
    argv.insert(argv.end(),
                {path, "-O0", "-fexec-charset=GBK", "-finput-charset=" + encoding, "-o",
                 out + "/" + r.program, box.enabled() ? t.source : t.work + "/src/" + t.source});
    if (!cpp) {
        argv.push_back("-lm");
    }
    testing_support::launch how{argv, ""};
    how.limit = box.limit().compile_time;
    const testing_support::outcome got = testing_support::run(how);
    // The compiler's first lines, then how it ended.
    const cut_message cut = shortened(as_utf8(got.err + got.out));
    std::string text = cut.kept;
    if (cut.more_lines > 0) {
        text += say(note::more_lines, std::to_string(cut.more_lines)) + "\n";
    } else if (cut.more_bytes > 0) {
        text += say(note::more_bytes, std::to_string(cut.more_bytes)) + "\n";
    }
    if (got.timed_out) {
        text += say(note::compiler_stopped, duration_text(how.limit)) + "\n";
    } else if (got.signal != 0) {
        text += say(note::compiler_ended_by, testing_support::signal_name(got.signal)) + "\n";
    } else if (!got.start_error.empty()) {
        text += say(note::compiler_not_started, got.start_error) + "\n";
    }
    bool built = got.status == 0 && fs::is_regular_file(t.work + "/bin/" + r.program);
    if (const std::string why = past_room(t.work + "/bin", box.limit()); built && !why.empty()) {
        fs::remove(t.work + "/bin/" + r.program);
        text += why;
        built = false;
    }
    if (!built) {
        r.message = text;
    }
    return built;
}

} // namespace grader
