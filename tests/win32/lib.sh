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
faults_check=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../cmake" && pwd)/wine-faults.sh
window_pids=()
declare -A window_exes=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# check_faults NAME: fails, saying where, when the program started as NAME logged a fault.
check_faults() {
    "$faults_check" "$work/$1.err" "${window_exes[$1]}" || { echo "  (started as $1)" >&2; return 1; }
}

# Ends every program this check started (and only those), fails the check when any of them
# logged a fault, then removes its scratch folder.
cleanup() {
    local status=$? pid name
    for pid in "${window_pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null || true
            for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    for name in "${!window_exes[@]}"; do check_faults "$name" || status=1; done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# start_window EXE NAME [ARG...]: empties the clipboard, runs EXE from an empty folder (so the
# assets come from where the program looks, not the current folder), stdout and stderr into
# $work/NAME.out and .err (added to, so a second start under a NAME keeps the first's), with
# Wine's exception log in .err for check_faults.
# Sets $window_pid.
start_window() {
    local exe=$1 name=$2
    shift 2
    if [ -n "${TOVARO_WIN32_PROBE:-}" ]; then wine "$TOVARO_WIN32_PROBE" clear >/dev/null 2>&1 || true; fi
    mkdir -p "$work/$name.cwd"
    (cd "$work/$name.cwd" && WINEDEBUG=$WINEDEBUG,+seh exec wine "$exe" "$@" \
        >"$work/$name.out" 2>>"$work/$name.err") &
    window_pid=$!
    window_pids+=("$window_pid")
    window_exes[$name]=$exe
}

# stop_window: ends the program started last and waits for it.
stop_window() {
    kill -TERM "$window_pid" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$window_pid" 2>/dev/null || true
    wait "$window_pid" 2>/dev/null || true
}

# wait_window: the X window of the program's top-level window (with no window manager it is
# the client area), waiting up to 60 s, given the keyboard focus; sets $wid.
wait_window() {
    wid=
    for _ in $(seq 600); do
        wid=$(xdotool search --onlyvisible --name "^${TITLE}\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$wid" ]; then
            # There is no window manager to give a new window the keyboard, as Windows does.
            xdotool windowfocus --sync "$wid" 2>/dev/null || true
            return 0
        fi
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

# Plain text with LF line ends, without trailing empty lines, ending in one line end.
normalise() {
    tr -d '\r' | awk '{ line[NR] = $0 } END { n = NR; while (n > 0 && line[n] == "") n--
                                            for (i = 1; i <= n; i++) print line[i] }'
}

# view_text HEADER: one view of print_views's output, as the clipboard should hold it.
view_text() {
    wine "$TOVARO_PRINT_VIEWS" 2>/dev/null | tr -d '\r' |
        awk -v header="=== $1 ===" '$0 == header { on = 1; next } /^=== .* ===$/ { on = 0 } on' |
        normalise
}

# Geometry of the window at 96 DPI, times $scale (2 at 192 DPI): the points the checks use
# are flat areas, away from text and edges.
scale=1
# at X Y: the point scaled.
at() { echo "$(($1 * scale)) $(($2 * scale))"; }
# The menu entries: 45 px high from y = 135 (40 + 40 logo + 50 + 5), 55 px apart; the icon
# from x = 15, the title from x = 50 inside the entry, which starts at x = 15.
menu_mid_y() { echo $(((135 + 55 * $1 + 22) * scale)); }
menu_icon_x() { echo $(((15 + 15 + 8) * scale)); }
menu_title_x() { echo $(((15 + 50 + 25) * scale)); }
menu_free_x() { echo $((215 * scale)); }
# A flat point of an entry, below its text: where the hover fill shows.
menu_flat() { echo "$((205 * scale)) $(((135 + 55 * $1 + 41) * scale))"; }

# click X Y [BUTTON]: a click at a point of the window.
click() {
    xdotool mousemove --window "$wid" "$1" "$2" sleep 0.1 click "${3:-1}"
}

# Menu order: the entry titles, read from the view table through the headers of print_views.
# (The package check has no print_views and needs no views.)
VIEWS=()
if [ -n "${TOVARO_PRINT_VIEWS:-}" ]; then
    mapfile -t VIEWS < <(wine "$TOVARO_PRINT_VIEWS" 2>/dev/null | tr -d '\r' |
        sed -n 's/^=== \(.*\) ===$/\1/p')
    [ "${#VIEWS[@]}" -eq 4 ] || fail "print_views named ${#VIEWS[@]} views, not 4: ${VIEWS[*]}"
fi

# expected_texts: $work/view-N.txt, the text of each view as print_views gives it.
expected_texts() {
    wine "$TOVARO_PRINT_VIEWS" 2>/dev/null | tr -d '\r' >"$work/print_views.txt"
    local i
    for i in 0 1 2 3; do
        awk -v header="=== ${VIEWS[$i]} ===" \
            '$0 == header { on = 1; next } /^=== .* ===$/ { on = 0 } on' \
            "$work/print_views.txt" | normalise >"$work/view-$i.txt"
        [ -s "$work/view-$i.txt" ] || fail "print_views printed no \"${VIEWS[$i]}\""
    done
}

# read_clipboard FILE: the clipboard's text as the Windows side sees it (CR LF kept).
read_clipboard() {
    wine "$TOVARO_WIN32_PROBE" clipboard >"$1" 2>/dev/null || : >"$1"
}

# expect_clipboard EXPECTED_FILE WHAT [ACTION...]: runs ACTION (e.g. a key press) and reads
# the clipboard until it holds the expected text (up to 15 s: a view is built before it
# copies); the text must have CR LF line ends, and equal the expected text with LF.
expect_clipboard() {
    local expected=$1 what=$2
    shift 2
    for _ in $(seq 20); do
        if [ $# -gt 0 ]; then "$@"; fi
        sleep 0.3
        read_clipboard "$work/clip.raw"
        normalise <"$work/clip.raw" >"$work/clip.txt"
        if cmp -s "$work/clip.txt" "$expected"; then
            if ! perl -0777 -ne 'exit(/(?<!\r)\n/ ? 1 : 0)' "$work/clip.raw"; then
                fail "$what: the copied text has LF line ends, not CR LF"
            fi
            return 0
        fi
        sleep 0.4
    done
    diff "$expected" "$work/clip.txt" | head -n 20 >&2 || true
    fail "$what: the clipboard does not hold the expected text"
}
