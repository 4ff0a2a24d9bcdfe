#!/usr/bin/env bash
# Without its font and logo (a copy of the exe in a folder with neither, started from an
# empty folder) the program says so on standard output, one line each, shows the green text
# logo, and its window opens as usual.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

mkdir -p "$work/bare/bin"
cp "$TOVARO_WIN32_EXE" "$work/bare/bin/"
start_window "$work/bare/bin/$(basename "$TOVARO_WIN32_EXE")" bare
wait_window
[ "$(client_size)" = "1150x1000" ] || fail "client area is $(client_size)"
wait_pixels "opened without assets" 250 500 121212 120 600 181818 700 31 1e1e1e

# The text logo: green glyphs at the top of the sidebar (counted: a glyph's inside is the
# exact colour even where Wine's grayscale edges are not).
snap "$work/bare.png"
green=$(convert "$work/bare.png" -crop 240x130+0+0 +repage -fill black +opaque '#83b81a' \
            -fill white -opaque '#83b81a' -format '%[fx:round(mean*w*h)]' info:)
[ "$green" -ge 100 ] || fail "no green text logo in the sidebar ($green green pixels)"
stop_window

tr -d '\r' <"$work/bare.out" >"$work/bare.txt"
grep -q '^Font warning: .' "$work/bare.txt" || fail "no \"Font warning: \" line: $(cat "$work/bare.txt")"
grep -q '^Logo warning: .' "$work/bare.txt" || fail "no \"Logo warning: \" line: $(cat "$work/bare.txt")"
[ "$(grep -c 'warning: ' "$work/bare.txt")" -eq 2 ] || fail "expected two warning lines: $(cat "$work/bare.txt")"
echo "missing assets: two warning lines, text logo ($green green pixels), window open"
