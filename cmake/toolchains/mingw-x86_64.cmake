# 64-bit Windows: the same sources as the shipping build, built to run the tests under wine64.
set(TAVRINOR_MINGW_TRIPLET x86_64-w64-mingw32)
# GoogleTest is built here, and it needs std::mutex.
set(TAVRINOR_MINGW_THREADS posix)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# The wine prefix lives in the build folder, so parallel checkouts never share one.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine64-run ${CMAKE_BINARY_DIR}/wineprefix)
