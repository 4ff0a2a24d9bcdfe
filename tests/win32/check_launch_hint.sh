#!/usr/bin/env bash
# A button whose tool cannot be opened (Wine has no Settings pages: "start ms-settings:about"
# ends with exit code 1) shows the short hint in the window: its dark red box appears in the
# lower part of the content area, wholly inside it, and goes again after a few seconds.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

start_window "$TOVARO_WIN32_EXE" window
wait_window
read -r c1x c1y _ < <(card_strip 0)
xdotool mousemove --window "$wid" "$c1x" "$c1y"
wait_pixels "opened" "$c1x" "$c1y" 1e1e1e

# hint_pixels FILE CROP: pixels of the hint's fill in CROP.
hint_pixels() { colour_count "$1" "$2" 3a1f1f; }
# The content area, and the window's whole right margin beyond it.
read -r cx cy cw ch < <(rect TovaroContent)
read -r _ _ client_w client_h < <(rect client)
content="${cw}x${ch}+$cx+$cy"
right="$((client_w - cx - cw))x$client_h+$((cx + cw))+0"
hint_shows() { grep -q '^TovaroHint' "$work/rects.txt"; }
hint_window_shows() { read_rects && hint_shows; }
hint_window_gone() { read_rects && ! hint_shows; }

snap "$work/before.png"
[ "$(hint_pixels "$work/before.png" "$content")" -eq 0 ] || fail "a hint shows before any button"
hint_shows && fail "a hint window shows before any button"
# The first button, "Windows info", is the sixth stop of Tab, after the four menu entries and
# the content area.
xdotool key --delay 200 Tab Tab Tab Tab Tab Tab Return
poll hint_window_shows || fail "no hint after a failed launch"
read -r hx hy hw hh < <(rect TovaroHint)
[ "$hx" -ge "$cx" ] && [ "$hy" -ge "$((cy + ch / 2))" ] && [ $((hx + hw)) -le $((cx + cw)) ] &&
    [ $((hy + hh)) -le $((cy + ch)) ] ||
    fail "the hint ($hw x $hh at $hx, $hy) is not in the lower half of the content area"
box_drawn() {
    snap "$work/hint.png"
    shown=$(hint_pixels "$work/hint.png" "${hw}x$hh+$hx+$hy")
    [ "$shown" -ge 1000 ]
}
poll box_drawn || fail "the hint's box is not drawn ($shown px of its fill)"
[ "$(hint_pixels "$work/hint.png" "$right")" -eq 0 ] || fail "the hint reaches past the content area"
poll hint_window_gone || fail "the hint does not go"
box_gone() {
    snap "$work/after.png"
    [ "$(hint_pixels "$work/after.png" "$content")" -eq 0 ]
}
poll box_gone || fail "the hint's box stays on the screen"
stop_window
grep -q 'ms-settings:about' "$work/window.err" "$work/window.out" ||
    fail "the failure is not reported on the program's output"
echo "launch hint: shown ($shown px) inside the window, then gone"
