# The WebAssembly System Interface: a module is one statically linked file.
set(WASI 1)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
