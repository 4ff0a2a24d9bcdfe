#!/usr/bin/env bash
# A recording opened in the window (tovaro-ultimate-tool.exe FILE, as "Open with" starts it):
# the title names the recorded machine and when it was taken, Copy all gives what
# `tovaro-report.exe --from FILE --view` prints for each view, built again at each menu click,
# and there are no action rows; a file that is no recording opens one red card naming it.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

recording="$here/../fixtures/recordings/windows-laptop.json"
recording_windows="Z:$(realpath "$recording" | sed 's|/|\\|g')"
TITLE="tovaro Hardware & Driver information — LAPTOP-7Q2M, 2026-12-18 21:04 UTC"

for i in 0 1 2 3; do
    view=$(echo hardware network diagnostic drivers | cut -d' ' -f$((i + 1)))
    wine "$TOVARO_REPORT" --from "$recording_windows" --view "$view" 2>/dev/null | tr -d '\r' |
        normalise >"$work/view-$i.txt"
    [ -s "$work/view-$i.txt" ] || fail "tovaro-report --from printed no $view view"
done

start_window "$TOVARO_WIN32_EXE" recorded "$recording_windows"
wait_window
for i in 0 1 2 3; do
    click "$(menu_free_x)" "$(menu_mid_y "$i")"
    expect_clipboard "$work/view-$i.txt" "the recording's view $i: Ctrl+C" xdotool key ctrl+c
    # No buttons below the cards: they would open this computer's tools.
    read_rects 1
    ! grep -q '^TovaroActionButton' "$work/rects.txt" || fail "view $i of a recording shows buttons"
done
stop_window

TITLE="tovaro Hardware & Driver information"
not_json="$here/../fixtures/recordings/windows-laptop.txt"
not_json_windows="Z:$(realpath "$not_json" | sed 's|/|\\|g')"
start_window "$TOVARO_WIN32_EXE" bad "$not_json_windows"
wait_window
printf 'Hardware Information\nERROR\n%s: is not JSON (at byte 1)\n' "$not_json_windows" |
    normalise >"$work/bad.txt"
expect_clipboard "$work/bad.txt" "a file that is no recording: Ctrl+C" xdotool key ctrl+c
grep -qF "is not JSON (at byte 1)" "$work/bad.err" || fail "no line on standard error: $(cat "$work/bad.err")"
stop_window
echo "recording: the window shows the recorded machine, and one red card for a bad file"
