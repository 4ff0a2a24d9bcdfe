# Shared by the window checks: the session's display and prefix, starting and ending the
# program, finding its X window, reading pixels. Sourced, not run.
#
# The environment (set by ctest, see win32_tests.cmake): TOVARO_WIN32_SESSION (the session
# folder of session.sh), TOVARO_WIN32_EXE, TOVARO_WIN32_PROBE, TOVARO_REPORT (tovaro-report.exe).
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
            # The window's parts, for the checks that have the probe (the package check has not).
            if [ -n "${TOVARO_WIN32_PROBE:-}" ]; then read_rects; fi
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

# colour_count FILE WxH+X+Y RRGGBB: the pixels of exactly that colour in the box (counted: the
# inside of a glyph or a fill is the exact colour, whatever Wine does at edges).
colour_count() {
    convert "$1" -crop "$2" +repage -fill black +opaque "#$3" -fill white -opaque "#$3" \
        -format '%[fx:round(mean*w*h)]' info:
}

# poll COMMAND...: runs COMMAND every 0.2 s until it succeeds, for 15 s at most; fails with
# the last try: the window paints when it is ready, not at a fixed time.
poll() {
    for _ in $(seq 74); do
        if "$@"; then return 0; fi
        sleep 0.2
    done
    "$@"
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

# Where the window's parts are: read from Windows itself (win32_probe rects: the child
# windows' rectangles in client pixels, at the window's DPI), never worked out here. Points
# inside a part that has no window of its own (an entry's icon, a card's top strip) are parts
# of its rectangle, or a few pixels in from an edge, scaled by `px`; they lie in flat areas,
# away from text and edges.
dpi=96

# read_rects: $work/rects.txt and $dpi, once the menu is there and, when given, at least N
# cards show (up to 15 s: the window builds its view after it opens).
read_rects() {
    local cards=${1:-0}
    for _ in $(seq 75); do
        wine "$TOVARO_WIN32_PROBE" rects "$TITLE" 2>/dev/null | tr -d '\r' >"$work/rects.txt" || true
        if [ "$(grep -c '^TovaroMenuEntry' "$work/rects.txt")" -ge 4 ] &&
            [ "$(grep -c '^TovaroCard' "$work/rects.txt")" -ge "$cards" ]; then
            dpi=$(awk -F'\t' '$1 == "dpi" { print $2 }' "$work/rects.txt")
            return 0
        fi
        sleep 0.2
    done
    fail "the window's parts are not all there: $(cut -f1 "$work/rects.txt" | sort | uniq -c | tr '\n' ' ')"
}

# px N: N pixels at 96 DPI, at the window's DPI.
px() { echo $(($1 * dpi / 96)); }

# rect CLASS [N]: "X Y W H" of the Nth (from 0) visible child window of CLASS, from the last
# read_rects; `rect client` is "0 0 W H" of the client area.
rect() {
    awk -F'\t' -v class="$1" -v n="${2:-0}" '
        class == "client" && $1 == "client" { print 0, 0, $2, $3; found = 1; exit }
        $1 == class && n-- == 0 { print $2, $3, $4, $5; found = 1; exit }
        END { exit !found }' "$work/rects.txt" || fail "no window of class $1 (number ${2:-0})"
}
# entry_rect I: the rectangle of the Ith menu entry, found by its title (by its place where
# the check has no titles).
entry_rect() {
    if [ "${#VIEWS[@]}" -eq 0 ]; then
        rect TovaroMenuEntry "$1"
        return
    fi
    awk -F'\t' -v title="${VIEWS[$1]}" '$1 == "TovaroMenuEntry" && $6 == title {
        print $2, $3, $4, $5; found = 1; exit } END { exit !found }' "$work/rects.txt" ||
        fail "no menu entry \"${VIEWS[$1]}\""
}
# card_rect I: the Ith card of the view now showing (read afresh).
card_rect() {
    read_rects "$(($1 + 1))"
    rect TovaroCard "$1"
}

# The menu entries: the middle of an entry's height; its icon in the square at its left end,
# its title a third of the way along, its free area at the right end; a flat point near its
# bottom right, where the hover fill shows.
menu_mid_y() { local x y w h; read -r x y w h < <(entry_rect "$1"); echo $((y + h / 2)); }
menu_icon_x() { local x y w h; read -r x y w h < <(entry_rect 0); echo $((x + h / 2)); }
menu_title_x() { local x y w h; read -r x y w h < <(entry_rect 0); echo $((x + w / 3)); }
menu_free_x() { local x y w h; read -r x y w h < <(entry_rect 0); echo $((x + w - h / 5)); }
menu_flat() {
    local x y w h
    read -r x y w h < <(entry_rect "$1")
    echo "$((x + w - $(px 20))) $((y + h - $(px 4)))"
}

