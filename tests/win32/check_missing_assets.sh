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
read -r b1x b1y _ < <(background_points)
read -r s1x s1y _ < <(sidebar_points)
read -r c1x c1y _ < <(card_strip 0)
wait_pixels "opened without assets" "$b1x" "$b1y" 121212 "$s1x" "$s1y" 181818 "$c1x" "$c1y" 1e1e1e

# The text logo: green glyphs at the top of the sidebar, above the menu (counted: a glyph's
# inside is the exact colour even where Wine's grayscale edges are not).
read -r sx sy sw _ < <(rect TovaroSidebar)
read -r _ ey _ _ < <(entry_rect 0)
logo_area="${sw}x$((ey - sy))+$sx+$sy"
logo_shown() {
    snap "$work/bare.png"
    green=$(colour_count "$work/bare.png" "$logo_area" 83b81a)
    [ "$green" -ge 100 ]
}
poll logo_shown || fail "no green text logo in the sidebar ($green green pixels)"
stop_window

tr -d '\r' <"$work/bare.out" >"$work/bare.txt"
grep -q '^Font warning: .' "$work/bare.txt" || fail "no \"Font warning: \" line: $(cat "$work/bare.txt")"
grep -q '^Logo warning: .' "$work/bare.txt" || fail "no \"Logo warning: \" line: $(cat "$work/bare.txt")"
[ "$(grep -c 'warning: ' "$work/bare.txt")" -eq 2 ] || fail "expected two warning lines: $(cat "$work/bare.txt")"
echo "missing assets: two warning lines, text logo ($green green pixels), window open"
