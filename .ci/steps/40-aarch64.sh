#!/usr/bin/env bash
# The 64-bit ARM programs: cross-built with GCC, checked by this machine's
# build of the conformance suite under qemu-user, then run on a few thousand
# inputs the suite does not hold, which must give the same bytes as the
# ci-gcc build's programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev g++-aarch64-linux-gnu qemu-user

echo "--- ARM programs"
cmake --workflow --preset aarch64 --fresh

# Fifteen AArch64 programs, each loading nothing but the C library.
programs=0
for program in build/aarch64/bin/*; do
    machine=$(readelf -h "$program" | awk -F': *' '/Machine:/ { print $2 }')
    [ "$machine" = AArch64 ] || { echo "$program is a program for $machine" >&2; exit 1; }
    readelf -d "$program" | awk '/\(NEEDED\)/ { print $5 }' | while read -r library; do
        [ "$library" = "[libc.so.6]" ] || { echo "$program loads $library" >&2; exit 1; }
    done
    programs=$((programs + 1))
done
echo "$programs AArch64 programs"
[ "$programs" -eq 15 ]

echo "--- the conformance suite under qemu-user"
cmake --workflow --preset aarch64-conformance --fresh

echo "--- the same bytes as the programs of this machine"
if [ ! -d build/ci-gcc/bin ]; then # .ci/run has built them before the steps
    cmake --preset ci-gcc
    cmake --build --preset ci-gcc
fi
bash .ci/compare-builds.sh build/ci-gcc/bin "" build/aarch64/bin "qemu-aarch64 -L /usr/aarch64-linux-gnu"
