# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (posix threads, so
# std::thread and std::mutex work). Qt for Windows is not packaged: scripts/build-qt-windows
# builds it, and VUDIZODA_WINDOWS_QT names the folder it is in. Qt itself is built with this
# file too. Test programs run under Wine through cmake/wine-run.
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
# The cross-built Qt is searched like the MinGW sysroot.
if(VUDIZODA_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${VUDIZODA_WINDOWS_QT}")
endif()

# ctest and test discovery run the .exe files through Wine, in a Wine prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env "VUDIZODA_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
    ${CMAKE_CURRENT_LIST_DIR}/wine-run)
