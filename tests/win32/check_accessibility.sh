#!/usr/bin/env bash
# Accessibility: the menu entries and the action-row buttons are child windows whose
# accessible names are their titles (what a screen reader says), on every view that has
# buttons. Wine gives every such object the role "client", so names are what is checked.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

start_window "$TOVARO_WIN32_EXE" window
wait_window

# expect_names WHAT NAME...: each NAME is the accessible name of a child window.
expect_names() {
    local what=$1 name
    shift
    for _ in $(seq 20); do
        wine "$TOVARO_WIN32_PROBE" names "$TITLE" 2>/dev/null | tr -d '\r' >"$work/names.txt" || true
        local missing=
        for name in "$@"; do
            grep -qxF "window	$name" "$work/names.txt" || missing+=" \"$name\""
        done
        [ -z "$missing" ] && return 0
        sleep 0.5
    done
    fail "$what: no child window named$missing; names: $(grep '^window' "$work/names.txt" | cut -f2 | tr '\n' '|')"
}

menu=("${VIEWS[@]}")
expect_names "hardware view" "${menu[@]}" "💻 Windows info" "⚙️ System info"
click "$(menu_free_x)" "$(menu_mid_y 2)"
expect_names "diagnostic view" "${menu[@]}" "🎮 DirectX Diagnostic"
click "$(menu_free_x)" "$(menu_mid_y 3)"
expect_names "driver view" "${menu[@]}" "📦 Add/Remove driver software" "🔄 Windows driver update"
stop_window
echo "accessibility: menu entries and buttons named by their titles"
