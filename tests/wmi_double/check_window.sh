#!/usr/bin/env bash
# The real window reading the recorded laptop through the WMI double: each view's "Copy all"
# is exactly tovaro-report.exe's --view text, the network view shows "Connected" in green and
# "Disconnected" in red, and the driver view with its ~400 lines scrolls to its end, where
# the action row's two buttons show.
# Environment (from ctest): that of tests/win32/lib.sh, and TOVARO_WMI_DOUBLE_DLL,
# TOVARO_REPORT_EXE.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../win32/lib.sh"
. "$here/double.sh"
trap 'double_end; cleanup' EXIT
double_use "$WINEPREFIX" laptop
export DISPLAY  # double_use keeps the display lib.sh chose

names=(hardware network diagnostic drivers)
for i in 0 1 2 3; do
    wine "$TOVARO_REPORT_EXE" --view "${names[$i]}" 2>/dev/null | normalise >"$work/view-$i.txt"
done
grep -q 'VRAM: 8 GB' "$work/view-0.txt" || fail "the report under the double: $(head -12 "$work/view-0.txt")"

start_window "$TOVARO_WIN32_EXE" window
wait_window

# "Copy all" from the context menu of the first card.
copy_all() {
    click 700 31 3
    sleep 0.5
    xdotool key Down Down Return
}
for i in 0 1 2 3; do
    [ "$i" -eq 0 ] || click "$(menu_free_x)" "$(menu_mid_y "$i")"
    expect_clipboard "$work/view-$i.txt" "${VIEWS[$i]}: Copy all" copy_all
    xdotool key Escape
done

# Status words stand at the right of the card headers: count their colours there.
click "$(menu_free_x)" "$(menu_mid_y 1)"
sleep 1
count_colour() {
    convert "$1" -crop 260x1000+880+0 +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
for _ in $(seq 20); do
    snap "$work/network.png"
    green=$(count_colour "$work/network.png" '#83b81a')
    red=$(count_colour "$work/network.png" '#ff4d4d')
    [ "$green" -ge 40 ] && [ "$red" -ge 20 ] && break
    sleep 0.3
done
[ "$green" -ge 40 ] || fail "no green \"Connected\" in the network view ($green pixels)"
[ "$red" -ge 20 ] || fail "no red \"Disconnected\" in the network view ($red pixels)"

# The driver view: nothing of the action row at the bottom at first; after scrolling to the
# end its buttons (BUTTON_FILL) stand at the left and the right of the content area.
click "$(menu_free_x)" "$(menu_mid_y 3)"
sleep 1
buttons_at_bottom() {
    local left right
    left=$(convert "$1" -crop 200x300+270+690 +repage -fill black +opaque '#262626' \
        -fill white -opaque '#262626' -format '%[fx:round(mean*w*h)]' info:)
    right=$(convert "$1" -crop 200x300+920+690 +repage -fill black +opaque '#262626' \
        -fill white -opaque '#262626' -format '%[fx:round(mean*w*h)]' info:)
    [ "$left" -ge 1000 ] && [ "$right" -ge 1000 ]
}
snap "$work/drivers-top.png"
! buttons_at_bottom "$work/drivers-top.png" || fail "the driver view's buttons show before scrolling"
xdotool mousemove --window "$wid" 700 500
for _ in $(seq 40); do
    xdotool click --repeat 25 --delay 10 5
    sleep 0.2
    snap "$work/drivers-end.png"
    buttons_at_bottom "$work/drivers-end.png" && break
done
buttons_at_bottom "$work/drivers-end.png" || fail "the driver view never showed its action row"
stop_window
echo "window under the laptop: Copy all of every view is its report text; Connected green ($green px), Disconnected red ($red px); the driver view scrolls to its buttons"
