#!/usr/bin/env bash
# Without WMI (Wine's WMI provider switched off, so the default namespace cannot be opened)
# the window still opens and every view is one red error card that says why.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

WINEDLLOVERRIDES="$WINEDLLOVERRIDES;wbemprox=d" start_window "$TOVARO_WIN32_EXE" window
wait_window
[ "$(client_size)" = "1150x1000" ] || fail "client area is $(client_size)"
for i in 0 1 2 3; do
    printf '%s\nERROR\n' "${VIEWS[$i]}" >"$work/expected-head.txt"
    for _ in $(seq 20); do
        [ "$i" -eq 0 ] || click "$(menu_free_x)" "$(menu_mid_y "$i")"
        sleep 0.5
        xdotool key ctrl+c
        sleep 0.3
        read_clipboard "$work/clip.raw"
        normalise <"$work/clip.raw" >"$work/clip.txt"
        head -n 2 "$work/clip.txt" | cmp -s - "$work/expected-head.txt" && break
    done
    head -n 2 "$work/clip.txt" | cmp -s - "$work/expected-head.txt" ||
        fail "${VIEWS[$i]}: not one error card: $(cat "$work/clip.txt")"
    [ "$(wc -l <"$work/clip.txt")" -eq 3 ] &&
        sed -n 3p "$work/clip.txt" | grep -q '^The system information service could not be opened: .' ||
        fail "${VIEWS[$i]}: the error card does not say why: $(cat "$work/clip.txt")"
done
# The status word in TOVARO_RED (counted in the card's header: the inside of its glyphs).
status_box=$(card_status_box 0 200 40 2)
status_red() {
    snap "$work/no-wmi.png"
    red=$(colour_count "$work/no-wmi.png" "$status_box" ff4d4d)
    [ "$red" -ge 20 ]
}
poll status_red || fail "the error status is not red ($red pixels)"
stop_window
echo "no WMI: the window opens, every view one red error card ($red red pixels)"
