#!/usr/bin/env bash
# Runs the same inputs through the programs of two builds and fails at the
# first input whose standard output, standard error or exit status differ by
# a byte between them.
#
#   .ci/compare-builds.sh DIR_A LAUNCHER_A DIR_B LAUNCHER_B [COUNT]
#
# DIR is a build's bin/ folder. LAUNCHER is the command that starts its
# programs, split at spaces ("" runs them directly), for example
#
#   .ci/compare-builds.sh build/ci-gcc/bin "" \
#       build/aarch64/bin "qemu-aarch64 -L /usr/aarch64-linux-gnu"
#
# The three real-number programs each get the same COUNT inputs (2000 by
# default): short and long decimals, exponents near the limits of float,
# double and the extended format, hexadecimal reals, inf and nan, integers
# in and far out of the int range, and texts that stop inside a number.
# divmod_pair and hex_and get a quarter as many pairs of numbers, and
# next_letters every first byte. The inputs are pseudo-random, the same on
# every run.
set -euo pipefail

if (($# < 4 || $# > 5)); then
    echo "usage: $0 DIR_A LAUNCHER_A DIR_B LAUNCHER_B [COUNT]" >&2
    exit 2
fi
dir_a=$1
read -ra launch_a <<<"$2"
dir_b=$3
read -ra launch_b <<<"$4"
count=${5:-2000}

for program in circle_sphere int_frac poly_y divmod_pair hex_and next_letters; do
    for dir in "$dir_a" "$dir_b"; do
        [ -x "$dir/$program" ] || { echo "$0: no program $dir/$program" >&2; exit 2; }
    done
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs are written one a line as printf %b arguments, so that a line
# can hold any byte and need not end in a newline.

# A linear congruential generator: pick N sets REPLY to a number below N.
seed=1
pick() {
    seed=$(((seed * 1103515245 + 12345) & 0x7fffffff))
    REPLY=$(((seed >> 8) % $1))
}

# REPLY = N decimal digits.
digits() {
    local left=$1 text="" group
    while ((left > 0)); do
        pick 10000
        printf -v group '%04d' "$REPLY"
        text+=$group
        left=$((left - 4))
    done
    REPLY=${text:0:$1}
}

# REPLY = N hexadecimal digits, in both cases.
hex_digits() {
    local left=$1 text=""
    local -r alphabet=0123456789abcdefABCDEF
    while ((left > 0)); do
        pick 22
        text+=${alphabet:REPLY:1}
        left=$((left - 1))
    done
    REPLY=$text
}

# REPLY = "", "+" or "-".
sign() {
    pick 4
    case $REPLY in
    0) REPLY=- ;;
    1) REPLY=+ ;;
    *) REPLY= ;;
    esac
}

# REPLY = a random one from the arguments.
one_of() {
    pick $#
    shift "$REPLY"
    REPLY=$1
}

# REPLY = an integer text: in the int range, at its edges, or far outside.
int_token() {
    local s
    sign
    s=$REPLY
    pick 10
    case $REPLY in
    0 | 1 | 2 | 3) pick 10; digits $((REPLY + 1)) ;;
    4 | 5) pick 4; digits $((REPLY + 1)) ;;
    6 | 7) one_of 0 1 2147483647 2147483648 2147483649 4294967295 4294967296 \
        46340 46341 65535 65536 0002147483647 9223372036854775807 9223372036854775808 ;;
    *) pick 30; digits $((REPLY + 11)) ;;
    esac
    REPLY=$s$REPLY
}

# REPLY = an exponent that lands near a limit of float, double or the
# extended format, or anywhere in between.
exponent() {
    pick 8
    case $REPLY in
    0) pick 10 ;;
    1) pick 20; REPLY=$((REPLY + 30)) ;;
    2) pick 40; REPLY=$((REPLY + 295)) ;;
    3) pick 50; REPLY=$((REPLY + 4910)) ;;
    4) pick 6000 ;;
    5) one_of 0000000000000000000000300 99999999999 4294967296 2147483648 ;;
    *) pick 400 ;;
    esac
}

# REPLY = a hexadecimal exponent near the binary limits.
binary_exponent() {
    pick 6
    case $REPLY in
    0) pick 20 ;;
    1) pick 40; REPLY=$((REPLY + 110)) ;;
    2) pick 80; REPLY=$((REPLY + 1000)) ;;
    3) pick 200; REPLY=$((REPLY + 16300)) ;;
    *) pick 17000 ;;
    esac
}

