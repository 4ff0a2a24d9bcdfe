#!/usr/bin/env bash
# At 192 DPI (Wine's LogPixels) the window is twice the size and every measure doubles: the
# client area is 2300x2000, each part of the shell (sidebar, logo, menu entries, content area,
# first card) lies at twice the place and size it has at 96 DPI, the flat points show their
# colours, and a click on an entry opens its view.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

key='HKCU\Control Panel\Desktop'
old=$( (wine reg query "$key" /v LogPixels 2>/dev/null || true) | tr -d '\r' |
      sed -n 's/.*REG_DWORD *//p')
restore() {
    if [ -n "$old" ]; then
        wine reg add "$key" /v LogPixels /t REG_DWORD /d "$((old))" /f >/dev/null 2>&1 || true
    else
        wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true
    fi
    cleanup
}
trap restore EXIT

# shell_rects FILE: the parts whose places come from the shell's measures alone (not from
# measured text), one "CLASS X Y W H" line each, from the last read_rects.
shell_rects() {
    awk -F'\t' '$1 ~ /^Tovaro(Sidebar|Logo|MenuEntry|Content|Viewport)$/ ||
                 ($1 == "TovaroCard" && !card++) { print $1, $2, $3, $4, ($1 == "TovaroCard" ? "" : $5) }' \
        "$work/rects.txt" >"$1"
}

expected_texts
wine reg add "$key" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
start_window "$TOVARO_WIN32_EXE" window96
wait_window
read_rects 1
[ "$dpi" -eq 96 ] || fail "the window runs at $dpi DPI, expected 96"
shell_rects "$work/rects-96.txt"
awk '{ print $1, $2 * 2, $3 * 2, $4 * 2, ($5 == "" ? "" : $5 * 2) }' "$work/rects-96.txt" >"$work/doubled.txt"
stop_window

wine reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
start_window "$TOVARO_WIN32_EXE" window
wait_window
size=$(client_size)
[ "$size" = "2300x2000" ] || fail "client area at 192 DPI is $size, expected 2300x2000"
read_rects 1
[ "$dpi" -eq 192 ] || fail "the window runs at $dpi DPI, expected 192"
shell_rects "$work/rects-192.txt"
diff "$work/doubled.txt" "$work/rects-192.txt" >&2 ||
    fail "at 192 DPI the shell's parts are not at twice their 96 DPI places (above: < doubled, > seen)"
read -r b1x b1y b2x b2y b3x b3y < <(background_points)
read -r s1x s1y s2x s2y < <(sidebar_points)
read -r c1x c1y c2x c2y < <(card_strip 0)
wait_pixels "opened at 192 DPI" \
    "$b1x" "$b1y" 121212  "$b2x" "$b2y" 121212  "$b3x" "$b3y" 121212 \
    "$s1x" "$s1y" 181818  "$s2x" "$s2y" 181818 \
    "$c1x" "$c1y" 1e1e1e  "$c2x" "$c2y" 1e1e1e
xdotool mousemove --window "$wid" "$(menu_title_x)" "$(menu_mid_y 2)"
wait_pixels "pointer on \"${VIEWS[2]}\" at 192 DPI" $(menu_flat 2) 262626 $(menu_flat 1) 181818
click "$(menu_title_x)" "$(menu_mid_y 2)"
expect_clipboard "$work/view-2.txt" "click on \"${VIEWS[2]}\" at 192 DPI" xdotool key ctrl+c
stop_window
echo "192 DPI: 2300x2000, doubled measures"
