#!/usr/bin/env bash
# Builds the Linux tree and the Windows (mingw-w64) tree, runs every test (the Windows ones
# under Wine, the window's on a virtual display) and makes the Windows ZIP and installer,
# then builds and runs the tests again with AddressSanitizer and UndefinedBehaviorSanitizer,
# and finally checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
ctest_args=(--output-on-failure --timeout 300 --parallel "$jobs")

echo "== Format of the C++ sources"
tools/check-format.sh

echo "== Linux build and tests"
cmake -S . -B build/linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTOVARO_BENCHMARKS=ON
cmake --build build/linux --parallel "$jobs"
ctest --test-dir build/linux "${ctest_args[@]}"

echo "== Windows build (mingw-w64): the window and its tests under Wine, the ZIP and the installer"
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/windows --parallel "$jobs"
# Sequential: the window checks share one virtual display and one Wine prefix. The package
# check (win32_packages) leaves the ZIP and the installer in build/windows/packages.
ctest --test-dir build/windows --output-on-failure --timeout 300
for package in build/windows/packages/tovaro-ultimate-tool-*-win64.{zip,exe}; do
    [ -f "$package" ] || { echo "missing Windows package: $package" >&2; exit 1; }
    echo "Windows package: $package"
done

echo "== Linux build and tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVARO_SANITIZE=ON \
      -DTOVARO_BENCHMARKS=OFF
cmake --build build/sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize "${ctest_args[@]}"

echo "== Debian package: build, install, start the installed program"
tests/packaging/check_deb.sh build/linux

echo "All tests passed."
