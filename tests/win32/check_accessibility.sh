#!/usr/bin/env bash
# Accessibility: the main window is named by its title exactly, "&" kept; the menu entries and
# the action-row buttons are child windows whose accessible names are their titles (what a
# screen reader says), on every view that has buttons; the logo is named "tovaro", and each card's name is its text (title, status,
# content), as copying gives it. Wine gives every such object the role "client", so names
# are what is checked.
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
expect_names "hardware view" "${menu[@]}" tovaro "💻 Windows info" "⚙️ System info"
# The window itself is named by its title, "&" and all.
main_name=$(grep '^main	' "$work/names.txt" | cut -f2-)
[ "$main_name" = "$TITLE" ] || fail "the main window's accessible name is \"$main_name\", not \"$TITLE\""
click "$(menu_free_x)" "$(menu_mid_y 2)"
expect_names "diagnostic view" "${menu[@]}" "🎮 DirectX Diagnostic"
# Every card of the view, its text as one name (names of several lines go out line by line).
expected_texts
perl -0777 -e '
    open my $n, "<", $ARGV[0] or die; my $names = <$n>;
    open my $v, "<", $ARGV[1] or die; my $view = <$v>;
    for my $card (split /\n\n/, $view) {
        $card =~ s/\n+$//;
        die "no child window named \"$card\"\n" if index($names, "window\t$card\n") < 0;
    }' "$work/names.txt" "$work/view-2.txt" || fail "diagnostic view: a card is not named by its text"
click "$(menu_free_x)" "$(menu_mid_y 3)"
expect_names "driver view" "${menu[@]}" "📦 Add/Remove driver software" "🔄 Windows driver update"
stop_window
echo "accessibility: menu entries and buttons named by their titles"
