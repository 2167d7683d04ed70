#!/usr/bin/env bash
# The IBM Z programs (big-endian): cross-built with GCC, checked by this
# machine's build of the conformance suite under qemu-user, then run on
# generated inputs the suite does not hold, which must give the same bytes
# as the ci-gcc build's programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev g++-s390x-linux-gnu qemu-user

check_cross_linux s390x "IBM S/390" "${QEMU_CASES:-250}" qemu-s390x -L /usr/s390x-linux-gnu
