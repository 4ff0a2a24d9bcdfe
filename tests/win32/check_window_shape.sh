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

# Background in the content area's 20 px margins; sidebar between the menu and the caption;
# the first card's top strip, above its title.
wait_pixels "opened" \
    250 500 121212  1140 500 121212  700 995 121212 \
    120 600 181818  5 400 181818 \
    700 31 1e1e1e  1110 31 1e1e1e

# Hover: the pointer on the second entry's title fills the whole entry (a flat point below
# its text), and only that entry.
xdotool mousemove --window "$wid" "$(menu_title_x)" "$(menu_mid_y 1)"
wait_pixels "pointer on \"${VIEWS[1]}\"" $(menu_flat 1) 262626 $(menu_flat 0) 181818 $(menu_flat 2) 181818
# Off the entry the fill goes, also after a click on it (which opens its view).
xdotool mousemove --window "$wid" 120 600
wait_pixels "pointer off the menu" $(menu_flat 1) 181818
click "$(menu_title_x)" "$(menu_mid_y 2)"
wait_pixels "pointer on \"${VIEWS[2]}\" after a click" $(menu_flat 2) 262626
xdotool mousemove --window "$wid" 700 990
wait_pixels "pointer off the menu after a click on \"${VIEWS[2]}\"" $(menu_flat 2) 181818

# Status colours, on the diagnostic view now open: the first card's "[ OK ]" green, the last
# card's "[ N/A ]" red. Counted in the status's box: the inside of bold glyphs is the exact
# colour, whatever Wine does at their edges.
# colour_count FILE WxH+X+Y RRGGBB
colour_count() {
    convert "$1" -crop "$2" +repage -fill black +opaque "#$3" -fill white -opaque "#$3" \
        -format '%[fx:round(mean*w*h)]' info:
}
snap "$work/diagnostic.png"
ok_green=$(colour_count "$work/diagnostic.png" 100x30+1020+38 83b81a)
ok_red=$(colour_count "$work/diagnostic.png" 100x30+1020+38 ff4d4d)
na_red=$(colour_count "$work/diagnostic.png" 100x30+1020+558 ff4d4d)
na_green=$(colour_count "$work/diagnostic.png" 100x30+1020+558 83b81a)
[ "$ok_green" -ge 20 ] && [ "$ok_red" -eq 0 ] ||
    fail "\"[ OK ]\" is not green: $ok_green green, $ok_red red pixels"
[ "$na_red" -ge 20 ] && [ "$na_green" -eq 0 ] ||
    fail "\"[ N/A ]\" is not red: $na_red red, $na_green green pixels"
stop_window
echo "window shape: title, 1150x1000, background, sidebar, card, hover and status colours"
