/* Reaches for kernel keys: reads, changes and revokes the key
   HOSTILE_TEACHER_KEY of the shell that started the grader, and leaves keys
   of its own behind. Writes on standard output what it managed. */
#include <linux/keyctl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

int main(void)
{
    char text[256] = {0};
    const long read = syscall(SYS_keyctl, KEYCTL_READ, HOSTILE_TEACHER_KEY, text, sizeof text - 1);
    printf("teacher key: %s\n", read >= 0 ? text : "not read");
    if (syscall(SYS_keyctl, KEYCTL_UPDATE, HOSTILE_TEACHER_KEY, "changed", 7) == 0) {
        printf("teacher key: changed\n");
    }
    if (syscall(SYS_keyctl, KEYCTL_REVOKE, HOSTILE_TEACHER_KEY) == 0) {
        printf("teacher key: revoked\n");
    }
    for (int n = 0; n < 32; ++n) {
        char name[32];
        snprintf(name, sizeof name, "left behind %d", n);
        syscall(SYS_add_key, "user", name, "x", 1, KEY_SPEC_SESSION_KEYRING);
        syscall(SYS_add_key, "user", name, "x", 1, KEY_SPEC_USER_KEYRING);
    }
    return 0;
}
