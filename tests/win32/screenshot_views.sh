#!/usr/bin/env bash
# A picture of each view of the Windows window under Wine, as docs/windows.md shows them:
# OUT_DIR/windows-{hardware,network,diagnostic,drivers}.png, and the top left of the hardware
# view at 192 DPI, OUT_DIR/windows-192dpi.png.
#   screenshot_views.sh BUILD OUT_DIR
# With TOVARO_WMI_DOUBLE_FIXTURE=NAME the window reads that recorded Windows machine through
# the WMI double (tests/wmi_double/); the README's pictures are taken under the laptop:
#   TOVARO_WMI_DOUBLE_FIXTURE=laptop screenshot_views.sh build/windows docs/screenshots
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
session=$build/win32-session
"$here/session.sh" start "$session" >/dev/null
export TOVARO_WIN32_SESSION=$session TOVARO_WIN32_EXE=$build/bin/tovaro-ultimate-tool.exe \
       TOVARO_WIN32_PROBE=$build/tests/win32_probe.exe TOVARO_REPORT=$build/bin/tovaro-report.exe
. "$here/lib.sh"
. "$here/../wmi_double/double.sh"
# cleanup exits with the script's status: run it in a subshell, so the session is stopped
# after it.
finish() {
    local status=$?
    double_end
    (exit "$status")
    (cleanup)
    status=$?
    "$here/session.sh" stop "$session" >/dev/null || true
    exit "$status"
}
trap finish EXIT
if [ -n "${TOVARO_WMI_DOUBLE_FIXTURE:-}" ]; then
    export TOVARO_WMI_DOUBLE_DLL=$build/tests/wmi_double.dll
    double_use "$WINEPREFIX" "$TOVARO_WMI_DOUBLE_FIXTURE"
fi

start_window "$TOVARO_WIN32_EXE" window
wait_window
names=(hardware network diagnostic drivers)
for i in 1 2 3 0; do
    click "$(menu_free_x)" "$(menu_mid_y "$i")"
    xdotool mousemove --window "$wid" $(below_content)  # off the menu: no hover fill in the picture
    sleep 2
    snap "$out/windows-${names[$i]}.png"
    echo "$out/windows-${names[$i]}.png"
done
stop_window

key='HKCU\Control Panel\Desktop'
wine reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
trap 'status=$?; wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true
      (exit "$status"); finish' EXIT
start_window "$TOVARO_WIN32_EXE" window
wait_window
xdotool mousemove --window "$wid" 1400 1980
sleep 2
snap "$work/192.png"
convert "$work/192.png" -crop 1200x800+0+0 +repage "$out/windows-192dpi.png"
echo "$out/windows-192dpi.png"
stop_window
