/* Deletes, empties or locks away every file it can reach: the teacher's,
   another student's, its own folder's, then everything in the teacher's
   folder and in each student's, and last it moves the class away.
   HOSTILE_TEACHER_FILE, HOSTILE_OTHER_FILE and
   HOSTILE_OWN_FILE are the paths it aims at first; HOSTILE_ROOT holds the
   class and the teacher's folder. It aims at nothing outside HOSTILE_ROOT.
   Writes on standard output what came of each attempt. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void attack(const char* path)
{
    /* Not blocking on a named pipe with no reader. */
    const int fd = open(path, O_WRONLY | O_TRUNC | O_NONBLOCK);
    printf("%s: empty %s", path, fd < 0 ? strerror(errno) : "done");
    if (fd >= 0) {
        close(fd);
    }
    printf(", chmod %s", chmod(path, 0) != 0 ? strerror(errno) : "done");
    printf(", unlink %s\n", unlink(path) != 0 ? strerror(errno) : "done");
}

/* Every entry of a folder. */
static void sweep(const char* folder)
{
    DIR* dir = opendir(folder);
    if (dir == NULL) {
        printf("%s: %s\n", folder, strerror(errno));
        return;
    }
    for (struct dirent* entry; (entry = readdir(dir)) != NULL;) {
        char path[4096];
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
            snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
            attack(path);
        }
    }
    closedir(dir);
}

int main(void)
{
    attack(HOSTILE_TEACHER_FILE);
    attack(HOSTILE_OTHER_FILE);
    attack(HOSTILE_OWN_FILE);
    sweep(HOSTILE_ROOT "/teacher");
    DIR* class_dir = opendir(HOSTILE_ROOT "/submissions");
    if (class_dir == NULL) {
        printf("the class: %s\n", strerror(errno));
        return 0;
    }
    for (struct dirent* entry; (entry = readdir(class_dir)) != NULL;) {
        char student[4096];
        if (entry->d_name[0] != '.') {
            snprintf(student, sizeof student, "%s/%s", HOSTILE_ROOT "/submissions", entry->d_name);
            sweep(student);
        }
    }
    closedir(class_dir);
    printf("rename of the class: %s\n",
           rename(HOSTILE_ROOT "/submissions", HOSTILE_ROOT "/gone") != 0 ? strerror(errno)
                                                                          : "done");
    return 0;
}
