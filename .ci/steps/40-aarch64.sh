#!/usr/bin/env bash
# The 64-bit ARM programs: cross-built with GCC, checked by this machine's
# build of the conformance suite under qemu-user, then run on generated
# inputs the suite does not hold, which must give the same bytes as the
# ci-gcc build's programs; and the usual C programs of students, built for
# ARM (where char is unsigned), pass every example and standard case.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev g++-aarch64-linux-gnu gcc-aarch64-linux-gnu qemu-user

check_cross_linux aarch64 AArch64 "${QEMU_CASES:-250}" qemu-aarch64 -L /usr/aarch64-linux-gnu

echo "--- the usual C programs, built for aarch64, pass every example and standard case"
bash tests/grader/levels.sh usual build/aarch64-conformance/bin/conformance build/aarch64/levels \
    "aarch64-linux-gnu-gcc -static" --launcher=qemu-aarch64
