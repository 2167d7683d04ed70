#!/usr/bin/env bash
# The programs of the g++, clang++ and portable-arithmetic builds that
# .ci/run has made give the same bytes on a few thousand generated inputs.
set -euo pipefail
cd "$(dirname "$0")/../.."

for build in ci-clang ci-portable; do
    echo "--- ci-gcc against $build"
    bash .ci/compare-builds.sh build/ci-gcc/bin "" "build/$build/bin" ""
done
