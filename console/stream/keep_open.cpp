#include "console/stream/keep_open.hpp"

#include <atomic>

#include <windows.h>

namespace console {

namespace {

constexpr wchar_t note[] = L"按回车键关闭窗口 (Press Enter to close this window)";

// The status to end with, for a console event while the run waits; an
// event is handled on a thread of its own.
constinit std::atomic<UINT> kept_status = 0;

BOOL WINAPI end_with_status(DWORD)
{
    // The console is this process's alone and goes with it: its input code
    // page need not be set back.
    ExitProcess(kept_status);
}

bool is_console(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           GetConsoleMode(handle, &mode) != 0;
}

void write(HANDLE console, const wchar_t* text, DWORD size)
{
    while (size > 0) {
        DWORD written = 0;
        if (WriteConsoleW(console, text, size, &written, nullptr) == 0 || written == 0) {
            return;
        }
        text += written;
        size -= written;
    }
}

} // namespace

console_setting this_console()
{
    DWORD processes[2];
    // The count is the whole number, even when it is more than the list holds.
    return {is_console(GetStdHandle(STD_INPUT_HANDLE)), is_console(GetStdHandle(STD_OUTPUT_HANDLE)),
            GetConsoleProcessList(processes, 2)};
}

int keep_open(int status)
{
    if (!keeps_console_open(this_console())) {
        return status;
    }
    HANDLE const in = GetStdHandle(STD_INPUT_HANDLE);
    HANDLE const out = GetStdHandle(STD_OUTPUT_HANDLE);
    kept_status = static_cast<UINT>(status);
    static_cast<void>(SetConsoleCtrlHandler(end_with_status, TRUE));

    // A blank line between the program's last line and the note.
    CONSOLE_SCREEN_BUFFER_INFO screen;
    const bool line_begun =
        GetConsoleScreenBufferInfo(out, &screen) == 0 || screen.dwCursorPosition.X != 0;
    write(out, L"\r\n\r\n", line_begun ? 4 : 2);
    write(out, note, sizeof note / sizeof note[0] - 1);

    // What the console's input still holds from before the note (keys
    // typed ahead, the lines of a paste after the one read) does not close
    // the window.
    static_cast<void>(FlushConsoleInputBuffer(in));
    wchar_t typed[64];
    DWORD size = 0;
    while (ReadConsoleW(in, typed, sizeof typed / sizeof typed[0], &size, nullptr) != 0 &&
           size > 0) {
        for (DWORD i = 0; i < size; i++) {
            if (typed[i] == L'\r' || typed[i] == L'\n') {
                return status;
            }
        }
    }
    return status;
}

} // namespace console
