#!/usr/bin/env bash
# The levels of the conformance cases, shown on C programs as students write
# them:
#
#   levels.sh usual CONFORMANCE WORK CC [CONFORMANCE OPTION...]
#     the usual scanf/printf programs (李雷's and those in usual/), built by
#     the GCC named CC at -O0 and at -O2, pass every example and standard case;
#   levels.sh wrong CONFORMANCE WORK CC [CONFORMANCE OPTION...]
#     each of 李雷's programs with one slip in its formula (the table below)
#     fails at least one example case.
#
# The programs are built in WORK; the options (a --launcher, say) go to the
# suite.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
mode=$1 conformance=$2 work=$3 cc=$4
shift 4

# build DIR FLAGS SOURCE...: each source built into DIR as the program of its name.
build() {
    local dir=$1 flags=$2 source
    shift 2
    mkdir -p "$dir"
    for source in "$@"; do
        # shellcheck disable=SC2086 # the compiler and the flags are words
        $cc $flags -fexec-charset=GBK -finput-charset=UTF-8 -w -o "$dir/$(basename "$source" .c)" \
            "$source" -lm
    done
}

rm -rf "$work"
case $mode in
usual)
    failed=0
    for set in class/李雷 usual; do
        for level in -O0 -O2; do
            dir="$work/$(basename "$set")$level"
            build "$dir" "$level" "$here/$set"/*.c
            echo "--- $set, $cc $level"
            "$conformance" --bin-dir="$dir" --cases=standard "$@" >"$dir.log" 2>&1 ||
                { cat "$dir.log"; failed=1; }
            tail -n 1 "$dir.log"
        done
    done
    exit "$failed"
    ;;
wrong)
    mkdir -p "$work/src"
    failed=0
    while IFS='|' read -r program right wrong; do
        text=$(<"$here/class/李雷/$program.c")
        if [[ $text != *"$right"* ]]; then
            echo "$program.c has no \"$right\" to change" >&2
            exit 1
        fi
        printf '%s\n' "${text/"$right"/"$wrong"}" >"$work/src/$program.c"
        build "$work" -O0 "$work/src/$program.c"
        status=0
        "$conformance" --bin-dir="$work" --programs="$program" --cases=example "$@" \
            >"$work/$program.log" 2>&1 || status=$?
        # The summary's line: "  digit_sum  FAILED  2 passed, 2 failed (first: ...)".
        summary=$(grep -E "^  $program +FAILED " "$work/$program.log" || true)
        if [ "$status" -eq 1 ] && [ -n "$summary" ]; then
            echo "$summary, with $wrong"
        else
            cat "$work/$program.log"
            echo "$program with $wrong passes every example case (status $status)" >&2
            failed=1
        fi
    done <<'SLIPS'
reverse_digits|y = a % 100 / 10;|y = a / 10;
digit_sum|y = a % 100 / 10;|y = a % 10 / 10;
divmod_ten|x, y);|y, x);
divmod_pair|m % n);|n % m);
hours_minutes|a % 60);|a % 100);
swap_pair|n = t;|n = m;
z_value|x - 9u;|x - 8u;
cuboid_measure|2 * (x * y + y * z + z * x)|x * y + y * z + z * x
hex_and|c = a & b;|c = a && b;
circle_sphere|b = 3.14159 * a * a;|b = 2 * 3.14159 * a;
int_frac|b = c - a;|b = a - c;
poly_y|y = 2 * x * x|y = 2 * x * 2
lower_letter|b = a + 32;|b = a - 32;
char_codes|八进制%o十六进制%x|八进制%x十六进制%o
next_letters|c + i);|c - 32 + i);
SLIPS
    exit "$failed"
    ;;
*)
    echo "levels.sh: no mode $mode" >&2
    exit 2
    ;;
esac
