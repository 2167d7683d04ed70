#!/usr/bin/env bash
# The WebAssembly build: the programs as WASI modules, checked by the
# conformance suite under Node and, on generated inputs,
# against the ci-gcc build's programs byte for byte; then the static site,
# built by Ninja and by Make alike, and tested in headless Chromium and
# headless Firefox against the ci-gcc programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build make g++ libgtest-dev python3 chromium firefox-esr \
    clang-14 lld-14 wasi-libc libclang-rt-14-dev-wasm32 libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 binaryen
# Node 20 or later with npm, as on the machines CI runs on: Debian 12's own
# nodejs is 18, too old for the launcher.
if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 20 ? 0 : 1)' 2>/dev/null; then
    echo "this step needs Node 20 or later with npm; found: $(node --version 2>&1)" >&2
    exit 1
fi
node --version

start=$SECONDS
echo "--- WASI modules, and the conformance suite on them under Node"
cmake --workflow --preset wasm --fresh
wc -c build/wasm/bin/*.wasm

echo "--- the same bytes as the programs of this machine"
compare_builds --cases=100 build/ci-gcc/bin build/wasm/bin --suffix-b=.wasm \
    --launcher-b=node --launcher-b=--no-warnings --launcher-b=wasm/run.mjs

echo "--- the site, in headless Chromium and headless Firefox"
cmake --workflow --preset web --fresh
echo "site: $(du -sb build/web/site | cut -f1) bytes in $(find build/web/site -type f | wc -l) files," \
    "$(find build/web/site -type f -exec gzip -c {} \; | wc -c) bytes gzipped"

# The presets use Ninja, which makes each output's folder and follows a file
# from one folder's command to another's; Make does neither by itself.
echo "--- the same site from the toolchain file alone, with Unix Makefiles"
rm -rf build/web-make
cmake -S . -B build/web-make -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-wasi.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCONSOLE_WASM_CONFORMANCE=OFF -DCONSOLE_WEB=ON \
    >build/web-make.log
cmake --build build/web-make -j4 >>build/web-make.log 2>&1 || { cat build/web-make.log; exit 1; }
diff -r build/web/site build/web-make/site
echo "the same $(find build/web-make/site -type f | wc -l) files"
npm ci --prefix web --no-audit --no-fund
CONSOLE_LINUX_BIN_DIR=build/ci-gcc/bin npm --prefix web test
echo "wasm and web: $((SECONDS - start)) s"
