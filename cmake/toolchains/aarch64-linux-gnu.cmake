# Cross-compiles for 64-bit ARM Linux with Debian's GNU cross compiler
# (apt-get install g++-aarch64-linux-gnu).
#
# The programs link as the native ones do, with libstdc++ and libgcc built
# in, and load the target's C library at run time. On an x86 machine they run
# under qemu-user (apt-get install qemu-user), which is told where that C
# library lives:
#     qemu-aarch64 -L /usr/aarch64-linux-gnu build/aarch64/bin/digit_sum
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CROSS_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu.cmake)
