#!/usr/bin/env bash
# The levels of the conformance cases, shown on C programs as students write
# them:
#
#   levels.sh usual CONFORMANCE WORK CC [CONFORMANCE OPTION...]
#     the usual scanf/printf programs (李雷's and those in usual/), built by
#     the GCC named CC at -O0 and at -O2, pass every example and standard case;
#   levels.sh wrong CONFORMANCE WORK CC [CONFORMANCE OPTION...]
#     each program of wrong/, a right one but for one slip in its formula,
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
    build "$work" -O0 "$here"/wrong/*.c
    failed=0
    for source in "$here"/wrong/*.c; do
        program=$(basename "$source" .c)
        status=0
        "$conformance" --bin-dir="$work" --programs="$program" --cases=example "$@" \
            >"$work/$program.log" 2>&1 || status=$?
        # The summary's line: "  digit_sum  FAILED  2 passed, 2 failed (first: ...)".
        summary=$(grep -E "^  $program +FAILED " "$work/$program.log" || true)
        if [ "$status" -eq 1 ] && [ -n "$summary" ]; then
            echo "$summary"
        else
            cat "$work/$program.log"
            echo "$program with a wrong formula passes every example case (status $status)" >&2
            failed=1
        fi
    done
    exit "$failed"
    ;;
*)
    echo "levels.sh: no mode $mode" >&2
    exit 2
    ;;
esac
