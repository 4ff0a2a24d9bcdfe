#!/usr/bin/env bash
# Copying: right-click on a card, then "Copy" (that card) or "Copy all" (the view), and
# Ctrl+C (the view). The clipboard holds CF_UNICODETEXT with CR LF line ends and the text
# tovaro-report prints; the X clipboard (what Linux programs paste from the Wine window) holds
# the same text.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

expected_texts
# The first card of the diagnostic view: its first block, "1. Processor" and its status.
awk 'NF == 0 { exit } { print }' "$work/view-2.txt" >"$work/diagnostic-card-1.txt"
# The hardware view's first card: everything before its last card, "OPERATING SYSTEM".
awk '/^OPERATING SYSTEM$/ { exit } { print }' "$work/view-0.txt" | normalise >"$work/hardware-card-1.txt"

start_window "$TOVARO_WIN32_EXE" window
wait_window

expect_clipboard "$work/hardware-card-1.txt" "hardware view: Copy on the first card" card_menu_choose 1
expect_clipboard "$work/view-0.txt" "hardware view: Copy all" card_menu_choose 2
xdotool key Escape
click "$(menu_free_x)" "$(menu_mid_y 2)"
expect_clipboard "$work/view-2.txt" "diagnostic view: Ctrl+C" xdotool key ctrl+c
expect_clipboard "$work/diagnostic-card-1.txt" "diagnostic view: Copy on the first card" card_menu_choose 1

# Wine hands the text to X as UTF-8 with LF line ends.
xclip -selection clipboard -o | normalise >"$work/x-clipboard.txt"
cmp -s "$work/x-clipboard.txt" "$work/diagnostic-card-1.txt" ||
    fail "the X clipboard holds \"$(cat "$work/x-clipboard.txt")\""
stop_window
echo "copy: Copy, Copy all and Ctrl+C give the report's text with CR LF"