# REPLY = a text for a real-number reader.
real_token() {
    local s mantissa point e
    sign
    s=$REPLY
    pick 20
    case $REPLY in
    0 | 1 | 2 | 3) # a short decimal: 12, 12., .5, 12.34
        pick 5
        digits "$REPLY"
        mantissa=$REPLY
        pick 5
        digits "$REPLY"
        point=$REPLY
        [ -n "$mantissa$point" ] || mantissa=0
        if [ -n "$point" ]; then
            REPLY=$mantissa.$point
        else
            one_of "" .
            REPLY=$mantissa$REPLY
        fi
        ;;
    4 | 5 | 6 | 7) # a long decimal, 20 to 40 digits
        pick 21
        digits $((REPLY + 20))
        mantissa=$REPLY
        pick $((${#mantissa} + 1))
        REPLY=${mantissa:0:REPLY}.${mantissa:REPLY}
        ;;
    8 | 9 | 10 | 11) # a decimal with an exponent
        pick 20
        digits $((REPLY + 1))
        mantissa=$REPLY
        pick $((${#mantissa} + 1))
        point=$REPLY
        pick 3
        if ((REPLY == 0)); then
            mantissa=${mantissa:0:point}.${mantissa:point}
        fi
        one_of e E e
        e=$REPLY
        one_of "" - + -
        e+=$REPLY
        exponent
        REPLY=$mantissa$e$REPLY
        ;;
    12 | 13 | 14) # hexadecimal
        pick 17
        hex_digits $((REPLY + 1))
        mantissa=$REPLY
        pick 3
        if ((REPLY == 0)); then
            pick 18
            hex_digits "$REPLY"
            mantissa+=.$REPLY
        fi
        pick 4
        if ((REPLY != 0)); then
            one_of p P p
            e=$REPLY
            one_of "" - + -
            e+=$REPLY
            binary_exponent
            mantissa+=$e$REPLY
        fi
        one_of 0x 0X 0x
        REPLY=$REPLY$mantissa
        ;;
    15 | 16 | 17)
        int_token
        s=
        ;;
    *) # at the values that round to a limit, and halfway cases
        one_of 1.5e300 7e-310 1e-4950 0x1.fffffep127 0x1.ffffffp127 3.4028235e38 3.40282357e38 \
            1.4e-45 7.006492e-46 1.17549435e-38 1.7976931348623157e308 1.797693134862315808e308 \
            4.9e-324 2.4703282292062328e-324 0x1.fffffffffffffp1023 0x1p-1074 0x1p-1075 \
            0x1.ffffffffffffffffp16383 0x1p-16445 0x1p-16446 1.18973149535723176502e4932 \
            1e4933 3.6e-4951 2147483647.99999999 2147483648.0 0.5 1.005 2.675 999999.9999995
        ;;
    esac
    REPLY=$s$REPLY
}

# What follows a number: mostly the end of the line, sometimes more.
trailer() {
    pick 16
    case $REPLY in
    0) REPLY= ;;
    1) REPLY='x\n' ;;
    2) REPLY=' 5\n' ;;
    3) REPLY='e5\n' ;;
    *) REPLY='\n' ;;
    esac
}

real_inputs() {
    local text i
    # Texts that stop inside a number, inf and nan, zeros, white space first.
    for text in inf -inf +inf INF Infinity -infinity nan -nan NaN 'nan(123)' 'nan()' 'nan(' \
        infin 1e 1e+ 0x 0x.p1 0xp1 . - + -0 +0 0 -0.0 0e0 -0x0p0 00000000000000000000001 \
        0.000000000000000000000000000000000000000000001 '1 2' ' \t 12' '\n\n7.5' '\x0b3'; do
        printf '%s\\n\n' "$text"
    done
    printf '%s\n' 12 3.25 -1.5e-3 '' # input that ends without a newline, or at once
    for ((i = 0; i < count; i++)); do
        real_token
        text=$REPLY
        trailer
        printf '%s%s\n' "$text" "$REPLY"
    done
}

int_pair_inputs() {
    local first i
    printf '%s\n' '-2147483648 -1\n' '-2147483648 1\n' '7 0\n' '0 0\n' '-7 2\n' '7 -2\n' \
        '-2147483649 -1\n' '2147483648 -1\n' '5\n' '5 x\n' ''
    for ((i = 0; i < count / 4; i++)); do
        int_token
        first=$REPLY
        one_of ' ' '\n' ' \t ' ' '
        first+=$REPLY
        pick 8
        if ((REPLY == 0)); then
            one_of 0 -1 1 x
        else
            int_token
        fi
        printf '%s%s\\n\n' "$first" "$REPLY"
    done
}

