#!/usr/bin/env bash
# Runs inside an X server (xvfb-run): starts PROGRAM from an empty folder, waits for its
# window, waits until the window's content area (right of the 240 px sidebar, which holds the
# green logo) shows at least MIN_GREEN pixels of the card titles' green and MIN_CARD pixels of
# the card background, saves a screenshot, then ends the program. Its standard output and
# error go to OUT_DIR.
#
#   capture_window.sh PROGRAM TITLE MIN_GREEN MIN_CARD OUT_DIR
#
# Writes OUT_DIR/{stdout.txt,stderr.txt,screenshot.png,content.txt,pid.txt,xserver-pid.txt}.
# Exits 0 when the window appeared and painted the report, 1 otherwise; the program never
# outlives this script.
set -euo pipefail

program=$1
title=$2
min_green=$3
min_card=$4
out=$5
sidebar_px=240
timeout_s=${CAPTURE_TIMEOUT:-60}

# Pixels of IMAGE within CROP that lie within a few percent of COLOUR.
count_colour() {
    convert "$1" -crop "$2" +repage -alpha off -fuzz 4% -transparent "$3" -alpha extract \
        -negate -format '%[fx:round(mean*w*h)]' info:
}

# The X server's pid, from its lock file, so the caller can see that it ended too.
display_number=${DISPLAY#:}
display_number=${display_number%%.*}
tr -d ' \n' <"/tmp/.X${display_number}-lock" >"$out/xserver-pid.txt" 2>/dev/null || true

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
geometry=$(xwininfo -name "$title")
value() { sed -n "s/^ *$1: *//p" <<<"$geometry" | head -n 1; }
x=$(value "Absolute upper-left X") y=$(value "Absolute upper-left Y")
width=$(value Width) height=$(value Height)
content="$((width - sidebar_px))x${height}+$((x + sidebar_px))+${y}"
while :; do
    import -window root "$out/screenshot.png"
    green=$(count_colour "$out/screenshot.png" "$content" '#83b81a')
    card=$(count_colour "$out/screenshot.png" "$content" '#1e1e1e')
    echo "window ${width}x${height}+${x}+${y}; content area: $green green, $card card pixels" \
        >"$out/content.txt"
    [ "$green" -ge "$min_green" ] && [ "$card" -ge "$min_card" ] && break
    if [ $SECONDS -ge $deadline ]; then
        echo "capture_window: no report in the window: $(cat "$out/content.txt")" >&2
        exit 1
    fi
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null || { echo "capture_window: $program ended early" >&2; exit 1; }
exit 0
