/* A stand-in shell for hyperfine: "stdin_shell -c 'PROGRAM < FILE'" starts
   PROGRAM with FILE as its standard input, and "-c ''" does nothing. Without
   a shell's own start-up, what hyperfine subtracts as the cost of the shell
   is one exec of this small static program. */
#define _POSIX_C_SOURCE 200809L

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    char* command;
    char* redirect;
    char* arguments[2];

    if (argc != 3 || strcmp(argv[1], "-c") != 0) {
        fputs("usage: stdin_shell -c 'PROGRAM < FILE'\n", stderr);
        return 2;
    }
    command = argv[2];
    if (command[0] == '\0') {
        return 0;
    }
    redirect = strstr(command, " < ");
    if (redirect != NULL) {
        int fd;
        *redirect = '\0';
        fd = open(redirect + 3, O_RDONLY);
        if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) {
            perror(redirect + 3);
            return 127;
        }
        close(fd);
    }
    arguments[0] = command;
    arguments[1] = NULL;
    execv(command, arguments);
    perror(command);
    return 127;
}
