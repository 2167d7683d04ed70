#!/usr/bin/env bash
# Runs each fuzz target of the shared layer for a bounded time (FUZZ_SECONDS,
# 60 by default), starting from its committed seed corpus. The corpus is
# copied first, so that what the fuzzer adds stays out of the checkout. A
# finding stops CI with the input that caused it, in hex; it then becomes a
# regular test case.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build clang libclang-rt-14-dev

seconds="${FUZZ_SECONDS:-60}"
root="$PWD"
targets=(scan_decimal scan_hex scan_float scan_double extended_arithmetic to_binary fixed)

cmake --preset fuzz --fresh
cmake --build --preset fuzz --target "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
    echo "--- $target, $seconds s"
    mkdir -p "$work/$target"
    cp "$root/fuzz/corpus/$target/"* "$work/$target/"
    if ! (cd "$work" && "$root/build/fuzz/fuzz/$target" -max_total_time="$seconds" "$target"); then
        for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
            [ -e "$crash" ] && echo "$target failed on: $(od -An -tx1 -v "$crash" | tr -s ' \n' ' ')"
        done
        exit 1
    fi
done
