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

# Without static runtimes Wine cannot find libgcc_s_seh-1.dll and libstdc++-6.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs are Unicode; Windows 7 is the oldest system the client calls into.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)

set(TOVARO_BENCHMARKS OFF CACHE BOOL "Build the benchmarks (needs Google Benchmark)" FORCE)
