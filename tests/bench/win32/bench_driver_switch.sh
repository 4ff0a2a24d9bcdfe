#!/usr/bin/env bash
# The driver-view switch with the recorded laptop's ~450 signed drivers, in the real window
# under Wine: figures, no verdict (bench_view_switch.exe).
#   tests/bench/win32/bench_driver_switch.sh BUILD [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-15}
tests=$(cd "$(dirname "$0")/../.." && pwd)
session=$build/win32-session
"$tests/win32/session.sh" start "$session" >/dev/null
export DISPLAY=$(cat "$session/display")
. "$tests/wmi_double/double.sh"
trap 'double_end; "$tests/win32/session.sh" stop "$session" >/dev/null' EXIT
export TOVARO_WMI_DOUBLE_DLL=$build/tests/wmi_double.dll
double_use "$build/wineprefix-gui" laptop
wine "$build/bin/bench_view_switch.exe" "$(windows_path "$build/bin/tovaro-ultimate-tool.exe")" \
    "$rounds" 2>&1 | tr -d '\r'
