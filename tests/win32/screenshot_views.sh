#!/usr/bin/env bash
# A picture of each view of the Windows window under Wine, as the README shows them:
# OUT_DIR/windows-{hardware,network,diagnostic,drivers}.png.
#   screenshot_views.sh BUILD OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
session=$build/win32-session
"$here/session.sh" start "$session" >/dev/null
export TOVARO_WIN32_SESSION=$session TOVARO_WIN32_EXE=$build/bin/tovaro-ultimate-tool.exe
. "$here/lib.sh"
trap 'cleanup; "$here/session.sh" stop "$session" >/dev/null' EXIT

start_window "$TOVARO_WIN32_EXE" window
wait_window
names=(hardware network diagnostic drivers)
for i in 1 2 3 0; do
    click "$(menu_free_x)" "$(menu_mid_y "$i")"
    xdotool mousemove --window "$wid" 700 990  # off the menu: no hover fill in the picture
    sleep 2
    snap "$out/windows-${names[$i]}.png"
    echo "$out/windows-${names[$i]}.png"
done
stop_window
