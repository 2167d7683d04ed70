// A program started by a double-click in Explorer gets a console window of
// its own, which closes the moment the program ends, before anyone could
// read the answer. Such a run ends with a note on its console and waits for
// Enter. Run from a shell (cmd, PowerShell, Windows Terminal) the program
// shares the shell's console, and its end is as it always was; so is any
// run whose standard input or output is a pipe or a file.
#pragma once

namespace console {

// What the end of a run sees of its console.
struct console_setting {
    bool input_is_console;
    bool output_is_console;
    unsigned long processes; // attached to the console, this one included; 0 if not known
};

// True if the run ends with the note and waits for Enter: standard input
// and standard output are both the console, and no other process shares it.
constexpr bool keeps_console_open(const console_setting& setting)
{
    return setting.input_is_console && setting.output_is_console && setting.processes == 1;
}

#ifdef _WIN32
// This run's console, as GetConsoleMode and GetConsoleProcessList see it now.
console_setting this_console();

// If keeps_console_open(this_console()): writes the note on the console and
// waits until Enter is pressed after it. Returns status; Ctrl-C, Ctrl-Break
// or the closing of the window while it waits ends the process with status
// too.
int keep_open(int status);
#else
constexpr int keep_open(int status)
{
    return status;
}
#endif

} // namespace console
