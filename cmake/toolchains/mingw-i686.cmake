# 32-bit Windows: the shipping program. Its binaries cannot run on this machine (no 32-bit
# emulation in the kernel), so no emulator is set; they are checked statically.
set(TAVRINOR_MINGW_TRIPLET i686-w64-mingw32)
# No GoogleTest here, so the win32 thread model: winpthreads and the unwinder's use of it (about
# 27 KB) stay out of the program.
set(TAVRINOR_MINGW_THREADS win32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
