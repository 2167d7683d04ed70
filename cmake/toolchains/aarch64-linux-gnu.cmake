# Cross-compiles for 64-bit ARM Linux with Debian's GNU cross compiler
# (apt-get install g++-aarch64-linux-gnu).
#
# The programs link as the native ones do, with libstdc++ and libgcc built
# in, and load the target's C library at run time. On an x86 machine they run
# under qemu-user (apt-get install qemu-user), which is told where that C
# library lives:
#     qemu-aarch64 -L /usr/aarch64-linux-gnu build/aarch64/bin/digit_sum
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(AARCH64_TRIPLET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER ${AARCH64_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${AARCH64_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

