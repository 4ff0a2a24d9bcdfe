#!/usr/bin/env bash
# A recording opened in the window (tovaro-ultimate-tool.exe FILE, as "Open with" starts it):
# the title names the recorded machine and when it was taken, Copy all gives what
# `tovaro-report.exe --from FILE --view` prints for each view, built again at each menu click,
# and there are no action rows; a changed recording is a notice; a file that is no recording
# opens one red card naming it, and a FIFO, a device or a pipe is not opened at all.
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

# Nothing to read that could block, each told by its type before anything opens it: the
# window and the report both say "is not a regular file". A FIFO that no one writes to (the
# Z: drive is the Unix side), Windows' devices, a pipe with no writer (win32_probe keeps one
# open and says whether anyone connected to it).
mkfifo "$work/fifo.json"
pipe_name=tovaro-recording-$$
wine "$TOVARO_WIN32_PROBE" pipe "$pipe_name" 8000 >"$work/pipe.txt" 2>&1 &
pipe_pid=$!
poll grep -q ready "$work/pipe.txt" || fail "win32_probe made no pipe: $(cat "$work/pipe.txt")"
for special in "\\\\.\\pipe\\$pipe_name" "Z:$(echo "$work/fifo.json" | sed 's|/|\\|g')" NUL CON; do
    printf 'Hardware Information\nERROR\n%s: is not a regular file\n' "$special" |
        normalise >"$work/special.txt"
    start_window "$TOVARO_WIN32_EXE" special "$special"
    wait_window
    expect_clipboard "$work/special.txt" "$special opened as a recording: Ctrl+C" xdotool key ctrl+c
    stop_window
    report=$(wine "$TOVARO_REPORT" --from "$special" 2>&1 >/dev/null | tr -d '\r' || true)
    [ "$report" = "tovaro-report: $special: is not a regular file" ] ||
        fail "tovaro-report --from $special says: $report"
done
# No reader holds the FIFO open (opening it to write without waiting fails then).
python3 -c 'import os, sys
try:
    os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
except OSError:
    sys.exit(0)
sys.exit(1)' "$work/fifo.json" || fail "something still holds the FIFO open for reading"
wait "$pipe_pid" || true
grep -q 'connected=0' "$work/pipe.txt" || fail "the pipe was connected to: $(tr -d '\r' <"$work/pipe.txt")"
echo "recording: the window shows the recorded machine, one red card for a bad file, and a FIFO, NUL, CON or pipe is no regular file"
