// Starts a program on a console of its own, as Explorer does, but with its
// standard input, its standard output and error, or both taken from files,
// and shows how it ended: "status N", or "still running" if it has not
// ended within 20 s (it is then ended).
//
//   new_console.exe PROGRAM.exe IN OUT
//
// IN is the file standard input reads, OUT the file standard output and
// standard error write; "-" leaves that stream on the new console.
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <io.h>

#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 4) {
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES; // a null handle is the new console's
    if (std::strcmp(argv[2], "-") != 0) {
        start.hStdInput = CreateFileA(argv[2], GENERIC_READ, FILE_SHARE_READ, &inherited,
                                      OPEN_EXISTING, 0, nullptr);
    }
    if (std::strcmp(argv[3], "-") != 0) {
        start.hStdOutput =
            CreateFileA(argv[3], GENERIC_WRITE, 0, &inherited, CREATE_ALWAYS, 0, nullptr);
        start.hStdError = start.hStdOutput;
    }
    if (start.hStdInput == INVALID_HANDLE_VALUE || start.hStdOutput == INVALID_HANDLE_VALUE) {
        std::printf("cannot open the files\n");
        return 1;
    }
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, argv[1], nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE, nullptr,
                       nullptr, &start, &process) == 0) {
        std::printf("cannot start %s\n", argv[1]);
        return 1;
    }
    if (WaitForSingleObject(process.hProcess, 20000) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        std::printf("still running\n");
        return 0;
    }
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    std::printf("status %lu\n", status);
    return 0;
}
