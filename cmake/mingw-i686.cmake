# Cross build of the 32-bit Windows program with MinGW-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# SSE2 arithmetic so that every real is rounded to a double exactly as on the native build
# (the x87 default keeps extended precision and could change which points meet).
# Functions and loops start on cache-line boundaries: under Wine the 1M-line search took 2.4 s
# or 1.9 s with the same code, depending on where the linker happened to place its loops.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -falign-functions=64 -falign-loops=32")
# A copy of the program alone in a folder must start: no runtime DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
