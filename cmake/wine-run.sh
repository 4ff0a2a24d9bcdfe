#!/bin/sh
# Runs a Windows program of this build under Wine, headless, in the build tree's own prefix
# (<build>/wineprefix), never in ~/.wine. The build tree is found from the program's path
# (the nearest folder holding CMakeCache.txt); TOVARO_WINEPREFIX overrides it.
#
# Wine's exception log is on: the run fails when the program had a fault that Wine logged (an
# access violation, an exception ignored at a window procedure; see wine-faults.sh), even when
# the program went on. Its own standard error comes after it ends, without that log.
#
# Also hands the tests what the Linux host says about itself, read now rather than when
# CMake ran: TOVARO_HOST_CPU_NAME, TOVARO_HOST_NAME, TOVARO_HOST_IPV4 (space separated).
set -eu

if [ $# -lt 1 ]; then
    echo "usage: wine-run.sh PROGRAM.exe [ARGUMENT...]" >&2
    exit 2
fi

prefix=${TOVARO_WINEPREFIX:-}
if [ -z "$prefix" ]; then
    dir=$(cd "$(dirname "$1")" && pwd)
    while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do
        dir=$(dirname "$dir")
    done
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        echo "wine-run.sh: $1 is not inside a build tree; set TOVARO_WINEPREFIX" >&2
        exit 2
    fi
    prefix=$dir/wineprefix
fi

export WINEPREFIX="$prefix"
export WINEDEBUG=-all,+seh
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

TOVARO_HOST_CPU_NAME=$(sed -n 's/^model name[[:space:]]*:[[:space:]]*//p' /proc/cpuinfo | head -n 1)
TOVARO_HOST_NAME=$(uname -n)
TOVARO_HOST_IPV4=$(ip -4 -o addr show scope global 2>/dev/null | awk '{sub("/.*", "", $4); print $4}' | tr '\n' ' ')
export TOVARO_HOST_CPU_NAME TOVARO_HOST_NAME TOVARO_HOST_IPV4

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
wine "$@" 2>"$log" || status=$?
grep -vE '^[0-9a-f]+:(trace|warn|err|fixme):seh:' "$log" >&2 || true
"$(dirname "$0")/wine-faults.sh" "$log" "$1" || exit 1
exit "$status"
