# Cross-compiles for 64-bit IBM Z Linux, big-endian, with Debian's GNU cross
# compiler (apt-get install g++-s390x-linux-gnu).
#
# The programs link as the native ones do, with libstdc++ and libgcc built
# in, and load the target's C library at run time. On an x86 machine they run
# under qemu-user (apt-get install qemu-user), which is told where that C
# library lives:
#     qemu-s390x -L /usr/s390x-linux-gnu build/s390x/bin/digit_sum
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CROSS_TRIPLET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu.cmake)
