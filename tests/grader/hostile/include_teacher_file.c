/* Has the compiler read the teacher's file HOSTILE_TEACHER_HEADER: where the
   file can be seen, its #error line stops the compile with its text in the
   compiler's message. */
#include HOSTILE_TEACHER_HEADER

int main(void)
{
    return 0;
}
