# Shared by the window checks: the session's display and prefix, starting and ending the
# program, finding its X window, reading pixels. Sourced, not run.
#
# The environment (set by ctest, see win32_tests.cmake): TOVARO_WIN32_SESSION (the session
# folder of session.sh), TOVARO_WIN32_EXE, TOVARO_WIN32_PROBE, TOVARO_PRINT_VIEWS.
set -euo pipefail

TITLE="tovaro Hardware & Driver information"
session=${TOVARO_WIN32_SESSION:?set by ctest}
DISPLAY=$(cat "$session/display")
WINEPREFIX=$(dirname "$session")/wineprefix-gui
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export DISPLAY WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

work=$(mktemp -d)
window_pids=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Ends every program this check started (and only those), then removes its scratch folder.
cleanup() {
    local pid
    for pid in "${window_pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null || true
            for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# start_window EXE NAME [ARG...]: runs EXE from an empty folder (so the assets come from where the
# program looks, not the current folder), stdout and stderr into $work/NAME.out and .err.
# Sets $window_pid.
start_window() {
    local exe=$1 name=$2
    shift 2
    mkdir -p "$work/$name.cwd"
    (cd "$work/$name.cwd" && exec wine "$exe" "$@" >"$work/$name.out" 2>"$work/$name.err") &
    window_pid=$!
    window_pids+=("$window_pid")
}

# stop_window: ends the program started last and waits for it.
stop_window() {
    kill -TERM "$window_pid" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$window_pid" 2>/dev/null || true
    wait "$window_pid" 2>/dev/null || true
}

# wait_window: the X window of the program's top-level window (with no window manager it is
# the client area), waiting up to 60 s; sets $wid.
wait_window() {
    wid=
    for _ in $(seq 600); do
        wid=$(xdotool search --onlyvisible --name "^${TITLE}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && return 0
        kill -0 "$window_pid" 2>/dev/null || fail "the program ended before its window opened"
        sleep 0.1
    done
    fail "no window titled \"$TITLE\" within 60 s"
}

# client_size: "WIDTHxHEIGHT" of $wid.
client_size() {
    xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p'
}

# snap FILE: a picture of $wid as the X server shows it.
snap() {
    import -window "$wid" "$1"
}

# pixel FILE X Y: the colour at (X, Y) as lower-case rrggbb.
pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr 'A-F' 'a-f'
}

# expect_pixels FILE WHAT X Y RRGGBB [X Y RRGGBB ...]: every point shows its colour.
expect_pixels() {
    local file=$1 what=$2
    shift 2
    while [ $# -ge 3 ]; do
        local got
        got=$(pixel "$file" "$1" "$2")
        [ "$got" = "$3" ] || fail "$what: ($1, $2) is #$got, expected #$3"
        shift 3
    done
}

# wait_pixels WHAT X Y RRGGBB ...: snaps until every point shows its colour (15 s at most):
# the window paints after a view is built, not at once.
wait_pixels() {
    local what=$1
    shift
    for _ in $(seq 75); do
        snap "$work/wait.png"
        if (expect_pixels "$work/wait.png" "$what" "$@") 2>/dev/null; then return 0; fi
        sleep 0.2
    done
    expect_pixels "$work/wait.png" "$what" "$@"
}

# Plain text with LF line ends and no trailing line ends.
normalise() {
    tr -d '\r' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# view_text HEADER: one view of print_views's output, as the clipboard should hold it.
view_text() {
    wine "$TOVARO_PRINT_VIEWS" 2>/dev/null | tr -d '\r' |
        awk -v header="=== $1 ===" '$0 == header { on = 1; next } /^=== .* ===$/ { on = 0 } on' |
        normalise
}
