#!/usr/bin/env bash
# A click on each menu entry's icon, on its title and on its free area opens that entry's
# view: after each click Ctrl+C copies exactly the text tovaro-report prints for that view.
# Consecutive clicks always open a different view than the one showing.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

expected_texts
start_window "$TOVARO_WIN32_EXE" window
wait_window
expect_clipboard "$work/view-0.txt" "at start" xdotool key ctrl+c

for part in icon title free; do
    for i in 1 2 3 0; do
        case $part in
        icon) x=$(menu_icon_x) ;;
        title) x=$(menu_title_x) ;;
        free) x=$(menu_free_x) ;;
        esac
        click "$x" "$(menu_mid_y "$i")"
        expect_clipboard "$work/view-$i.txt" "click on the $part of \"${VIEWS[$i]}\"" \
            xdotool key ctrl+c
    done
done
stop_window
echo "menu: icon, title and free area of every entry open its view"
