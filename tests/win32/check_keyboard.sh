#!/usr/bin/env bash
# Keyboard: Tab walks the menu entries in order from the first, Enter and Space open the
# focused entry's view, and the focused entry shows it (a green outline: many pixels of the
# exact green in its box, none in an entry without focus).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

expected_texts
start_window "$TOVARO_WIN32_EXE" window
wait_window
xdotool mousemove --window "$wid" 700 990  # no hover fill anywhere
wait_pixels "opened" 700 31 1e1e1e

# green_in_entry FILE INDEX: pixels of exactly TOVARO_GREEN in that entry's box.
green_in_entry() {
    convert "$1" -crop "$((214 * scale))x$((49 * scale))+$((13 * scale))+$(((133 + 55 * $2) * scale))" \
        +repage -fill black +opaque '#83b81a' -fill white -opaque '#83b81a' \
        -format '%[fx:round(mean*w*h)]' info:
}

# press KEY: the key, then Ctrl+C to see which view is open.
press() {
    xdotool key "$1"
    sleep 0.5
    xdotool key ctrl+c
}

xdotool key --delay 300 Tab Tab Tab
sleep 0.3
expect_clipboard "$work/view-2.txt" "Tab three times, then Enter" press Return
snap "$work/focus.png"
focused=$(green_in_entry "$work/focus.png" 2)
unfocused=$(green_in_entry "$work/focus.png" 1)
[ "$focused" -ge 200 ] && [ "$unfocused" -eq 0 ] ||
    fail "focus not visible: $focused green pixels on the focused entry, $unfocused on another"

xdotool key Tab
sleep 0.3
expect_clipboard "$work/view-3.txt" "Tab once more, then Space" press space
stop_window
echo "keyboard: Tab reaches the entries, Enter and Space open them, focus outlined ($focused px)"
