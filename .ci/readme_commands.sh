#!/usr/bin/env bash
# readme_commands.sh [--docs] A.md B.md: the two READMEs give the same
# commands, each links the other in its first five lines, and each names,
# in one `apt-get install` command, the very packages that CI (.ci/run)
# installs for the build and its tests. With --docs, A.md and B.md are a
# document and its translation (docs/grading.md and docs/grading.zh-CN.md):
# the same commands and options, and the links, but no packages. Prints
# each command that one has and the other lacks, and each package missing
# or extra; exit status 1 if there is one.
#
# A command is a line of a code block (indented by four spaces or more after
# a blank line, or inside ``` fences) or a `backticked` text, whose first word
# is one of the command words below, or a path to a program in build/, bench/
# or .ci/ (a path ending in "/" is a folder, not a command); a "$ " before
# it, a shell's prompt, is not part of it. An option is a `backticked` text
# that begins with "-". Runs of blanks count as one, a backticked text may
# run over a line break, and a comment after " #" is not part of the
# command, so each file can explain it in its own language.
set -euo pipefail
export LC_ALL=C

words=" apt-get bash c++ cc cmake cp ctest dpkg gcc grade iconv luit mkdir node npm python3 wine wineserver "

commands() {
    awk -v words="$words" '
        function check(text, option, first) {
            sub(/[ \t]+#.*$/, "", text)
            gsub(/[ \t]+/, " ", text)
            sub(/^ /, "", text)
            sub(/ $/, "", text)
            sub(/^\$ /, "", text)
            first = text
            sub(/ .*$/, "", first)
            if (index(words, " " first " ") || first ~ /^(build|bench|\.ci)\/.*[^\/]$/ ||
                (option && first ~ /^--?[A-Za-z]/)) {
                print text
            }
        }
        function spans(text, start) {
            while ((start = index(text, "`")) > 0) {
                text = substr(text, start + 1)
                start = index(text, "`")
                if (start == 0) {
                    break
                }
                check(substr(text, 1, start - 1), 1)
                text = substr(text, start + 1)
            }
        }
        function end_paragraph() {
            spans(paragraph)
            paragraph = ""
        }
        /^[ \t]*```/ { end_paragraph(); fenced = !fenced; previous_blank = 0; next }
        fenced { check($0); next }
        /^[ \t]*$/ { end_paragraph(); previous_blank = 1; next }
        /^    / && (previous_blank || in_code) { in_code = 1; check($0); next }
        { in_code = 0; previous_blank = 0; paragraph = paragraph " " $0 }
        END { end_paragraph() }
    ' "$1" | sort -u
}

docs=0
if [ "${1:-}" = "--docs" ]; then
    docs=1
    shift
fi
if [ "$#" -ne 2 ]; then
    echo "usage: $0 [--docs] README.md README.zh-CN.md" >&2
    exit 2
fi

status=0
a_commands=$(commands "$1")
b_commands=$(commands "$2")
[ -n "$a_commands" ] || { echo "$1: no command found" >&2; exit 1; }

missing() { # FILE THEIRS OURS: the commands in THEIRS that OURS lacks
    local lacking
    [ -n "$2" ] || return 0
    mapfile -t lacking < <(comm -23 <(printf '%s\n' "$2") <(printf '%s\n' "$3"))
    if ((${#lacking[@]})); then
        echo "$1 lacks these commands of the other file:"
        printf '    %s\n' "${lacking[@]}"
        status=1
    fi
}
missing "$2" "$a_commands" "$b_commands"
missing "$1" "$b_commands" "$a_commands"

links() { # FILE OTHER: FILE links OTHER in its first five lines
    if ! head -n 5 "$1" | grep -qF "]($(basename "$2"))"; then
        echo "$1 does not link $(basename "$2") in its first five lines"
        status=1
    fi
}
links "$1" "$2"
links "$2" "$1"

# The packages of .ci/run's first need_packages, those of the build and its
# tests; the README's command to install them may list them in any order.
ci_run="$(dirname "$0")/run"
ci_packages=$(awk '$1 == "need_packages" { $1 = ""; print; exit }' "$ci_run" | tr ' ' '\n' | sed '/^$/d' | sort -u)
[ -n "$ci_packages" ] || { echo "$ci_run: no need_packages found" >&2; exit 1; }
test_packages() { # FILE COMMANDS: one apt-get install of COMMANDS names the packages of CI
    local command closest="" packages shared most=0
    while read -r command; do
        packages=$(printf '%s\n' "${command#apt-get install }" | tr ' ' '\n' | sort -u)
        [ "$packages" = "$ci_packages" ] && return 0
        shared=$(comm -12 <(printf '%s\n' "$packages") <(printf '%s\n' "$ci_packages") | wc -l)
        if ((shared > most)); then
            most=$shared
            closest=$packages
        fi
    done < <(printf '%s\n' "$2" | grep '^apt-get install ' || true)
    echo "$1 has no apt-get install of the packages $ci_run installs for the tests:"
    printf '    %s\n' $ci_packages
    if [ -n "$closest" ]; then
        comm -23 <(printf '%s\n' "$ci_packages") <(printf '%s\n' "$closest") | sed 's/^/    missing: /'
        comm -13 <(printf '%s\n' "$ci_packages") <(printf '%s\n' "$closest") | sed 's/^/    extra: /'
    fi
    status=1
}
if [ "$docs" -eq 0 ]; then
    test_packages "$1" "$a_commands"
    test_packages "$2" "$b_commands"
fi

if [ "$status" -eq 0 ]; then
    echo -n "$(printf '%s\n' "$a_commands" | wc -l) commands and options, the same in $1 and $2"
    [ "$docs" -eq 1 ] && echo || echo ", the packages of the tests those of $ci_run"
fi
exit "$status"
