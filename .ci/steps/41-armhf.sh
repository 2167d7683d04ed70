#!/usr/bin/env bash
# The 32-bit ARM programs (hard-float; plain char is unsigned and long
# double is double there): cross-built with GCC, checked by this machine's
# build of the conformance suite under qemu-user, then run on generated
# inputs the suite does not hold, which must give the same bytes as the
# ci-gcc build's programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev g++-arm-linux-gnueabihf qemu-user

check_cross_linux armhf "ARM" "${QEMU_CASES:-250}" qemu-arm -L /usr/arm-linux-gnueabihf
