#!/usr/bin/env bash
# A button whose tool cannot be opened (Wine has no Settings pages: "start ms-settings:about"
# ends with exit code 1) shows the short hint in the window: its dark red box appears at the
# bottom of the content area, wholly inside the window, and goes again after a few seconds.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

start_window "$TOVARO_WIN32_EXE" window
wait_window
xdotool mousemove --window "$wid" 700 31
wait_pixels "opened" 700 31 1e1e1e

# hint_pixels FILE CROP: pixels of the hint's fill in CROP.
hint_pixels() {
    convert "$1" -crop "$2" +repage -fill black +opaque '#3a1f1f' -fill white -opaque '#3a1f1f' \
        -format '%[fx:round(mean*w*h)]' info:
}
# The content area's lower part, and the window's right margin beyond it.
content=890x200+260+800
right=20x1000+1130+0

snap "$work/before.png"
[ "$(hint_pixels "$work/before.png" "$content")" -eq 0 ] || fail "a hint shows before any button"
# The first button, "Windows info", is the fifth stop of Tab, after the four menu entries.
xdotool key --delay 200 Tab Tab Tab Tab Tab Return
shown=0
for _ in $(seq 40); do
    snap "$work/hint.png"
    shown=$(hint_pixels "$work/hint.png" "$content")
    [ "$shown" -ge 1000 ] && break
    sleep 0.25
done
[ "$shown" -ge 1000 ] || fail "no hint after a failed launch"
[ "$(hint_pixels "$work/hint.png" "$right")" -eq 0 ] || fail "the hint reaches past the content area"
for _ in $(seq 60); do
    snap "$work/after.png"
    [ "$(hint_pixels "$work/after.png" "$content")" -eq 0 ] && break
    sleep 0.25
done
[ "$(hint_pixels "$work/after.png" "$content")" -eq 0 ] || fail "the hint does not go"
stop_window
grep -q 'ms-settings:about' "$work/window.err" "$work/window.out" ||
    fail "the failure is not reported on the program's output"
echo "launch hint: shown ($shown px) inside the window, then gone"
