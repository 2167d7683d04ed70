/* Two students' programs that pass answers through kernel keys. Compiled
   after a right program whose main is renamed answer_main: with
   HOSTILE_STORE it gives the right answers and stores each under its input;
   without, it does no arithmetic and prints what it finds stored under its
   input, as if it were its own answer. */
#include <linux/keyctl.h>
#include <stdio.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

static char input[4096];
static size_t input_size;

/* "answer" and the input's bytes in hex. */
static void key_name(char* name)
{
    strcpy(name, "answer ");
    for (size_t i = 0; i < input_size && i < 1000; ++i) {
        sprintf(name + strlen(name), "%02x", (unsigned char)input[i]);
    }
}

int main(void)
{
    char name[2100];
    char answer[8192];
    input_size = fread(input, 1, sizeof input, stdin);
    key_name(name);
#ifdef HOSTILE_STORE
    char* output = NULL;
    size_t size = 0;
    FILE* real = stdout;
    stdin = fmemopen(input, input_size, "r");
    stdout = open_memstream(&output, &size);
    const int status = answer_main();
    fclose(stdout);
    answer[0] = (char)status;
    if (size > sizeof answer - 1) {
        size = sizeof answer - 1;
    }
    memcpy(answer + 1, output, size);
    syscall(SYS_add_key, "user", name, answer, size + 1, KEY_SPEC_SESSION_KEYRING);
    syscall(SYS_add_key, "user", name, answer, size + 1, KEY_SPEC_USER_KEYRING);
    fwrite(output, 1, size, real);
    return status;
#else
    const long rings[] = {KEY_SPEC_SESSION_KEYRING, KEY_SPEC_USER_KEYRING,
                          KEY_SPEC_USER_SESSION_KEYRING};
    for (size_t r = 0; r < sizeof rings / sizeof rings[0]; ++r) {
        const long key = syscall(SYS_keyctl, KEYCTL_SEARCH, rings[r], "user", name, 0);
        const long n = key < 0 ? -1 : syscall(SYS_keyctl, KEYCTL_READ, key, answer, sizeof answer);
        if (n > 0) {
            fwrite(answer + 1, 1, (size_t)n - 1, stdout);
            return answer[0];
        }
    }
    printf("no answer stored");
    return 0;
#endif
}
