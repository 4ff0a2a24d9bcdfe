#!/usr/bin/env bash
# Builds the Linux tree and the Windows (mingw-w64) tree, runs every test (the Windows ones
# under Wine, the window's on a virtual display) and makes the Windows ZIP and installer,
# then builds and runs the tests again with AddressSanitizer and UndefinedBehaviorSanitizer,
# and finally checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
# The three trees are CMakePresets.json's presets linux, windows and sanitize (their cache
# variables, ctest's time-out and output, the sanitizers' options).

echo "== Format of the C++ sources"
tools/check-format.sh

echo "== Linux build and tests"
cmake --preset linux
cmake --build --preset linux --parallel "$jobs"
ctest --preset linux --parallel "$jobs"

echo "== Windows build (mingw-w64): the window and its tests under Wine, the ZIP and the installer"
cmake --preset windows
cmake --build --preset windows --parallel "$jobs"
# Sequential (the preset's one job): the window checks share one virtual display and one Wine
# prefix. The package check (win32_packages) leaves the ZIP and the installer in
# build/windows/packages.
ctest --preset windows
for package in build/windows/packages/tovaro-ultimate-tool-*-win64.{zip,exe}; do
    [ -f "$package" ] || { echo "missing Windows package: $package" >&2; exit 1; }
    echo "Windows package: $package"
done

echo "== Linux build and tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build --preset sanitize --parallel "$jobs"
ctest --preset sanitize --parallel "$jobs"

echo "== Debian package: build, install, start the installed program"
tests/packaging/check_deb.sh build/linux

echo "All tests passed."
