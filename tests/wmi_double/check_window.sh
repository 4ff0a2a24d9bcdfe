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

for i in 0 1 2 3; do
    [ "$i" -eq 0 ] || click "$(menu_free_x)" "$(menu_mid_y "$i")"
    expect_clipboard "$work/view-$i.txt" "${VIEWS[$i]}: Copy all" card_menu_choose 2
    xdotool key Escape
done

# Status words stand at the right of the card headers: count their colours in the right end
# of the content area, until the network view shows both.
click "$(menu_free_x)" "$(menu_mid_y 1)"
read -r cx cy cw ch < <(rect TovaroContent)
statuses="$(px 260)x$ch+$((cx + cw - $(px 250)))+$cy"
both_statuses() {
    snap "$work/network.png"
    green=$(colour_count "$work/network.png" "$statuses" 83b81a)
    red=$(colour_count "$work/network.png" "$statuses" ff4d4d)
    [ "$green" -ge 40 ] && [ "$red" -ge 20 ]
}
poll both_statuses || true
[ "$green" -ge 40 ] || fail "no green \"Connected\" in the network view ($green pixels)"
[ "$red" -ge 20 ] || fail "no red \"Disconnected\" in the network view ($red pixels)"

# The driver view: its action row lies below the content area at first; after scrolling to
# the end its two buttons stand inside it, at its left and its right, drawn in BUTTON_FILL.
click "$(menu_free_x)" "$(menu_mid_y 3)"
first_title=$(head -n 1 "$work/view-3.txt")
driver_view_shows() {
    read_rects 1
    [ "$(awk -F'\t' '$1 == "TovaroCard" { print $6; exit }' "$work/rects.txt")" = "$first_title" ] &&
        [ "$(grep -c '^TovaroActionButton' "$work/rects.txt")" -eq 2 ]
}
poll driver_view_shows || fail "the driver view with its two buttons does not open"
# in_view I: the Ith action button lies wholly inside the content area.
in_view() {
    local x y w h
    read -r x y w h < <(rect TovaroActionButton "$1")
    [ "$x" -ge "$cx" ] && [ "$y" -ge "$cy" ] && [ $((x + w)) -le $((cx + cw)) ] &&
        [ $((y + h)) -le $((cy + ch)) ]
}
! in_view 0 && ! in_view 1 || fail "the driver view's buttons show before scrolling"
xdotool mousemove --window "$wid" $(in_content)
scrolled_to_buttons() {
    xdotool click --repeat 25 --delay 10 5
    read_rects 1
    in_view 0 && in_view 1
}
poll scrolled_to_buttons || fail "the driver view never scrolled to its action row"
read -r lx ly lw lh < <(rect TovaroActionButton 0)
read -r rx ry rw rh < <(rect TovaroActionButton 1)
[ $((lx + lw)) -le $((cx + cw / 2)) ] && [ "$rx" -ge $((cx + cw / 2)) ] ||
    fail "the driver view's buttons are not at the left and the right ($lx and $rx)"
buttons_drawn() {
    snap "$work/drivers-end.png"
    [ "$(colour_count "$work/drivers-end.png" "${lw}x$lh+$lx+$ly" 262626)" -ge $((lw * lh / 3)) ] &&
        [ "$(colour_count "$work/drivers-end.png" "${rw}x$rh+$rx+$ry" 262626)" -ge $((rw * rh / 3)) ]
}
poll buttons_drawn || fail "the driver view's buttons are not drawn where they stand"
stop_window
echo "window under the laptop: Copy all of every view is its report text; Connected green ($green px), Disconnected red ($red px); the driver view scrolls to its buttons"
