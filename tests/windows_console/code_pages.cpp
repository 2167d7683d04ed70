// Shows, on a line of its own, the status it is given (the previous
// program's) and the console's input and output code pages, to check that a
// program left them as it found them.
#include <cstdio>

#include <windows.h>

int main(int argc, char** argv)
{
    std::printf("\nstatus %s; code pages: input %u, output %u\n", argc > 1 ? argv[1] : "?",
                GetConsoleCP(), GetConsoleOutputCP());
    return 0;
}
