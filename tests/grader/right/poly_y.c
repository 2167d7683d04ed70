/* Reads x and prints y = 2x^2 + 3x + 6 with two decimals, evaluated in
   long double, extended precision on x86, and stored as a float. */
#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Where the number at the start of text ends, as scanf reads it: NULL where
   scanf fails on a number begun but not finished ("1e", "0x", "infin"),
   which the C library's strto* functions read as far as it is whole. */
static const char* number_end(const char* text, const char* end)
{
    const char* digits = text + (*text == '-' || *text == '+');
    const int hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (end == text || (hex && end == digits + 1)) {
        return NULL;
    }
    /* Had a whole exponent followed, it would have been read. */
    if ((isdigit((unsigned char)*digits) || *digits == '.') && *end != '\0' &&
        strchr(hex ? "pP" : "eE", *end) != NULL) {
        return NULL;
    }
    /* More than "inf" but not all of "infinity". */
    if (tolower((unsigned char)*digits) == 'i' && end == digits + 3 &&
        tolower((unsigned char)*end) == 'i') {
        return NULL;
    }
    return end;
}

int main(void)
{
    char text[256], *end;
    float y, x;
    printf("请输入x的值");
    if (scanf(" %255[^ \t\n\v\f\r]", text) != 1 ||
        (x = strtof(text, &end), number_end(text, end) == NULL)) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个实数\n", stderr);
        return 1;
    }
    y = (float)(((long double)x + x) * x + (long double)x * 3 + 6);
    if (isnan(y)) {
        printf("y=nan"); /* whatever its sign */
    } else {
        printf("y=%.2f", y);
    }
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
