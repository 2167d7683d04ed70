#!/usr/bin/env bash
# The Windows programs on a console: under Wine in a terminal (tmux), what
# the screen shows under the code pages 437, 65001 and 936
# (tests/windows_console/screens.sh); on a console window of their own
# under Xvfb, the note and the wait for Enter at the end
# (tests/windows_console/own_console.sh); then the .zip's quick starts
# against the .zip.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++-mingw-w64-x86-64 wine64 wine tmux unzip xvfb xauth xdotool

echo "--- Windows programs, the console probes and the .zip"
cmake --workflow --preset package-windows
cmake --build --preset windows --target windows_console_probes

echo "--- on a Wine console in tmux"
fresh_wine_prefix "$PWD/build/windows-console/wineprefix"
tests/windows_console/screens.sh build/windows/bin

echo "--- on a console of its own, as a double-click starts a program (Wine on Xvfb)"
# A prefix of its own, made with the X server there: a prefix's desktop
# process keeps the display it started with, and with none no program gets
# a console window of its own.
wineserver -k </dev/null >/dev/null 2>&1 || true
xvfb-run -a bash -c 'source .ci/lib.sh &&
    fresh_wine_prefix "$PWD/build/windows-console/wineprefix-x" &&
    tests/windows_console/own_console.sh build/windows/bin'

echo "--- the quick starts in the .zip"
zip=$(ls build/windows/*.zip)
name=$(basename "$zip" .zip)
# "Extract All" puts the .zip's folder into a folder named after the .zip.
top=$(cmake -E tar tf "$zip" | cut -d/ -f1 | sort -u)
[ "$top" = "$name" ] || { echo "the .zip holds $top, not one folder $name" >&2; exit 1; }
cmake -E tar tf "$zip" | grep -qx "$top/bin/reverse_digits.exe"
# Each quick start: UTF-8 with a byte order mark (Notepad then reads it as
# UTF-8 on any Windows), every line ending in CR LF, and the folder of the
# programs named as the .zip extracts.
expected_paths=$(printf '%s\\%s\\bin\n%%USERPROFILE%%\\Downloads\\%s\\%s\\bin\n' "$name" "$top" "$name" "$top" | sort -u)
for file in README.txt README.zh-CN.txt; do
    quick_start=build/windows-console/$file
    unzip -p "$zip" "$top/$file" >"$quick_start"
    [ "$(head -c 3 "$quick_start" | od -An -tx1)" = " ef bb bf" ] ||
        { echo "$file does not begin with the UTF-8 byte order mark" >&2; exit 1; }
    iconv -f UTF-8 -t UTF-8 "$quick_start" >/dev/null ||
        { echo "$file is not UTF-8" >&2; exit 1; }
    if grep -q $'[^\r]$' "$quick_start" || grep -qx '' "$quick_start" ||
        [ "$(tail -c 2 "$quick_start" | od -An -tx1)" != " 0d 0a" ]; then
        echo "$file has a line that does not end in CR LF" >&2
        exit 1
    fi
    paths=$(grep -o '[A-Za-z0-9_.%-]*\\[A-Za-z0-9_.\\-]*\\bin' "$quick_start" | sort -u)
    [ "$paths" = "$expected_paths" ] ||
        { echo "$file names the folders"$'\n'"$paths"$'\n'"where the .zip extracts to"$'\n'"$expected_paths" >&2; exit 1; }
    echo "$file: UTF-8 with a byte order mark, CR LF line ends, the folder $name\\$top\\bin"
done
