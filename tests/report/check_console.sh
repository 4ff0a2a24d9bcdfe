#!/usr/bin/env bash
# tovaro-report.exe on a console: under a pseudo-terminal Wine gives the program a console
# (its conhost draws on the terminal), where every "•" and "é" must arrive whole, not as
# replacement marks of its bytes written one at a time.
#   check_console.sh REPORT_EXE      (TOVARO_WINEPREFIX: the prefix to run in)
set -euo pipefail
exe=${1:?usage: check_console.sh REPORT_EXE}
export WINEPREFIX=${TOVARO_WINEPREFIX:?} WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The same views through a pipe: the bytes as written, to count the bullets against.
wine "$exe" --view hardware >"$work/pipe.txt" 2>/dev/null
bullets=$(grep -o '•' "$work/pipe.txt" | wc -l)
[ "$bullets" -ge 4 ] || fail "only $bullets bullets in the piped hardware view"

# `script` runs the commands on a pseudo-terminal and keeps what the terminal received.
script -qec "wine '$exe' --view hardware; wine '$exe' --view 'é'" "$work/console.raw" \
    >/dev/null </dev/null || true  # the second one ends with status 2
# Drop conhost's control sequences (cursor moves, erase), keep the characters.
sed 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$work/console.raw" >"$work/console.txt"
if grep -q $'\xef\xbf\xbd' "$work/console.txt"; then
    fail "replacement marks on the console: $(grep -a -m 3 $'\xef\xbf\xbd' "$work/console.txt")"
fi
shown=$(grep -o '•' "$work/console.txt" | wc -l)
[ "$shown" -eq "$bullets" ] || fail "$shown of $bullets bullets arrived on the console"
grep -q "unknown view 'é'" "$work/console.txt" ||
    fail "the message with é did not arrive whole: $(grep -a unknown "$work/console.txt")"
echo "console: $bullets bullets and the é arrive whole"
