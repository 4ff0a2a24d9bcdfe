#!/usr/bin/env bash
# Keyboard: Tab walks the menu entries in order from the first, Enter and Space open the
# focused entry's view, and the focused entry shows it (a green outline: many pixels of the
# exact green in its box, none in an entry without focus).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

expected_texts
start_window "$TOVARO_WIN32_EXE" window
wait_window
xdotool mousemove --window "$wid" $(below_content)  # no hover fill anywhere
read -r c1x c1y _ < <(card_strip 0)
wait_pixels "opened" "$c1x" "$c1y" 1e1e1e

# green_in_entry FILE INDEX: pixels of exactly TOVARO_GREEN in that entry's box, its outline
# included.
green_in_entry() {
    local x y w h
    read -r x y w h < <(entry_rect "$2")
    colour_count "$1" "$((w + $(px 4)))x$((h + $(px 4)))+$((x - $(px 2)))+$((y - $(px 2)))" 83b81a
}

# focus_on INDEX: the Ith entry, and not the next one, wears the focus outline; sets
# $focused and $unfocused to their green pixels.
focus_on() {
    snap "$work/focus.png"
    focused=$(green_in_entry "$work/focus.png" "$1")
    unfocused=$(green_in_entry "$work/focus.png" "$((($1 + 1) % 4))")
    [ "$focused" -ge 200 ] && [ "$unfocused" -eq 0 ]
}
wait_focus() {
    poll focus_on "$1" ||
        fail "focus not visible on \"${VIEWS[$1]}\": $focused green pixels there, $unfocused on another entry"
}

# press KEY: the key, then Ctrl+C to see which view is open.
press() {
    xdotool key "$1"
    sleep 0.5
    xdotool key ctrl+c
}

xdotool key --delay 300 Tab Tab Tab
wait_focus 2
expect_clipboard "$work/view-2.txt" "Tab three times, then Enter" press Return
wait_focus 2  # the entry keeps the focus once its view is open

xdotool key Tab
wait_focus 3
expect_clipboard "$work/view-3.txt" "Tab once more, then Space" press space
# The content area is the next stop: it wears the ring in the margin around it (counted in
# the strip left of it, clear of the green card titles inside), and no entry keeps one.
read -r cx cy cw ch < <(rect TovaroContent)
strip="$(px 4)x$ch+$((cx - $(px 4)))+$cy"
snap "$work/ring.png"
[ "$(colour_count "$work/ring.png" "$strip" 83b81a)" -eq 0 ] || fail "a ring around the content area before it has the focus"
ring_on_content() {
    snap "$work/ring.png"
    ring=$(colour_count "$work/ring.png" "$strip" 83b81a)
    [ "$ring" -ge "$ch" ] && [ "$(green_in_entry "$work/ring.png" 3)" -eq 0 ]
}
xdotool key Tab
poll ring_on_content || fail "Tab after the last entry: no ring around the content area ($ring px)"
stop_window
echo "keyboard: Tab reaches the entries and the content area, Enter and Space open the entries, focus outlined ($focused px, ring $ring px)"
