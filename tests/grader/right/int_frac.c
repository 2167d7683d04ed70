/* Reads a number and prints its integer part, truncated, and the fraction
   left. The text is read to 64 bits first, then rounded to a double. */
#include <ctype.h>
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
    long double read;
    int a;
    double b, c;
    printf("请输入一个数字：");
    if (scanf(" %255[^ \t\n\v\f\r]", text) != 1 ||
        (read = strtold(text, &end), number_end(text, end) == NULL)) {
        fflush(stdout);
        fputs(ferror(stdin) ? "输入错误：无法读取标准输入\n" : "输入错误：需要一个实数\n", stderr);
        return 1;
    }
    c = (double)read;
    /* Also false for a NaN. */
    if (!(c > -2147483649.0 && c < 2147483648.0)) {
        fflush(stdout);
        fputs("计算错误：整数部分超出整数范围\n", stderr);
        return 1;
    }
    a = (int)c;
    b = c - a;
    printf("整数部分%d,小数部分%lf", a, b);
    if (fflush(stdout) != 0) {
        fputs("输出错误：无法写入标准输出\n", stderr);
        return 1;
    }
    return 0;
}
