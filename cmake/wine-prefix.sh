#!/bin/sh
# Makes or ends the Wine prefix the Windows tests run in.
#   wine-prefix.sh create PREFIX   first boot of a new prefix (an existing one is kept)
#   wine-prefix.sh stop PREFIX     ends that prefix's wineserver and everything it runs
set -eu

if [ $# -ne 2 ]; then
    echo "usage: wine-prefix.sh create|stop PREFIX" >&2
    exit 2
fi
action=$1
export WINEPREFIX="$2"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

case "$action" in
create)
    if [ -f "$WINEPREFIX/system.reg" ]; then
        echo "Wine prefix ready: $WINEPREFIX"
        exit 0
    fi
    mkdir -p "$WINEPREFIX"
    wine wineboot -i
    # Boot finishes in the background; wait so the first test finds a settled registry.
    wineserver -w
    echo "Wine prefix created: $WINEPREFIX"
    ;;
stop)
    if [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
    fi
    echo "Wine server ended: $WINEPREFIX"
    ;;
*)
    echo "wine-prefix.sh: unknown action $action" >&2
    exit 2
    ;;
esac
