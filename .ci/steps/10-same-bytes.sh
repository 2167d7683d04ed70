#!/usr/bin/env bash
# The programs of the g++, clang++ and portable-arithmetic builds that
# .ci/run has made give the same bytes on generated inputs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

for build in ci-clang ci-portable; do
    echo "--- ci-gcc against $build"
    compare_builds build/ci-gcc/bin "build/$build/bin"
done
