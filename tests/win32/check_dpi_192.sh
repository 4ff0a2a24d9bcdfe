#!/usr/bin/env bash
# At 192 DPI (Wine's LogPixels) the window is twice the size and every measure doubles: the
# client area is 2300x2000, the flat points of the 96 DPI check show their colours at twice
# the coordinates, and a click on an entry's doubled place opens its view.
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
wine reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null

expected_texts
scale=2
start_window "$TOVARO_WIN32_EXE" window
wait_window
size=$(client_size)
[ "$size" = "2300x2000" ] || fail "client area at 192 DPI is $size, expected 2300x2000"
wait_pixels "opened at 192 DPI" \
    $(at 250 500) 121212  $(at 1140 500) 121212  $(at 700 995) 121212 \
    $(at 120 600) 181818  $(at 5 400) 181818 \
    $(at 700 31) 1e1e1e  $(at 1110 31) 1e1e1e
xdotool mousemove --window "$wid" "$(menu_title_x)" "$(menu_mid_y 2)"
wait_pixels "pointer on \"${VIEWS[2]}\" at 192 DPI" $(menu_flat 2) 262626 $(menu_flat 1) 181818
click "$(menu_title_x)" "$(menu_mid_y 2)"
expect_clipboard "$work/view-2.txt" "click on \"${VIEWS[2]}\" at 192 DPI" xdotool key ctrl+c
stop_window
echo "192 DPI: 2300x2000, doubled measures"
