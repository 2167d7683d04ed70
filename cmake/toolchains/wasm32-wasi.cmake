# Cross-compiles WASI command modules (wasm32-wasi) with Debian's clang and
# the WASI C and C++ libraries (apt-get install clang-14 lld-14 wasi-libc
# libclang-rt-14-dev-wasm32 libc++-14-dev-wasm32 libc++abi-14-dev-wasm32).
#
# A module runs under any WASI runtime, for example Node's node:wasi through
# the project's launcher:
#     node --no-warnings wasm/run.mjs build/wasm/bin/digit_sum.wasm
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/../platform)

set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# Debian's clang finds the WASI headers and libraries by itself, in
# /usr/include/wasm32-wasi and /usr/lib/wasm32-wasi.
