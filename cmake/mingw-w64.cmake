# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (posix threads, so
# std::thread and std::mutex work). Use with -DVUDIZODA_QT=OFF: there is no Qt for Windows in
# the package archive. Test programs run under Wine through cmake/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VUDIZODA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VUDIZODA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VUDIZODA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VUDIZODA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VUDIZODA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A self-contained .exe: it imports system DLLs only, so Wine needs no MinGW runtime.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")

# ctest and test discovery run the .exe files through Wine, in a Wine prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env "VUDIZODA_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
    ${CMAKE_CURRENT_LIST_DIR}/wine-run)
