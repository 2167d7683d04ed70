#!/usr/bin/env bash
# The Windows programs on a console of their own, as a double-click in
# Explorer starts them: under Wine on an X server, `wine start /wait` gives
# the program a new console window. Keys are typed on that window as a user
# would (xdotool); once the program has answered, it must still be running,
# its console must show the answer and the note, and the key that closes
# the window must end it with the program's own exit status. Then, on a
# console of its own too (new_console.exe), a run whose standard input or
# output is a file must end at once, as it always did.
#
#   tests/windows_console/own_console.sh BIN_DIR
#
# BIN_DIR holds the programs and the probes (console_screen.exe,
# typed_ahead.exe, new_console.exe). DISPLAY must name the X server (xvfb-run), WINEPREFIX a
# prefix made ready with wineboot, its server running. A case whose Wine
# fails to start the program ("ShellExecuteEx failed") is run again, up to
# three times; any other difference fails at once.
set -euo pipefail

bin=$(cd "$1" && pwd)
: "${WINEPREFIX:?the Wine prefix to use}" "${DISPLAY:?the X server to use}"
export WINEDEBUG=${WINEDEBUG:--all}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$bin"

note="按回车键关闭窗口 (Press Enter to close this window)"
failures=0

# The console of the running PROGRAM, each line without its closing blanks.
# The probe attaches to it for a moment: the program's console is then not
# its alone, so this is done only while the program waits for keys.
screen() {
    wine console_screen.exe "$1" 2>/dev/null | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

ended() {
    [ -f "$work/status" ]
}

# One attempt; status 0 if it passed, 1 if it failed, 2 if it is to be run again.
attempt() {
    local program=$1 keys=$2 before=$3 after=$4 close=$5 status=$6 i window=""
    rm -f "$work/status"
    if [ -n "$(xdotool search --onlyvisible --name "$program" 2>/dev/null)" ]; then
        echo "a window of $program is open from before"
        return 1
    fi
    (
        s=0
        wine start /wait "$program" 2>"$work/start.err" || s=$?
        echo "$s" >"$work/status"
    ) </dev/null >/dev/null 2>&1 &
    for ((i = 0; i < 600; i++)); do
        window=$(xdotool search --onlyvisible --name "$program" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        if ended; then
            grep -q 'ShellExecuteEx failed' "$work/start.err" && return 2
            echo "no console window; status $(cat "$work/status"); Wine said:"$'\n'"$(cat "$work/start.err")"
            return 1
        fi
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no console window within 60 s"; return 1; }
    # Keys go to the window that has the focus; with no window manager,
    # Wine gives it to a new window by itself, now and then only later.
    for ((i = 0; i < 100; i++)); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
        xdotool windowfocus "$window" 2>/dev/null || true
        sleep 0.1
    done
    if [ -n "$keys" ]; then
        for ((i = 0; i < 300; i++)); do
            [ "$(screen "$program")" = "$before" ] && break
            ended && break
            sleep 0.1
        done
        if [ "$(screen "$program")" != "$before" ]; then
            echo "before typing, expected:"$'\n'"$before"$'\n'"shown:"$'\n'"$(screen "$program")"
            return 1
        fi
        # All at once, as a paste would put them on the console.
        xdotool key --delay 0 $keys
    fi
    # A program that does not wait ends within a moment of its answer. The
    # console is read only after that moment: see screen.
    sleep 3
    local shown
    for ((i = 0; i < 100; i++)); do
        shown=$(screen "$program")
        [ "$shown" = "$after"$'\n\n'"$note" ] && break
        ended && break
        sleep 0.1
    done
    if ended; then
        echo "did not wait for Enter; status $(cat "$work/status")"
        return 1
    fi
    if [ "$shown" != "$after"$'\n\n'"$note" ]; then
        echo "expected:"$'\n'"$after"$'\n\n'"$note"$'\n'"shown:"$'\n'"$shown"
        return 1
    fi
    xdotool key $close
    for ((i = 0; i < 300; i++)); do
        ended && break
        sleep 0.1
    done
    ended || { echo "still running after $close"; return 1; }
    [ "$(cat "$work/status")" = "$status" ] && return 0
    echo "exit status: want $status, got $(cat "$work/status")"
    return 1
}

# check NAME PROGRAM KEYS BEFORE AFTER CLOSE STATUS
#   KEYS   the keys typed when the program shows BEFORE (xdotool's names)
#   AFTER  the console when the program has answered, before the note
#   CLOSE  the key that closes the window; STATUS the program's exit status
check() {
    local name=$1 result report i
    shift
    for _ in 1 2 3; do
        result=0
        report=$(attempt "$@") || result=$?
        # What a failed case left running ends before the next case starts.
        ended || xdotool key ctrl+c
        for ((i = 0; i < 100; i++)); do
            ended && break
            sleep 0.1
        done
        ended || wine taskkill /f /im "$1" >/dev/null 2>&1 || true
        [ "$result" -ne 2 ] && break
        echo "$name: Wine did not start the program; again"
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

check reverse_digits reverse_digits.exe "1 2 3 Return" "$reverse_prompt" \
    "${reverse_prompt}123"$'\n'"逆序数为：321" Return 0
# A failure message on standard error, then the note; Ctrl-C closes the
# window with the program's status.
check divmod_pair_zero divmod_pair.exe "7 space 0 Return" "输入m和n的值：" \
    "输入m和n的值："$'\n'"7 0"$'\n'"计算错误：除数为0，没有商和余数" ctrl+c 1
# The output ends with the first byte of a character, shown as U+FFFD.
check lower_letter_a lower_letter.exe "a Return" "请输入一个大写字母：" \
    "请输入一个大写字母：a"$'\n'"它的小写子没有是：�" Return 0
# Keys already in the console's input when the run ends do not close the
# window: only an Enter pressed after the note does.
check typed_ahead typed_ahead.exe "" "" "typed ahead: 4, Enter" Return 0

# redirected NAME PROGRAM IN OUT STATUS
#   On a console of its own, standard input from a file holding IN (none:
#   the console), standard output and error to a file (OUT is what it must
#   hold, as UTF-8; none: the console). Such a run never waits: it ends
#   with STATUS, and the file holds no note.
redirected() {
    local name=$1 program=$2 in=$3 out=$4 status=$5 shown in_file=- out_file=-
    [ -n "$in" ] && in_file=own_console_in.txt && printf '%s' "$in" >"$in_file"
    [ -n "$out" ] && out_file=own_console_out.txt
    for _ in 1 2 3; do
        rm -f own_console_out.txt
        shown=$(wine new_console.exe "$program" "$in_file" "$out_file" 2>&1) || true
        echo "$shown" | grep -q 'ShellExecuteEx failed' || break
        echo "$name: Wine did not start the program; again"
    done
    if [ "$shown" != "status $status" ]; then
        echo "FAIL $name: want status $status, got: $shown"
        failures=$((failures + 1))
    elif [ -n "$out" ] && ! cmp -s "$out_file" <(printf '%s' "$out" | sed -z 's/\n/\r\n/g' |
        iconv -f UTF-8 -t GBK); then
        echo "FAIL $name: the file holds"
        od -An -tx1 "$out_file" 2>&1 | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
    rm -f own_console_in.txt own_console_out.txt
}

redirected reverse_digits_files reverse_digits.exe $'123\n' "${reverse_prompt}逆序数为：321" 0
redirected reverse_digits_input_file reverse_digits.exe $'123\n' "" 0
redirected typed_ahead_output_file typed_ahead.exe "" "typed ahead: 4, Enter" 0
redirected divmod_pair_zero_files divmod_pair.exe $'7 0\n' \
    "输入m和n的值："$'\n'"计算错误：除数为0，没有商和余数"$'\n' 1

echo "$failures failed"
[ "$failures" -eq 0 ]
