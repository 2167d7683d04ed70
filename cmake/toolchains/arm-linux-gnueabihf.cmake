# Cross-compiles for 32-bit ARM Linux, hard-float (ARMv7), with Debian's GNU
# cross compiler (apt-get install g++-arm-linux-gnueabihf). There char is
# unsigned and long double is double.
#
# The programs link as the native ones do, with libstdc++ and libgcc built
# in, and load the target's C library at run time. On an x86 machine they run
# under qemu-user (apt-get install qemu-user), which is told where that C
# library lives:
#     qemu-arm -L /usr/arm-linux-gnueabihf build/armhf/bin/digit_sum
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