# The flat points of the shell: the window background in the margins left of, right of and
# below the content area; the sidebar between the menu and the caption, in its middle and
# near its left edge.
background_points() {
    local cx cy cw ch sx sy sw sh _ w h
    read -r cx cy cw ch < <(rect TovaroContent)
    read -r sx sy sw sh < <(rect TovaroSidebar)
    read -r _ _ w h < <(rect client)
    echo "$(((sx + sw + cx) / 2)) $((cy + ch / 2))" \
        "$(((cx + cw + w) / 2)) $((cy + ch / 2))" \
        "$((cx + cw / 2)) $(((cy + ch + h) / 2))"
}
# below_content: a point of the bottom margin, clear of the menu (no hover fill anywhere);
# in_content: a point in the lower part of the content area.
below_content() { background_points | cut -d' ' -f5-6; }
in_content() {
    local cx cy cw ch
    read -r cx cy cw ch < <(rect TovaroContent)
    echo "$((cx + cw / 2)) $((cy + ch * 9 / 10))"
}
sidebar_points() {
    local sx sy sw sh ex ey ew eh lx ly lw lh
    read -r sx sy sw sh < <(rect TovaroSidebar)
    read -r ex ey ew eh < <(entry_rect 3)
    read -r lx ly lw lh < <(rect TovaroLabel)
    local y=$(((ey + eh + ly) / 2))
    echo "$((sx + sw / 2)) $y $((sx + $(px 5))) $y"
}
# card_strip I: two points of the Ith card's top strip, above its title: the middle and near
# the right end (clear of the rounded corner).
card_strip() {
    local x y w h
    read -r x y w h < <(card_rect "$1")
    echo "$((x + w / 2)) $((y + $(px 3))) $((x + w - $(px 15))) $((y + $(px 3)))"
}
# card_status_box I WIDTH HEIGHT TOP: "WxH+X+Y" of a box at the right end of the Ith card's
# header, where its status stands: WIDTH x HEIGHT pixels (at 96 DPI), TOP below the card's top.
card_status_box() {
    local x y w h
    read -r x y w h < <(card_rect "$1")
    echo "$(px "$2")x$(px "$3")+$((x + w - $(px "$2") - $(px 5)))+$((y + $(px "$4")))"
}

# card_menu_choose N: right-click inside the first card's top strip and, once the card menu
# shows, choose its Nth item (1 "Copy", 2 "Copy all") with the keyboard. Returns at once when
# the menu did not open, so a caller that polls tries again.
card_menu_choose() {
    local x y
    read -r x y _ < <(card_strip 0)
    click "$x" "$y" 3
    wine "$TOVARO_WIN32_PROBE" shown TovaroPopupMenu 5000 >/dev/null 2>&1 || return 0
    local n
    for n in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
}

# click X Y [BUTTON]: a click at a point of the window.
click() {
    xdotool mousemove --window "$wid" "$1" "$2" sleep 0.1 click "${3:-1}"
}

# Menu order: the entry titles, read from the view table through the headers of the report.
# (The package check has no report and needs no views.)
VIEWS=()
if [ -n "${TOVARO_REPORT:-}" ]; then
    mapfile -t VIEWS < <(wine "$TOVARO_REPORT" 2>/dev/null | tr -d '\r' |
        sed -n 's/^=== \(.*\) ===$/\1/p')
    [ "${#VIEWS[@]}" -eq 4 ] || fail "tovaro-report named ${#VIEWS[@]} views, not 4: ${VIEWS[*]}"
fi

# expected_texts: $work/view-N.txt, the text of each view as tovaro-report prints it.
expected_texts() {
    wine "$TOVARO_REPORT" 2>/dev/null | tr -d '\r' >"$work/report.txt"
    local i
    for i in 0 1 2 3; do
        awk -v header="=== ${VIEWS[$i]} ===" \
            '$0 == header { on = 1; next } /^=== .* ===$/ { on = 0 } on' \
            "$work/report.txt" | normalise >"$work/view-$i.txt"
        [ -s "$work/view-$i.txt" ] || fail "tovaro-report printed no \"${VIEWS[$i]}\""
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
