#!/bin/bash
# The Windows program's fleet table and pages, under Wine, byte for byte the committed Linux
# outputs, each written with --output (a temporary file renamed into place on Windows too).
#   tests/fleet/check_wine_fleet.sh EMULATOR TOVARO-REPORT.EXE
set -u
emulator=$1
exe=$2
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$here"
status=0
check() {
    local golden=$1
    shift
    if ! "$emulator" "$exe" "$@" --output "$out/$golden"; then
        echo "FAIL: tovaro-report.exe $* --output ended with an error"
        status=1
    elif ! cmp -s "$out/$golden" "golden/$golden"; then
        echo "FAIL: tovaro-report.exe $* differs from tests/fleet/golden/$golden:"
        diff "golden/$golden" "$out/$golden" | head -10
        status=1
    fi
}
check fleet.txt --fleet folder
check fleet.csv --fleet folder --format csv
check fleet-by-ram.csv --fleet folder --format csv --sort ram
check fleet.html --fleet folder --format html
check hostile.html --from folder/hostile.json --html
leftover=$(ls -A "$out" | grep -v -x -e fleet.txt -e fleet.csv -e fleet-by-ram.csv -e fleet.html -e hostile.html)
[ -z "$leftover" ] || { echo "FAIL: files left beside the outputs: $leftover"; status=1; }
[ $status = 0 ] && echo "ok: the Windows program's table and pages are the Linux ones"
exit $status
