# Cross-compiles for 32-bit ARM Linux, hard-float (ARMv7), with Debian's GNU
# cross compiler (apt-get install g++-arm-linux-gnueabihf). There char is
# unsigned and long double is double.
#
# The programs link as the native ones do, with libstdc++ and libgcc built
# in, and load the target's C library at run time. On an x86 machine they run
# under qemu-user (apt-get install qemu-user), which is told where that C
# library lives:
#     qemu-arm -L /usr/arm-linux-gnueabihf build/armhf/bin/digit_sum
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CROSS_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu.cmake)
