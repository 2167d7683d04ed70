#!/usr/bin/env bash
# The 64-bit RISC-V programs: cross-built with GCC, checked by this
# machine's build of the conformance suite under qemu-user, then run on
# generated inputs the suite does not hold, which must give the same bytes
# as the ci-gcc build's programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev g++-riscv64-linux-gnu qemu-user

check_cross_linux riscv64 "RISC-V" "${QEMU_CASES:-250}" qemu-riscv64 -L /usr/riscv64-linux-gnu
