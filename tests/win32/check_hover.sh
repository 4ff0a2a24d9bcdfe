#!/usr/bin/env bash
# Hover: quick clicks down the menu, 50 ms apart, leave no entry with its hover fill once the
# pointer has gone into the content area or out of the window; a leave message the system
# dropped while an entry still showed hover must not keep the fill on for good.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

start_window "$TOVARO_WIN32_EXE" window
wait_window

no_fill=($(menu_flat 0) 181818 $(menu_flat 1) 181818 $(menu_flat 2) 181818 $(menu_flat 3) 181818)
quick_clicks() {
    local i
    for i in 0 1 2 3; do
        xdotool mousemove --window "$wid" "$(menu_free_x)" "$(menu_mid_y "$i")" click 1
        sleep 0.05
    done
}
for round in 1 2 3 4 5 6 7 8; do
    quick_clicks
    xdotool mousemove --window "$wid" $(in_content)
    wait_pixels "round $round, pointer in the content area after quick clicks" "${no_fill[@]}"
done
quick_clicks
xdotool mousemove 2500 2150  # off the window, on the bare screen
wait_pixels "pointer out of the window after quick clicks" "${no_fill[@]}"
# Hover still follows the pointer afterwards.
xdotool mousemove --window "$wid" "$(menu_free_x)" "$(menu_mid_y 1)"
wait_pixels "pointer back on \"${VIEWS[1]}\"" $(menu_flat 1) 262626 $(menu_flat 0) 181818
stop_window
echo "hover: no fill stays behind after quick clicks down the menu"
