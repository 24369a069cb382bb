# Shared part of the MinGW-w64 toolchains; the arch files set TAVRINOR_MINGW_TRIPLET,
# TAVRINOR_MINGW_THREADS and CMAKE_SYSTEM_PROCESSOR first.
#
# TAVRINOR_MINGW_THREADS picks Debian's compilers of one thread model for the whole build, as
# the two models' runtimes cannot be mixed in one link: posix where GoogleTest is built (it needs
# std::mutex, which the win32 model lacks), win32 for the shipping program, which has one thread
# and so does without winpthreads (cmake/toolchains/posix-threads builds the odd program that
# needs threads there).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TAVRINOR_MINGW_TRIPLET}-gcc-${TAVRINOR_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${TAVRINOR_MINGW_TRIPLET}-g++-${TAVRINOR_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${TAVRINOR_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${TAVRINOR_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TAVRINOR_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${TAVRINOR_MINGW_TRIPLET}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${TAVRINOR_MINGW_TRIPLET}-objdump CACHE FILEPATH "")

# Everything static: the program must run from the medium with nothing but Windows' own DLLs.
# Every function and datum in its own section, so the link keeps only what is reached: every
# kilobyte of the program is read from the medium at start.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")

# Libraries built for Windows (libjpeg) live in the dependency cache, one prefix per
# architecture. TAVRINOR_DEPS_DIR moves the cache, e.g. to share it between checkouts.
if(DEFINED ENV{TAVRINOR_DEPS_DIR})
  set(TAVRINOR_DEPS_PREFIX "$ENV{TAVRINOR_DEPS_DIR}/${CMAKE_SYSTEM_PROCESSOR}")
else()
  get_filename_component(TAVRINOR_DEPS_PREFIX
                         "${CMAKE_CURRENT_LIST_DIR}/../../build-deps/${CMAKE_SYSTEM_PROCESSOR}" ABSOLUTE)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${TAVRINOR_MINGW_TRIPLET} ${TAVRINOR_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
