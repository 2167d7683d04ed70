#!/usr/bin/env bash
# The Windows programs: cross-built with MinGW-w64, checked by the Linux
# build of the conformance suite under Wine (text-mode line ends expected)
# and against the ci-gcc programs byte for byte, and packed; then the Linux
# package.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev g++-mingw-w64-x86-64 wine64 wine binutils-mingw-w64-x86-64

rm -f build/windows/*.zip build/package-linux/*.tar.gz # packages of an older version

echo "--- Windows programs and their .zip"
cmake --workflow --preset package-windows --fresh

# Every program stands alone: it imports nothing but the system's DLLs.
for exe in build/windows/bin/*.exe; do
    x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print $3 }' | while read -r dll; do
        case "${dll,,}" in
        kernel32.dll | msvcrt.dll) ;;
        *) echo "$exe imports $dll" >&2; exit 1 ;;
        esac
    done
done

echo "--- the conformance suite under Wine"
cmake --preset windows-conformance --fresh
cmake --build --preset windows-conformance

fresh_wine_prefix "$PWD/build/windows-conformance/wineprefix"
# Now and then Wine fails to start a program ("ShellExecuteEx failed", about
# one run in 2,500 here, never on Linux), and a run that wrote all it should
# and then did not end has been seen too. Tests that failed only so are run
# again, twice at most; a wrong byte or status fails the step at once.
only_wine_failures() {
    awk '/^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); start = hang = wrong = 0 }
         /ShellExecuteEx failed/ { start = 1 }
         / did not end within / { hang = 1 }
         /: first difference at offset |exit status: want .*, got [0-9-]/ { wrong = 1 }
         /^Test Failed\./ && !start && !(hang && !wrong) { print "failed: " name > "/dev/stderr"; bad = 1 }
         END { exit bad }' build/windows-conformance/Testing/Temporary/LastTest.log
}
if ! ctest --preset windows-conformance; then
    only_wine_failures
    ctest --preset windows-conformance --rerun-failed ||
        { only_wine_failures && ctest --preset windows-conformance --rerun-failed; }
fi

echo "--- the same bytes as the programs of this machine, ${WINE_CASES:-250} inputs each"
compare_builds --cases="${WINE_CASES:-250}" build/ci-gcc/bin build/windows/bin --launcher-b=wine

echo "--- Linux .tar.gz"
cmake --workflow --preset package-linux --fresh

# Both packages hold the fifteen programs.
zip_programs=$(cmake -E tar tf build/windows/*.zip | grep -c '/bin/[a-z_][a-z_]*\.exe$')
tgz_programs=$(cmake -E tar tf build/package-linux/*.tar.gz | grep -c '/bin/[a-z_][a-z_]*$')
echo "packages: $zip_programs programs in the .zip, $tgz_programs in the .tar.gz"
[ "$zip_programs" -eq 15 ] && [ "$tgz_programs" -eq 15 ]
