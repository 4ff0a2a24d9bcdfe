#!/usr/bin/env bash
# The window as it opens: its title, a 1150x1000 client area, and the flat colours of the
# window background, the sidebar, the first card and, with the pointer on an entry's title,
# that entry's hover fill; then the status colours of the diagnostic view. Points lie in flat
# areas only: Wine draws edges and text its own way.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

start_window "$TOVARO_WIN32_EXE" window
wait_window
size=$(client_size)
[ "$size" = "1150x1000" ] || fail "client area is $size, expected 1150x1000"

# Background in the content area's margins; sidebar between the menu and the caption; the
# first card's top strip, above its title.
read -r b1x b1y b2x b2y b3x b3y < <(background_points)
read -r s1x s1y s2x s2y < <(sidebar_points)
read -r c1x c1y c2x c2y < <(card_strip 0)
wait_pixels "opened" \
    "$b1x" "$b1y" 121212  "$b2x" "$b2y" 121212  "$b3x" "$b3y" 121212 \
    "$s1x" "$s1y" 181818  "$s2x" "$s2y" 181818 \
    "$c1x" "$c1y" 1e1e1e  "$c2x" "$c2y" 1e1e1e

# Hover: the pointer on the second entry's title fills the whole entry (a flat point below
# its text), and only that entry.
xdotool mousemove --window "$wid" "$(menu_title_x)" "$(menu_mid_y 1)"
wait_pixels "pointer on \"${VIEWS[1]}\"" $(menu_flat 1) 262626 $(menu_flat 0) 181818 $(menu_flat 2) 181818
# Off the entry the fill goes, also after a click on it (which opens its view).
xdotool mousemove --window "$wid" "$s1x" "$s1y"
wait_pixels "pointer off the menu" $(menu_flat 1) 181818
click "$(menu_title_x)" "$(menu_mid_y 2)"
wait_pixels "pointer on \"${VIEWS[2]}\" after a click" $(menu_flat 2) 262626
xdotool mousemove --window "$wid" $(below_content)
wait_pixels "pointer off the menu after a click on \"${VIEWS[2]}\"" $(menu_flat 2) 181818

# Status colours, on the diagnostic view now open: the first card's "[ OK ]" green, the last
# card's "[ N/A ]" red. Counted in the status's box: the inside of bold glyphs is the exact
# colour, whatever Wine does at their edges.
first=$(card_status_box 0 100 30 10)
last=$(card_status_box 8 100 30 10)
statuses_shown() {
    snap "$work/diagnostic.png"
    ok_green=$(colour_count "$work/diagnostic.png" "$first" 83b81a)
    ok_red=$(colour_count "$work/diagnostic.png" "$first" ff4d4d)
    na_red=$(colour_count "$work/diagnostic.png" "$last" ff4d4d)
    na_green=$(colour_count "$work/diagnostic.png" "$last" 83b81a)
    [ "$ok_green" -ge 20 ] && [ "$na_red" -ge 20 ]
}
poll statuses_shown || true
[ "$ok_green" -ge 20 ] && [ "$ok_red" -eq 0 ] ||
    fail "\"[ OK ]\" is not green: $ok_green green, $ok_red red pixels"
[ "$na_red" -ge 20 ] && [ "$na_green" -eq 0 ] ||
    fail "\"[ N/A ]\" is not red: $na_red red, $na_green green pixels"
stop_window
echo "window shape: title, 1150x1000, background, sidebar, card, hover and status colours"
