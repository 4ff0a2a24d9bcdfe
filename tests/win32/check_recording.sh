#!/usr/bin/env bash
# A recording opened in the window (tovaro-ultimate-tool.exe FILE, as "Open with" starts it):
# the title names the recorded machine and when it was taken, Copy all gives what
# `tovaro-report.exe --from FILE --view` prints for each view, built again at each menu click,
# and there are no action rows; a changed recording is a notice; a file that is no recording
# opens one red card naming it.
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

# A file whose machine.host was changed after it was recorded: the title names the host its
# facts give, the hint area says so, and so does one line on standard error.
sed 's/"host": "LAPTOP-7Q2M"/"host": "TRUSTED-PC"/' "$recording" >"$work/changed.json"
changed_windows="Z:$(realpath "$work/changed.json" | sed 's|/|\\|g')"
start_window "$TOVARO_WIN32_EXE" changed "$changed_windows"
wait_window
notice_shows() { read_rects && grep -q '^TovaroHint' "$work/rects.txt"; }
poll notice_shows || fail "no notice in the window of a changed recording"
stop_window
[ "$(grep -c 'warning: changed after it was recorded (machine.host is not its os.HostName)' \
    "$work/changed.err")" -eq 1 ] || fail "not one warning line on standard error: $(cat "$work/changed.err")"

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
