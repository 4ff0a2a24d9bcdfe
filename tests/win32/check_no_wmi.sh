#!/usr/bin/env bash
# Without WMI (Wine's WMI provider switched off, so the default namespace cannot be opened)
# the window still opens and every view is one red error card that says why, in words a
# person can act on, with the code for support at the end, and all of it in view.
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
    # What a person can do first, the code for support last.
    sed -n 3p "$work/clip.txt" | grep -qx 'The system information service could not be opened: The Windows Management Instrumentation service is not available.' &&
        sed -n 4p "$work/clip.txt" | grep -q 'Check in Services' &&
        tail -n 1 "$work/clip.txt" | grep -qE '^Code for support: 0x[0-9A-F]{8} .*reaching WMI$' ||
        fail "${VIEWS[$i]}: the error card does not say why: $(cat "$work/clip.txt")"
done
# The whole text shows at the window's size: no line reaches past the view, so there is no
# sideways scroll bar (its thumb would be #3a3a3a along the content area's bottom; the view
# has one card, so nothing else is there).
snap "$work/no-wmi.png"
read -r cx cy cw ch < <(rect TovaroContent)
thumb=$(colour_count "$work/no-wmi.png" "${cw}x$(px 40)+$cx+$((cy + ch - $(px 40)))" 3a3a3a)
[ "$thumb" -eq 0 ] || fail "the error card is wider than the view: a sideways scroll bar shows"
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
