#!/usr/bin/env bash
# Builds the program and starts it. Without a display it runs the window on a virtual
# display instead and saves a screenshot of each view.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --run
# Its own tree (the preset "run": no tests, no benchmarks), apart from build/linux, where the
# tests are.
cmake --preset run
cmake --build --preset run --parallel
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/run/bin/tovaro-ultimate-tool
fi
out="$PWD/build/screenshots"
mkdir -p "$out"
echo "No display: running the window on a virtual display (Xvfb)."
xvfb-run -a -s "-screen 0 1400x1100x24" build/run/bin/screenshot_views "$out"
echo "Screenshots of the four views are in $out:"
ls -1 "$out"/*.png
