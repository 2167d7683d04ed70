# Cross-compiles for 32-bit x86 Linux with Debian's GNU cross compiler
# (apt-get install g++-i686-linux-gnu): no 128-bit integer type, and x87
# floating point.
#
# The programs, and the tests with them, run on a 64-bit x86 machine as they
# are, given the i386 C library (dpkg --add-architecture i386, then apt-get
# install libc6:i386). The C++ runtime is linked into every executable, the
# tests' too, so that nothing else of i386 is needed.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_TRIPLET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/common/linux-gnu.cmake)
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc) # GoogleTest and some tests are C

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
