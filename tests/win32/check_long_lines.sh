#!/usr/bin/env bash
# A line longer than the content area is cut to its card with an ellipsis in the middle (its
# start and its end, the version, stay in view) and does not widen the view: a driver named
# in 300 characters leaves the card's rounded right end, both buttons of the action row and no
# sideways scroll bar in view at the default size; the copy keeps the whole line.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/../wmi_double/double.sh"

trap 'status=$?; double_end; (exit "$status"); cleanup' EXIT
double_use "$WINEPREFIX" vm
export LC_ALL=C.UTF-8
TOVARO_WMI_DOUBLE_FILE=$(windows_path "$here/fixtures/long_lines.json")
expected_texts
long=$(grep -c '^• .\{300\}' "$work/view-3.txt" || true)
[ "$long" -eq 1 ] || fail "tovaro-report does not print the 300-character driver name whole"

start_window "$TOVARO_WIN32_EXE" window
wait_window
click "$(menu_free_x)" "$(menu_mid_y 3)"
xdotool mousemove --window "$wid" $(below_content)
expect_clipboard "$work/view-3.txt" "a 300-character driver name, copied" xdotool key ctrl+c

read_rects 1
read -r vx vy vw vh < <(rect TovaroViewport)
read -r cx cy cw ch < <(rect TovaroContent)
read -r kx ky kw kh < <(rect TovaroCard)
[ $((kx + kw)) -eq $((vx + vw - $(px 5))) ] ||
    fail "the card runs to x = $((kx + kw)), not 5 px inside the view's right edge $((vx + vw))"
[ $((vy + vh)) -eq $((cy + ch)) ] || fail "a sideways scroll bar takes the content area's bottom"
for i in 0 1; do
    read -r bx by bw bh < <(rect TovaroActionButton "$i")
    [ "$bx" -ge "$vx" ] && [ $((bx + bw)) -le $((vx + vw)) ] ||
        fail "button $i at x = $bx..$((bx + bw)) is not wholly in the view ($vx..$((vx + vw)))"
done
# The card's rounded top right corner shows the background; inside its right inset, beside
# the lines, there is nothing but the card's fill: the long line ends before it.
inset="$(px 20)x$((kh - $(px 60)))+$((kx + kw - $(px 23)))+$((ky + $(px 45)))"
lines_end() {
    snap "$work/drivers.png"
    [ "$(pixel "$work/drivers.png" $((kx + kw - 1)) "$ky")" = 121212 ] &&
        [ "$(colour_count "$work/drivers.png" "$inset" 1e1e1e)" -eq $(($(px 20) * (kh - $(px 60)))) ]
}
poll lines_end || fail "the long line runs into the card's right inset or past its corner"
stop_window

# A recording whose driver card holds 2.6 million characters (40 names of 65,530): the window
# shows it without a fault (Wine faulted on a window text of megabytes), the card's name for a
# screen reader is cut at 32,767 characters with an ellipsis, and the copy keeps it whole.
python3 - "$work/giant.json" <<'PY'
import sys
names = ["D" * 65530 + str(100000 + i) for i in range(40)]
drivers = ", ".join('{"DeviceName": {"cim": "string", "value": "%s"}, "DriverVersion": '
                    '{"cim": "string", "value": "1.0"}}' % n for n in names)
open(sys.argv[1], "w").write(
    '{"schema_version": 2, "machine": {"taken": "2026-12-18T23:20:05Z", "host": "box", '
    '"platform": "windows", "program": {"name": "tovaro-report", "version": "1.0.0"}}, '
    '"wmi": {"cimv2": {"namespace": "root\\\\cimv2", "classes": {"Win32_PnPSignedDriver": '
    '{"instances": [' + drivers + ']}}}}, "os": {"HostName": {"value": "box"}}}')
PY
giant=$(windows_path "$work/giant.json")
TITLE="tovaro Hardware & Driver information — box, 2026-12-18 23:20 UTC"
start_window "$TOVARO_WIN32_EXE" giant "$giant"
wait_window
click "$(menu_free_x)" "$(menu_mid_y 3)"
card_cut() {
    wine "$TOVARO_WIN32_PROBE" names "$TITLE" 2>/dev/null | tr -d '\r' >"$work/names.txt" || true
    # The first name's own end (100000) lies past the cut.
    grep -aq '^window	Driver Information' "$work/names.txt" && grep -aq 'DDD…$' "$work/names.txt" &&
        ! grep -aq '100000' "$work/names.txt"
}
poll card_cut || fail "the giant driver card's name is not cut at 32,767 characters with an ellipsis"
copied() { xdotool key ctrl+c && [ "$(xclip -selection clipboard -o 2>/dev/null | wc -l)" -ge 40 ]; }
poll copied || fail "the giant driver card's copy is not whole"
stop_window
echo "long lines: cut to the card, the view as wide as the window, the copy whole"
