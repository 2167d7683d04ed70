/*
 * Holds the process-wide setup that says where the programs are and how to start them, and turns
 * program names into paths and command lines. configure_programs() fills the setup from the
 * command line, so it has to run before the functions that build paths or convert line ends, which
 * read the setup anew on each call. The same setup decides whether expected output and fed input
 * go through the text-mode conversions.
 */
#include "support/programs.hpp"

#include "support/process.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>

namespace testing_support {

program_setup& programs()
{
    static program_setup setup;
    return setup;
}

const std::vector<std::string>& program_names()
{
    static const std::vector<std::string> names = {
        "reverse_digits", "digit_sum", "divmod_ten",     "divmod_pair", "hours_minutes",
        "swap_pair",      "z_value",   "cuboid_measure", "hex_and",     "circle_sphere",
        "int_frac",       "poly_y",    "lower_letter",   "char_codes",  "next_letters",
    };
    return names;
}

std::vector<std::string> named_programs(const std::string& list)
{
    const std::vector<std::string>& known = program_names();
    std::vector<std::string> names;
    std::istringstream in(list);
    // An empty piece between commas counts as an unknown name and throws, but a trailing comma
    // adds no piece: "digit_sum," gives one name. An empty list gives no piece at all and is
    // caught after the loop.
    for (std::string name; std::getline(in, name, ',');) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            std::string all;
            for (const std::string& k : known) {
                all += " " + k;
            }
            throw std::invalid_argument("no program is named \"" + name + "\"; the programs are" +
                                        all);
        }
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    if (names.empty()) {
        throw std::invalid_argument("--programs names no program");
    }
    return names;
}

void configure_programs(int argc, char** argv)
{
    program_setup& setup = programs();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view flag) { return std::string(arg.substr(flag.size())); };
        if (arg.starts_with("--bin-dir=")) {
            setup.bin_dir = value("--bin-dir=");
        } else if (arg.starts_with("--launcher=")) {
            setup.launcher.push_back(value("--launcher="));
        } else if (arg.starts_with("--runner=")) {
            // Unlike the other flags this one is not stored in setup; it switches how runs are
            // started at once.
            start_runs_with(value("--runner="));
        } else if (arg.starts_with("--suffix=")) {
            setup.suffix = value("--suffix=");
        } else if (arg == "--text-mode") {
            setup.text_mode = true;
        } else {
            throw std::invalid_argument("unknown argument: " + std::string(arg));
        }
    }
    if (setup.bin_dir.empty()) { // the programs beside the suite
        const std::string_view self = argv[0];
        const std::size_t slash = self.rfind('/');
        // "build/suite" gives "build", and a bare "suite" gives ".". For "/suite" the folder is
        // empty, which still works because program_path() adds the slash.
        setup.bin_dir = slash == std::string_view::npos ? "." : std::string(self.substr(0, slash));
    }
}

std::string program_path(const std::string& name)
{
    const program_setup& setup = programs();
    return setup.bin_dir + "/" + name + setup.suffix;
}

bool program_found(const std::string& name)
{
    struct stat file;
    return ::stat(program_path(name).c_str(), &file) == 0 && S_ISREG(file.st_mode);
}

std::vector<std::string> command_for(const std::string& name)
{
    // A copy, so adding the path leaves the shared launcher words alone. The path goes last, where
    // start_runs_with() expects the program.
    std::vector<std::string> argv = programs().launcher;
    argv.push_back(program_path(name));
    return argv;
}

std::string with_crlf(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        if (c == '\n') {
            text += '\r';
        }
        text += c;
    }
    return text;
}

std::string read_in_text_mode(const std::string& input)
{
    // Without a byte 26, find() returns npos and substr() keeps the whole input.
    std::string text = input.substr(0, input.find('\x1a'));
    for (std::size_t cr = text.find("\r\n"); cr != std::string::npos; cr = text.find("\r\n", cr)) {
        // After the erase, cr is the index of the "\n", so the search goes on from there and a
        // pair newly formed by the erase is not reduced again: "\r\r\n" becomes "\r\n", not "\n".
        // A "\r" with no "\n" after it stays.
        text.erase(cr, 1);
    }
    return text;
}

std::string as_written(const std::string& bytes)
{
    return programs().text_mode ? with_crlf(bytes) : bytes;
}

std::string as_read(const std::string& input)
{
    return programs().text_mode ? read_in_text_mode(input) : input;
}

} // namespace testing_support
