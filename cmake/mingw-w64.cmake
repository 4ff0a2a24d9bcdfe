# Cross-compiles the Windows build with mingw-w64 (posix threads) and runs its programs
# under Wine through wine-run.sh, so ctest can drive the .exe tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVARO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVARO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVARO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVARO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOVARO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compile definitions and the static runtime of every Windows build are in the top
# CMakeLists.txt, so a build on Windows itself gets them too.

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
