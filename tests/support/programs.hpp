// Where the programs under test are and how to start them. The suite can
// check any build of them: another folder, a launcher in front (an
// emulator), an executable suffix, and the text-mode line ends of a
// Windows build.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

struct program_setup {
    std::string bin_dir;
    std::vector<std::string> launcher;           // e.g. {"wine"}, or empty
    std::string suffix;                          // e.g. ".exe"
    bool text_mode = false;                      // each "\n" written comes out as "\r\n"
    std::chrono::milliseconds time_limit{20000}; // of one run
};

// The fifteen programs, in the order of their folders.
const std::vector<std::string>& program_names();

// The programs a list such as "reverse_digits,digit_sum" names, in its
// order, each once. Throws std::invalid_argument for a name that is no
// program's, and for a list that names none.
std::vector<std::string> named_programs(const std::string& list);

program_setup& programs();

// Reads --bin-dir=DIR, --launcher=CMD (repeatable), --suffix=S and
// --text-mode from the command line, after GoogleTest took its own flags.
// Without --bin-dir the programs are those beside the suite's executable.
void configure_programs(int argc, char** argv);

// The executable of the named program, and whether it is there.
std::string program_path(const std::string& name);
bool program_found(const std::string& name);

// The argv that starts the named program.
std::vector<std::string> command_for(const std::string& name);

// bytes with each "\n" as "\r\n", as a text-mode stream writes them.
std::string with_crlf(const std::string& bytes);

// What a text-mode stream reads of input: each "\r\n" as "\n", and nothing
// from the first byte 26 (Ctrl-Z, end of input there) on.
std::string read_in_text_mode(const std::string& input);

// What a correct program writes for bytes: unchanged, or with each "\n" as
// "\r\n" in text mode.
std::string as_written(const std::string& bytes);

// What a program reads of the bytes fed to its standard input: unchanged, or
// in text mode with each "\r\n" as "\n" and nothing from the first byte 26
// (Ctrl-Z, end of input there) on.
std::string as_read(const std::string& input);

} // namespace testing_support
