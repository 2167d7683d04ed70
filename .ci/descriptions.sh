#!/usr/bin/env bash
# descriptions.sh GLOSSARY LANGS:FILE...: every FILE describes each of the
# fifteen programs, in each language of LANGS (zh, en or zh+en), in the very
# words of the glossary's table of descriptions. Prints each description
# that differs, is missing or is given twice; exit status 1 if there is one.
#
# A description is found on a line of one of these shapes, wherever the
# program's name stands:
#     | `reverse_digits` | DESCRIPTION |          a Markdown table row
#     reverse_digits: "DESCRIPTION",             a script's table
#     {"reverse_digits", "DESCRIPTION"},         a C or C++ table
#       reverse_digits   DESCRIPTION             a plain-text list, indented by two
# A description with a Chinese character in it is Chinese, any other English.
set -euo pipefail
export LC_ALL=C

if [ "$#" -lt 2 ]; then
    echo "usage: $0 GLOSSARY LANGS:FILE..." >&2
    exit 2
fi
glossary=$1
shift

# The program names with their Chinese and English descriptions, from the
# glossary's table whose first column is a program name.
expected=$(awk -F'|' '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    NF >= 5 && trim($2) ~ /^`[a-z_]+`$/ {
        name = trim($2); gsub(/`/, "", name)
        print name "\t" trim($3) "\t" trim($4)
    }' "$glossary")
[ "$(printf '%s\n' "$expected" | wc -l)" -eq 15 ] ||
    { echo "$glossary: no table of fifteen descriptions" >&2; exit 1; }

status=0
for argument in "$@"; do
    langs=${argument%%:*}
    file=${argument#*:}
    printf '%s\n' "$expected" | awk -F'\t' -v file="$file" -v langs="+$langs+" '
        function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
        function found(name, text, lang) {
            lang = text ~ /[\344-\351]/ ? "zh" : "en" # UTF-8 lead bytes of the CJK ideographs
            if (index(langs, "+" lang "+") == 0) {
                printf "%s:%d: %s is described in %s, which this file is not in:\n    %s\n", file, FNR, name, lang, text
                bad = 1
            } else if ((name, lang) in seen) {
                printf "%s:%d: %s is described twice in %s\n", file, FNR, name, lang
                bad = 1
            } else {
                seen[name, lang] = 1
                if (text != want[name, lang]) {
                    printf "%s:%d: %s says\n    %s\nwhere the glossary says\n    %s\n", file, FNR, name, text, want[name, lang]
                    bad = 1
                }
            }
        }
        FILENAME == "-" { want[$1, "zh"] = $2; want[$1, "en"] = $3; names[++count] = $1; next }
        {
            for (i = 1; i <= count; i++) {
                name = names[i]
                line = $0
                if (line ~ /^\|/) {
                    n = split(line, cells, "|")
                    for (c = 2; c < n - 1; c++) {
                        if (trim(cells[c]) == "`" name "`") {
                            found(name, trim(cells[c + 1]))
                        }
                    }
                } else if (match(line, "^[ \t{]*\"?" name "\"?[ \t]*[:,][ \t]*\"")) {
                    text = substr(line, RLENGTH + 1)
                    sub(/".*$/, "", text)
                    found(name, text)
                } else if (match(line, "^  " name "  +")) {
                    found(name, trim(substr(line, RLENGTH + 1)))
                }
            }
        }
        END {
            n = split(substr(langs, 2, length(langs) - 2), wanted, "+")
            for (l = 1; l <= n; l++) {
                for (i = 1; i <= count; i++) {
                    if (!((names[i], wanted[l]) in seen)) {
                        printf "%s: %s has no description in %s\n", file, names[i], wanted[l]
                        bad = 1
                    }
                }
            }
            exit bad
        }' - "$file" || status=1
done

if [ "$status" -eq 0 ]; then
    echo "the fifteen descriptions are those of $glossary in $*"
fi
exit "$status"
