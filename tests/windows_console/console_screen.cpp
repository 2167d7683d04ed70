// Shows what the console of a running program holds, from its first line
// to the cursor's, as UTF-8 on standard output, each line without the
// blanks that end it.
//
//   console_screen.exe PROGRAM.exe
//
// It attaches to that console only for as long as it takes: while it is
// attached, the program's console is no longer its alone.
#include <cstdio>

#include <fcntl.h>
#include <io.h>

#include <windows.h>

#include <tlhelp32.h> // after windows.h, which it needs

namespace {

DWORD find_process(const char* name)
{
    HANDLE const snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more != 0 && found == 0;
         more = Process32Next(snapshot, &entry)) {
        if (_stricmp(entry.szExeFile, name) == 0) {
            found = entry.th32ProcessID;
        }
    }
    CloseHandle(snapshot);
    return found;
}

HANDLE open(const wchar_t* name)
{
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

bool show_screen()
{
    HANDLE const out = open(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (GetConsoleScreenBufferInfo(out, &screen) == 0) {
        return false;
    }
    for (SHORT y = 0; y <= screen.dwCursorPosition.Y; y++) {
        wchar_t line[512];
        DWORD size = 0;
        const DWORD width = screen.dwSize.X < 512 ? static_cast<DWORD>(screen.dwSize.X) : 512;
        if (ReadConsoleOutputCharacterW(out, line, width, COORD{0, y}, &size) == 0) {
            return false;
        }
        while (size > 0 && line[size - 1] == L' ') {
            size--;
        }
        char text[2048];
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, line, static_cast<int>(size), text,
                                              sizeof text, nullptr, nullptr);
        std::printf("%.*s\n", bytes, text);
    }
    CloseHandle(out);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY); // "\n" alone ends a line
    const DWORD process = find_process(argv[1]);
    FreeConsole();
    if (process == 0 || AttachConsole(process) == 0) {
        std::fprintf(stderr, "no console of a running %s\n", argv[1]);
        return 1;
    }
    const bool ok = show_screen();
    FreeConsole();
    return ok ? 0 : 1;
}
