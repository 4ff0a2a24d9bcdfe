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
    else
        mkdir -p "$WINEPREFIX"
        wine wineboot -i
        # Boot finishes in the background; wait so the first test finds a settled registry.
        wineserver -w
        echo "Wine prefix created: $WINEPREFIX"
    fi
    # One server and one set of Wine services for all tests instead of one per program: it
    # stays until `stop`, or 15 min after the last program if the run is cut short. A server
    # that ends between two programs makes the second one fail ("recvmsg: Connection reset by
    # peer"), so it must outlive any pause between tests of this prefix (the window checks
    # run for minutes in a prefix of their own), and one left from an interrupted run, maybe
    # still ending, is ended first rather than reused.
    # Their output goes nowhere: ctest waits for whoever holds this test's output open.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wineserver -p900 </dev/null >/dev/null 2>&1 || true
    wine wineboot </dev/null >/dev/null 2>&1
    ;;
stop)
    if [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
        # -k only asks: wait until the server is gone, so the next `create` cannot meet it.
        wineserver -w 2>/dev/null || true
    fi
    echo "Wine server ended: $WINEPREFIX"
    ;;
*)
    echo "wine-prefix.sh: unknown action $action" >&2
    exit 2
    ;;
esac
