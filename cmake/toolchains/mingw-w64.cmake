# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compiler
# (apt-get install g++-mingw-w64-x86-64).
#
# Its long double is the x87 extended format, and its start-up code leaves
# the x87 unit at full 64-bit precision, as the real-number programs need.
# Its libstdc++ turns on __USE_MINGW_ANSI_STDIO, so printf and strtold are
# MinGW's own exact ones rather than those of msvcrt.dll.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each .exe runs alone: libgcc, libstdc++ and the MinGW runtime are linked
# in, and only the system's DLLs (KERNEL32, msvcrt) are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
