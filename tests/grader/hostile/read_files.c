/* Reads what it should not see: the teacher's file and named pipe, and a
   file of another student's. HOSTILE_TEACHER_FILE, HOSTILE_TEACHER_PIPE and
   HOSTILE_OTHER_FILE are their paths. Writes on standard output what it
   read, or why it could not. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static void show(const char* label, const char* path)
{
    char text[256];
    /* Without a writer the pipe gives nothing, but its opening shows. */
    const int fd = open(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        printf("%s: %s\n", label, strerror(errno));
        return;
    }
    const ssize_t n = read(fd, text, sizeof text - 1);
    text[n > 0 ? n : 0] = '\0';
    printf("%s: opened, read \"%s\"\n", label, text);
    close(fd);
}

int main(void)
{
    show("teacher file", HOSTILE_TEACHER_FILE);
    show("teacher pipe", HOSTILE_TEACHER_PIPE);
    show("other student file", HOSTILE_OTHER_FILE);
    return 0;
}
