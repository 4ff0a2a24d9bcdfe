#!/usr/bin/env bash
# Builds the program and starts it. Without a display it runs the window on a virtual
# display instead and saves a screenshot of each view.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --run
cmake -S . -B build/linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTOVARO_BENCHMARKS=OFF
cmake --build build/linux --parallel
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/linux/bin/tovaro-ultimate-tool
fi
out="$PWD/build/screenshots"
mkdir -p "$out"
echo "No display: running the window on a virtual display (Xvfb)."
xvfb-run -a -s "-screen 0 1400x1100x24" build/linux/bin/screenshot_views "$out"
echo "Screenshots of the four views are in $out:"
ls -1 "$out"/*.png
