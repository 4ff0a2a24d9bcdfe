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
    convert "$1" -crop "$((w + $(px 4)))x$((h + $(px 4)))+$((x - $(px 2)))+$((y - $(px 2)))" \
        +repage -fill black +opaque '#83b81a' -fill white -opaque '#83b81a' \
        -format '%[fx:round(mean*w*h)]' info:
}

# wait_focus INDEX: looks until the Ith entry, and no other, wears the focus outline (15 s at
# most); sets $focused to its green pixels.
wait_focus() {
    local other=$((($1 + 1) % 4)) unfocused=0
    focused=0
    for _ in $(seq 75); do
        snap "$work/focus.png"
        focused=$(green_in_entry "$work/focus.png" "$1")
        unfocused=$(green_in_entry "$work/focus.png" "$other")
        [ "$focused" -ge 200 ] && [ "$unfocused" -eq 0 ] && return 0
        sleep 0.2
    done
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
stop_window
echo "keyboard: Tab reaches the entries, Enter and Space open them, focus outlined ($focused px)"
