#!/usr/bin/env bash
# Runs inside an X server (xvfb-run): starts PROGRAM from an empty folder, waits for its
# window, waits until the window shows at least MIN_GREEN pixels of the report's green, saves
# a screenshot, then ends the program. Its standard output and error go to OUT_DIR.
#
#   capture_window.sh PROGRAM TITLE MIN_GREEN OUT_DIR
#
# Writes OUT_DIR/{stdout.txt,stderr.txt,screenshot.png,green.txt,display.txt,pid.txt}. Exits 0 when
# the window appeared and painted, 1 otherwise; the program never outlives this script.
set -euo pipefail

program=$1
title=$2
min_green=$3
out=$4
timeout_s=${CAPTURE_TIMEOUT:-60}

# Pixels within a few percent of #83b81a (card titles, good statuses, the logo).
green_pixels() {
    convert "$1" -alpha off -fuzz 6% -transparent '#83b81a' -alpha extract -negate \
        -format '%[fx:round(mean*w*h)]' info:
}

echo "$DISPLAY" >"$out/display.txt"

# An empty working folder: the assets must come from the installed share folder, not from
# the current directory that resource_path falls back on.
workdir=$(mktemp -d)
pid=
finish() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    if [ -n "$pid" ]; then wait "$pid" 2>/dev/null || true; fi
    rm -rf "$workdir"
}
trap finish EXIT

# Line-buffered, so the start-up lines are in the file even though the program is ended by
# a signal.
(cd "$workdir" && exec stdbuf -oL -eL "$program" >"$out/stdout.txt" 2>"$out/stderr.txt") &
pid=$!
echo "$pid" >"$out/pid.txt"

deadline=$((SECONDS + timeout_s))
until xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "capture_window: $program ended before its window appeared" >&2
        exit 1
    fi
    if [ $SECONDS -ge $deadline ]; then
        echo "capture_window: no window titled \"$title\" after ${timeout_s} s" >&2
        exit 1
    fi
    sleep 0.2
done

# The window exists; the first view may still be being built and painted.
green=0
while :; do
    import -window root "$out/screenshot.png"
    green=$(green_pixels "$out/screenshot.png")
    [ "$green" -ge "$min_green" ] && break
    if [ $SECONDS -ge $deadline ]; then
        echo "capture_window: the window shows only $green green pixels (want $min_green)" >&2
        echo "$green" >"$out/green.txt"
        exit 1
    fi
    sleep 0.5
done
echo "$green" >"$out/green.txt"
kill -0 "$pid" 2>/dev/null || { echo "capture_window: $program ended early" >&2; exit 1; }
exit 0
