#!/bin/sh
# Usage: check_atspi_tree.sh PROGRAM
# Starts PROGRAM on a virtual display, in a D-Bus session of its own, with Qt's AT-SPI bridge
# on, and reads its accessible tree with atspi_tree.py. Works as root without a display, and
# ends every process it started: the program, the accessibility bus the session activated,
# the session bus and the display.
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--in-session" ]; then
    program=$2
    log=$(mktemp)
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$log" 2>&1 &
    app=$!
    /usr/bin/python3 "$here/atspi_tree.py"
    status=$?
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    [ "$status" -eq 0 ] || { echo "--- the program's output:"; cat "$log"; }
    rm -f "$log"
    # What this session's bus started on demand (at-spi-bus-launcher, its bus, the
    # registry) hangs below dbus-run-session, our parent: end those, by their ids.
    descendants() {
        for child in $(ps -o pid= --ppid "$1"); do
            [ "$child" -eq "$$" ] && continue
            descendants "$child"
            echo "$child"
        done
    }
    for pid in $(descendants "$PPID"); do
        case "$(ps -o comm= -p "$pid" 2>/dev/null)" in
            dbus-daemon) ;;  # the session bus itself: dbus-run-session ends it
            *) kill "$pid" 2>/dev/null ;;
        esac
    done
    exit "$status"
fi
exec timeout -k 5 90 xvfb-run -a -s "-screen 0 1400x1100x24" \
    dbus-run-session -- sh "$0" --in-session "$1"
