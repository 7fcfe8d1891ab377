# Cross-compiles zenor.exe for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64)
# and runs the test programs under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model, which GoogleTest's std::mutex needs; the program itself starts
# no threads, and the static link below keeps libwinpthread inside the .exe files.
find_program(CMAKE_CXX_COMPILER NAMES x86_64-w64-mingw32-g++-posix REQUIRED)
find_program(CMAKE_C_COMPILER NAMES x86_64-w64-mingw32-gcc-posix REQUIRED)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++, GCC and thread run-time libraries are linked in: zenor.exe needs only Windows'
# own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Each build directory has its own wine prefix (see wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env "ZENOR_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
