#!/bin/bash
# The fleet table of tests/fleet/folder in each format, and one machine's page, against the
# committed outputs in tests/fleet/golden. `--update` writes them afresh (look at the diff).
#   tests/fleet/check_golden.sh BUILD_DIR [--update]
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
report=$build/bin/tovaro-report
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$here"  # the folder's name, as given, is part of the page
"$report" --fleet folder >"$out/fleet.txt" || exit 1
"$report" --fleet folder --format csv >"$out/fleet.csv" || exit 1
"$report" --fleet folder --format csv --sort ram >"$out/fleet-by-ram.csv" || exit 1
"$report" --fleet folder --format html --output "$out/fleet.html" || exit 1
"$report" --from folder/hostile.json --html --output "$out/hostile.html" || exit 1
if [ "${2:-}" = --update ]; then
    cp "$out"/* "$here/golden/"
    echo "updated $here/golden"
    exit 0
fi
status=0
for f in fleet.txt fleet.csv fleet-by-ram.csv fleet.html hostile.html; do
    if ! cmp -s "$out/$f" "golden/$f"; then
        echo "FAIL: $f differs from tests/fleet/golden/$f:"
        diff "golden/$f" "$out/$f" | head -20
        status=1
    fi
done
[ $status = 0 ] && echo "ok: the fleet table and the page as committed"
exit $status
