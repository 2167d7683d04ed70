#!/usr/bin/env bash
# The 32-bit Windows programs: cross-built with MinGW-w64, checked by the
# Linux build of the conformance suite under 32-bit Wine (text-mode line
# ends expected), then run on generated inputs the suite does not hold,
# which must give the same bytes as the ci-gcc build's programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_i386
need_packages cmake ninja-build g++ libgtest-dev g++-mingw-w64-i686 binutils-mingw-w64-i686 \
    wine wine32:i386

echo "--- 32-bit Windows programs"
cmake --workflow --preset windows-x86 --fresh

# Fifteen i386 programs, each importing nothing but the system's DLLs.
programs=0
for exe in build/windows-x86/bin/*.exe; do
    i686-w64-mingw32-objdump -f "$exe" | grep -q 'architecture: i386,' ||
        { echo "$exe is no 32-bit x86 program" >&2; exit 1; }
    i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print $3 }' | while read -r dll; do
        case "${dll,,}" in
        kernel32.dll | msvcrt.dll) ;;
        *) echo "$exe imports $dll" >&2; exit 1 ;;
        esac
    done
    programs=$((programs + 1))
done
echo "$programs 32-bit Windows programs"
[ "$programs" -eq 15 ]

echo "--- the conformance suite under Wine"
cmake --preset windows-x86-conformance --fresh
cmake --build --preset windows-x86-conformance

fresh_wine_prefix "$PWD/build/windows-x86-conformance/wineprefix"
# The first program start in a new prefix can take longer than the suite's
# limit for a run: one start before the suite.
wine build/windows-x86/bin/digit_sum.exe </dev/null >/dev/null 2>&1 || true
# A program that Wine failed to start is started again by the suite itself;
# any other failure fails the step.
ctest --preset windows-x86-conformance

echo "--- the same bytes as the programs of this machine, ${WINE_CASES:-250} inputs each"
compare_builds --cases="${WINE_CASES:-250}" build/ci-gcc/bin build/windows-x86/bin --launcher-b=wine
