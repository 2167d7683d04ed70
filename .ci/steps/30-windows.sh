#!/usr/bin/env bash
# The Windows programs: cross-built with MinGW-w64, checked by the Linux
# build of the conformance suite under Wine (text-mode line ends expected),
# and packed; then the Linux package.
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

export WINEPREFIX="$PWD/build/windows-conformance/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no offer to install Mono or Gecko
wineserver -k </dev/null >/dev/null 2>&1 || true # a server left on this prefix
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# One server for the whole suite: without it each program start would bring
# a server and the prefix's services up and down again.
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
timeout 300 wineboot -i </dev/null >"$WINEPREFIX/../wineboot.log" 2>&1 ||
    { cat "$WINEPREFIX/../wineboot.log" >&2; exit 1; }
# Now and then a process under Wine does not end, or ends before it starts
# the program (about one run in several thousand here, never on Linux): a
# failed test is run again, and fails the step only if it fails three times.
ctest --preset windows-conformance --repeat until-pass:3

echo "--- Linux .tar.gz"
cmake --workflow --preset package-linux --fresh

# Both packages hold the fifteen programs.
zip_programs=$(cmake -E tar tf build/windows/*.zip | grep -c '/bin/[a-z_][a-z_]*\.exe$')
tgz_programs=$(cmake -E tar tf build/package-linux/*.tar.gz | grep -c '/bin/[a-z_][a-z_]*$')
echo "packages: $zip_programs programs in the .zip, $tgz_programs in the .tar.gz"
[ "$zip_programs" -eq 15 ] && [ "$tgz_programs" -eq 15 ]
