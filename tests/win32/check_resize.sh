#!/usr/bin/env bash
# After a resize the window shows what a fresh window of its new size shows, pixel for pixel:
# the frame dragged wider and narrower in small steps, taller and shorter, maximized and
# restored, minimized and restored, also with a long view scrolled part way. The fresh
# picture is the same window made to paint all of itself at once (win32_probe repaint): its
# layout follows from its size and scroll position alone, so that is what a new window shows.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

start_window "$TOVARO_WIN32_EXE" window
wait_window
read_rects 1
away() { xdotool mousemove 2550 2190; }  # off the window (also when maximized): no hover

# settled FILE: snaps until two pictures 0.3 s apart are the same (the window has painted).
settled() {
    local i
    snap "$1"
    for i in $(seq 20); do
        sleep 0.3
        snap "$work/settle.png"
        [ "$(compare -metric AE "$1" "$work/settle.png" null: 2>&1 || true)" = 0 ] && return 0
        cp "$work/settle.png" "$1"
    done
}

# same_as_fresh WHAT: the window now equals itself repainted whole.
same_as_fresh() {
    local what=$1 differ box
    away
    settled "$work/after.png"
    wine "$TOVARO_WIN32_PROBE" repaint "$TITLE" >/dev/null 2>&1 || fail "$what: cannot repaint"
    settled "$work/fresh.png"
    differ=$(compare -metric AE "$work/after.png" "$work/fresh.png" "$work/diff.png" 2>&1 || true)
    if [ "$differ" != 0 ]; then
        box=$(compare "$work/after.png" "$work/fresh.png" -compose src -highlight-color white \
            -lowlight-color black miff:- 2>/dev/null | convert - -trim -format '%wx%h%X%Y' info: || true)
        fail "$what: $differ pixels differ from a fresh window of size $(client_size) (in $box)"
    fi
}

# drag AXIS FROM TO STEP: the client area's width (w) or height (h) from FROM to TO in STEPs,
# a frame dragged by hand.
drag() {
    local axis=$1 value=$2 to=$3 step=$4 width height
    read -r width height < <(client_size | tr 'x' ' ')
    while :; do
        if [ "$axis" = w ]; then width=$value; else height=$value; fi
        xdotool windowsize "$wid" "$width" "$height"
        sleep 0.05
        [ "$value" -eq "$to" ] && break
        if [ "$step" -gt 0 ]; then value=$((value + step > to ? to : value + step))
        else value=$((value + step < to ? to : value + step)); fi
    done
}

same_as_fresh "opened"
drag w 1150 1290 10
same_as_fresh "dragged wider in 10 px steps"
drag w 1290 760 -30
same_as_fresh "dragged narrower in 30 px steps"
drag h 1000 1200 7
same_as_fresh "dragged taller in 7 px steps"
drag h 1200 640 -40
same_as_fresh "dragged shorter in 40 px steps"
xdotool windowsize "$wid" 1150 1000
same_as_fresh "back to 1150x1000 in one step"

wine "$TOVARO_WIN32_PROBE" show "$TITLE" max >/dev/null 2>&1
same_as_fresh "maximized"
wine "$TOVARO_WIN32_PROBE" show "$TITLE" restore >/dev/null 2>&1
same_as_fresh "restored after maximizing"

# A long view scrolled part way, then resized: the scroll position is clamped, nothing stale.
click "$(menu_free_x)" "$(menu_mid_y 3)"
read_rects 1
xdotool mousemove --window "$wid" $(in_content) click 1
xdotool key Page_Down Page_Down
same_as_fresh "driver view scrolled two pages"
settled "$work/scrolled.png"
wine "$TOVARO_WIN32_PROBE" show "$TITLE" min >/dev/null 2>&1
sleep 0.5
wine "$TOVARO_WIN32_PROBE" show "$TITLE" restore >/dev/null 2>&1
same_as_fresh "restored after minimizing"
differ=$(compare -metric AE "$work/scrolled.png" "$work/after.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "minimized and restored, the view is not as it was: $differ pixels differ"
drag w 1150 900 -25
same_as_fresh "scrolled view dragged narrower"
drag h 1000 1300 20
same_as_fresh "scrolled view dragged taller"
stop_window
echo "resize: every picture after a resize equals a fresh window's"
