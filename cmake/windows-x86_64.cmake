# Cross-compiling the Windows console program on Debian with MinGW-w64
# (g++-mingw-w64-x86-64-posix: the POSIX thread model, for std::thread).
# The programs it builds run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HALVEX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HALVEX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HALVEX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HALVEX_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${HALVEX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Wine, in a prefix of the build's own, runs what the build and the tests
# run; it writes nothing of its own to the terminal. It gives Windows names
# to the file system in the locale's character set: UTF-8, so that every
# Unicode name has one.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all LC_ALL=C.UTF-8 wine)
set(CMAKE_STRIP ${HALVEX_MINGW}-strip)
