#!/usr/bin/env bash
# The Windows programs on a console under Wine, in a terminal (tmux): what
# the screen shows, under the console code pages 437, 65001 and 936, when a
# user types a line; the code pages the console has after each run; and the
# bytes that go to a file meanwhile.
#
#   tests/windows_console/screens.sh BIN_DIR
#
# BIN_DIR holds the programs and the probes (code_pages.exe, split_writes.exe).
# WINEPREFIX must name a prefix made ready with wineboot, its server running.
# A case whose Wine fails to start a program ("ShellExecuteEx failed"), or
# that shows all its output and then does not end (Wine, now and then), is
# run again, up to three times; any other difference fails at once.
set -euo pipefail

bin=$(cd "$1" && pwd)
: "${WINEPREFIX:?the Wine prefix to use}"
export WINEDEBUG=${WINEDEBUG:--all}
work=$(mktemp -d)
export LANG=C.UTF-8 LC_ALL=C.UTF-8 # the terminal, and so Wine's console, speaks UTF-8
tmux=(tmux -L "windows-console-$$" -f /dev/null)
"${tmux[@]}" new-session -d -s screens -x 200 -y 50
"${tmux[@]}" set-option -g remain-on-exit on
trap '"${tmux[@]}" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

failures=0
pane=""

screen() {
    "${tmux[@]}" capture-pane -p -J -S - -t "$pane" | grep -v '^Pane is dead' |
        sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

dead() {
    [ "$("${tmux[@]}" display-message -p -t "$pane" '#{pane_dead}')" = 1 ]
}

# Waits up to $2 tenths of a second until the screen is $1; false if it never is.
wait_for_screen() {
    local i
    for ((i = 0; i < $2; i++)); do
        [ "$(screen)" = "$1" ] && return 0
        dead && break
        sleep 0.1
    done
    [ "$(screen)" = "$1" ]
}

# Waits until the program reads the terminal: Wine's console puts the
# terminal in raw mode only then, and a key typed before would come through
# the terminal's own line rules (Enter as a newline, not as Enter).
wait_for_read() {
    local i tty
    tty=$("${tmux[@]}" display-message -p -t "$pane" '#{pane_tty}')
    for ((i = 0; i < $1; i++)); do
        stty -F "$tty" -a 2>/dev/null | grep -qw -- -icanon && return 0
        dead && break
        sleep 0.05
    done
    return 1
}

wait_for_end() {
    local i
    for ((i = 0; i < $1; i++)); do
        dead && return 0
        sleep 0.1
    done
    return 1
}

# One attempt; status 0 if it passed, 1 if it failed, 2 if it is to be run again.
attempt() {
    local code_page=$1 command=$2 keys=$3 before=$4 after=$5
    local started="Active code page: $code_page"
    local status_line="status $6; code pages: input $code_page, output $code_page"
    local expected="$started"$'\n'"$after"$'\n'"$status_line"
    pane=$("${tmux[@]}" new-window -d -P -F '#{pane_id}' -c "$bin" \
        "wine cmd /v:on /c \"chcp $code_page & $command & code_pages.exe !errorlevel!\"")
    if [ -n "$keys" ]; then
        if ! wait_for_screen "$started${before:+$'\n'}$before" 300; then
            screen | grep -q 'ShellExecuteEx failed' && return 2
            echo "before typing, expected:"$'\n'"$started"$'\n'"$before"$'\n'"shown:"$'\n'"$(screen)"
            return 1
        fi
        if ! wait_for_read 600; then
            echo "does not read; shown:"$'\n'"$(screen)"
            return 1
        fi
        "${tmux[@]}" send-keys -t "$pane" -l -- "$keys"
        "${tmux[@]}" send-keys -t "$pane" Enter
    fi
    if ! wait_for_end 300; then
        # All the output shown and no end: Wine's, now and then.
        [ "$(screen)" = "$(printf '%s\n%s' "$started" "$after" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')" ] &&
            return 2
        echo "does not end; expected:"$'\n'"$expected"$'\n'"shown:"$'\n'"$(screen)"
        return 1
    fi
    screen | grep -q 'ShellExecuteEx failed' && return 2
    [ "$(screen)" = "$expected" ] && return 0
    echo "expected:"$'\n'"$expected"$'\n'"shown:"$'\n'"$(screen)"
    return 1
}

# check NAME CODE_PAGE COMMAND KEYS BEFORE AFTER [STATUS]
#   KEYS   what the user types, then Enter (none: types nothing)
#   BEFORE the screen when the program waits for the keys, after chcp's line
#   AFTER  the screen when the program has ended, after chcp's line
check() {
    local name=$1 try result report
    for try in 1 2 3; do
        result=0
        report=$(attempt "$2" "$3" "$4" "$5" "$6" "${7:-0}") || result=$?
        # The pane's processes, Wine's included, are one process group.
        kill -KILL -- "-$("${tmux[@]}" display-message -p -t "$pane" '#{pane_pid}')" 2>/dev/null || true
        "${tmux[@]}" kill-pane -t "$pane" 2>/dev/null || true
        [ "$result" -ne 2 ] && break
        echo "$name: Wine did not start or end the program; again"
    done
    if [ "$result" -eq 0 ]; then
        echo "ok   $name"
    else
        echo "FAIL $name"
        echo "$report" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

reverse_prompt="请输入一个数："
real_prompt="请输入一个数字："
codes_of_zhong="十进制-42八进制37777777726十六进制ffffffd6"

for cp in 437 65001 936; do
    check "reverse_digits_$cp" $cp reverse_digits.exe 123 \
        "$reverse_prompt" "${reverse_prompt}123"$'\n'"逆序数为：321"
    check "int_frac_$cp" $cp int_frac.exe -3.25 \
        "$real_prompt" "${real_prompt}-3.25"$'\n'"整数部分-3,小数部分-0.250000"
    # 中 is D6 D0 in GBK: the program reads D6, the char -42.
    check "char_codes_$cp" $cp char_codes.exe 中 "" "中"$'\n'"$codes_of_zhong"
done

# Standard error too; the status is the program's.
check divmod_pair_zero_437 437 divmod_pair.exe "7 0" "输入m和n的值：" \
    "输入m和n的值："$'\n'"7 0"$'\n'"计算错误：除数为0，没有商和余数"$'\n' 1
# The bytes after the one read, each shown as a GBK character would be: D7,
# D8 and D9 followed by a newline begin no character.
check next_letters_437 437 next_letters.exe 中 "" \
    "中"$'\n'"�"$'\n'"相邻的第1个字母为：�"$'\n'"相邻的第2个字母为：�"$'\n'"相邻的第3个字母为：�"$'\n'
check next_letters_letter_437 437 next_letters.exe a "" \
    "a"$'\n'"A"$'\n'"相邻的第1个字母为：b"$'\n'"相邻的第2个字母为：c"$'\n'"相邻的第3个字母为：d"$'\n'
# lower_letter: a (61) + 32 is 81, and D6 + 32 is F6: each the first byte
# of a character, at the very end of the output.
check lower_letter_a_437 437 lower_letter.exe a "请输入一个大写字母：" \
    "请输入一个大写字母：a"$'\n'"它的小写子没有是：�"
check lower_letter_437 437 lower_letter.exe 中 "请输入一个大写字母：" \
    "请输入一个大写字母：中"$'\n'"它的小写子没有是：�"
# Characters cut in two between writes, bytes that begin no character, the
# euro sign of code page 936, a first byte at the end, on both streams.
check split_writes_437 437 split_writes.exe "" "" \
    "请输入"$'\n'"A�"$'\n'"�"$'\n'"€"$'\n'"错"$'\n'"B�"

# Standard output to a file, standard input the console: the file gets the
# GBK bytes, as on a pipe, and the typed 中 still arrives as D6 D0.
rm -f "$bin/screens_out.txt"
check char_codes_to_file_437 437 "char_codes.exe >screens_out.txt" 中 "" "中"$'\n'
if [ -f "$bin/screens_out.txt" ] &&
    cmp -s "$bin/screens_out.txt" <(printf '%s' "$codes_of_zhong" | iconv -f UTF-8 -t GBK); then
    echo "ok   char_codes_to_file_437 (file bytes)"
else
    echo "FAIL char_codes_to_file_437: the file holds"
    od -An -tx1 "$bin/screens_out.txt" 2>&1 | sed 's/^/    /'
    failures=$((failures + 1))
fi
rm -f "$bin/screens_out.txt"

echo "$failures failed"
[ "$failures" -eq 0 ]
