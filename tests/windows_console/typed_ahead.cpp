// Puts a line into its console's input, as keys typed ahead while a program
// runs, then ends as the programs do. On a console of its own it must still
// wait for an Enter pressed after its note.
#include "console/console.hpp"
#include "console/stream/output.hpp"

#include <windows.h>

namespace {

INPUT_RECORD key(wchar_t c, bool down)
{
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
    record.Event.KeyEvent.uChar.UnicodeChar = c;
    return record;
}

} // namespace

int main()
{
    const INPUT_RECORD keys[] = {key(L'4', true), key(L'4', false), key(L'\r', true),
                                 key(L'\r', false)};
    DWORD written = 0;
    if (WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), keys, 4, &written) == 0 ||
        written != 4) {
        return 2;
    }
    console::write_bytes(console::stream::out, "typed ahead: 4, Enter");
    return console::finish();
}
