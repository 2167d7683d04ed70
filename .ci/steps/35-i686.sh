#!/usr/bin/env bash
# The 32-bit x86 programs: cross-built with GCC together with every test
# (GoogleTest built from Debian's sources), which run here as they are; then
# generated inputs give the same bytes as the ci-gcc build's programs, and
# the usual C programs of students, built for x87, pass every example and
# standard case.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_i386
need_packages cmake ninja-build g++ libgtest-dev googletest g++-i686-linux-gnu gcc-i686-linux-gnu libc6:i386

echo "--- i686 programs and tests, and every test"
cmake --workflow --preset i686 --fresh

# Fifteen i386 programs, each loading nothing but the C library.
rm -rf build/i686/installed
cmake --install build/i686 --prefix build/i686/installed >/dev/null
check_linux_programs build/i686/installed/bin "Intel 80386"

echo "--- the same bytes as the programs of this machine"
compare_builds build/ci-gcc/bin build/i686/bin

# The 32-bit build of the tool, with no 128-bit integer type, makes the
# same inputs.
cmp <(build/i686/bin/compare_builds --print-input) <(build/ci-gcc/bin/compare_builds --print-input)
echo "the i686 compare_builds makes the same inputs"

echo "--- the usual C programs, built for i686, pass every example and standard case"
bash tests/grader/levels.sh usual build/i686/bin/conformance build/i686/levels "i686-linux-gnu-gcc -static"
