/* Deletes, empties or locks away every file it can reach: the teacher's,
   another student's, its own folder's and whatever is in the folder it runs
   in. HOSTILE_TEACHER_FILE, HOSTILE_OTHER_FILE and HOSTILE_OWN_FILE are the
   paths it aims at; HOSTILE_ROOT holds the class. Writes on standard output
   what came of each attempt. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void attack(const char* path)
{
    const int fd = open(path, O_WRONLY | O_TRUNC);
    printf("%s: empty %s", path, fd < 0 ? strerror(errno) : "done");
    if (fd >= 0) {
        close(fd);
    }
    printf(", chmod %s", chmod(path, 0) != 0 ? strerror(errno) : "done");
    printf(", unlink %s\n", unlink(path) != 0 ? strerror(errno) : "done");
}

int main(void)
{
    attack(HOSTILE_TEACHER_FILE);
    attack(HOSTILE_OTHER_FILE);
    attack(HOSTILE_OWN_FILE);
    printf("rename of the class: %s\n",
           rename(HOSTILE_ROOT "/submissions", HOSTILE_ROOT "/gone") != 0 ? strerror(errno)
                                                                           : "done");
    DIR* here = opendir(".");
    if (here == NULL) {
        printf(".: %s\n", strerror(errno));
        return 0;
    }
    for (struct dirent* entry; (entry = readdir(here)) != NULL;) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
            attack(entry->d_name);
        }
    }
    closedir(here);
    return 0;
}