hex_token() {
    local s
    sign
    s=$REPLY
    pick 6
    case $REPLY in
    0) one_of ffffffff 100000000 7fffffff 80000000 ffff 10000 ffffffffffffffff 10000000000000000 \
        0 0x 0xg 00000000000000000000ffff ;;
    1 | 2)
        pick 24
        hex_digits $((REPLY + 1))
        ;;
    *)
        pick 8
        hex_digits $((REPLY + 1))
        ;;
    esac
    s+=$REPLY
    one_of "" "" 0x 0X
    REPLY=$REPLY$s
    case $REPLY in # a sign goes before 0x
    0[xX][-+]*) REPLY=${REPLY:2:1}${REPLY:0:2}${REPLY:3} ;;
    esac
}

hex_pair_inputs() {
    local first i
    for ((i = 0; i < count / 4; i++)); do
        hex_token
        first=$REPLY
        one_of ' ' '\n' '\t' ' '
        first+=$REPLY
        hex_token
        printf '%s%s\\n\n' "$first" "$REPLY"
    done
}

# Every first byte, then a random byte and a newline.
byte_inputs() {
    local byte
    for ((byte = 0; byte < 256; byte++)); do
        pick 256
        printf '\\x%02x\\x%02x\\n\n' "$byte" "$REPLY"
    done
}

# Runs one input, written out in file IN, through PROGRAM of build A and
# build B; their output goes to files beside IN.
run_both() {
    local program=$1 in=$2
    status_a=0
    timeout 30 "${launch_a[@]}" "$dir_a/$program" <"$in" >"$in.a.out" 2>"$in.a.err" || status_a=$?
    status_b=0
    timeout 30 "${launch_b[@]}" "$dir_b/$program" <"$in" >"$in.b.out" 2>"$in.b.err" || status_b=$?
}

same_results() {
    [ "$status_a" = "$status_b" ] && cmp -s "$1.a.out" "$1.b.out" && cmp -s "$1.a.err" "$1.b.err"
}

# Runs lines FIRST to LAST of the file INPUTS through PROGRAM, in folder
# DIR; the number of the first line whose results differ goes into
# DIR/differs.
compare_lines() {
    local program=$1 inputs=$2 first=$3 last=$4 dir=$5 line=$3 spec
    mkdir -p "$dir"
    while IFS= read -r spec; do
        printf '%b' "$spec" >"$dir/in"
        run_both "$program" "$dir/in"
        if ! same_results "$dir/in"; then
            echo "$line" >"$dir/differs"
            return
        fi
        line=$((line + 1))
    done < <(sed -n "${first},${last}p" "$inputs")
}

show() {
    printf '  %s\n' "$1"
    od -An -tx1 -v "$2" | sed 's/^/    /'
    printf '    as text: %s\n' "$(iconv -c -f GBK -t UTF-8 "$2" | tr '\000\n' '.|')"
}

# Runs every line of the file INPUTS through PROGRAM on as many processes at
# once as there are cores.
compare_program() {
    local program=$1 inputs=$2 total jobs chunk part pids=() first spec
    total=$(wc -l <"$inputs")
    jobs=$(nproc)
    chunk=$(((total + jobs - 1) / jobs))
    for ((part = 0; part * chunk < total; part++)); do
        compare_lines "$program" "$inputs" $((part * chunk + 1)) $(((part + 1) * chunk)) \
            "$work/$program/$part" &
        pids+=($!)
    done
    for part in "${pids[@]}"; do
        wait "$part"
    done
    first=$(cat "$work/$program"/*/differs 2>/dev/null | sort -n | head -n 1 || true)
    if [ -z "$first" ]; then
        echo "$program: $total inputs, the same bytes from both builds"
        return 0
    fi
    spec=$(sed -n "${first}p" "$inputs")
    printf '%b' "$spec" >"$work/first"
    run_both "$program" "$work/first"
    echo "$program: the builds differ on input $first of $total: '$spec'" >&2
    {
        show "input:" "$work/first"
        echo "  A ($dir_a): exit status $status_a"
        show "stdout:" "$work/first.a.out"
        show "stderr:" "$work/first.a.err"
        echo "  B ($dir_b): exit status $status_b"
        show "stdout:" "$work/first.b.out"
        show "stderr:" "$work/first.b.err"
    } >&2
    return 1
}

start=$SECONDS
real_inputs >"$work/real"
int_pair_inputs >"$work/int_pairs"
hex_pair_inputs >"$work/hex_pairs"
byte_inputs >"$work/bytes"

status=0
for program in circle_sphere int_frac poly_y; do
    compare_program $program "$work/real" || status=1
done
compare_program divmod_pair "$work/int_pairs" || status=1
compare_program hex_and "$work/hex_pairs" || status=1
compare_program next_letters "$work/bytes" || status=1
echo "compared in $((SECONDS - start)) s"
exit $status
