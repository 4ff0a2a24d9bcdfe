#!/usr/bin/env bash
# tovaro-report.exe reading a recorded Windows machine through the WMI double prints exactly
# the text worked out by hand for it (expected/FIXTURE.txt), all four views and each alone.
#   check_report.sh FIXTURE
# Environment (from ctest): TOVARO_WINEPREFIX, TOVARO_WMI_DOUBLE_DLL, TOVARO_REPORT_EXE.
# The facts that come from Wine, not from WMI (host name and address, total memory, the
# operating system) stand in the expected text as @HOST@, @IPV4@, @RAM@, @OS_NAME@,
# @OS_BUILD@, filled from the program's own JSON; @DRIVERS@ is fixtures/FIXTURE-drivers.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/double.sh"
fixture=${1:?usage: check_report.sh FIXTURE}
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
trap 'double_end; rm -rf "$work"' EXIT
double_use "${TOVARO_WINEPREFIX:?}" "$fixture"

fail() {
    echo "FAIL ($fixture): $*" >&2
    exit 1
}

export TOVARO_WMI_DOUBLE_LOG
TOVARO_WMI_DOUBLE_LOG=$(windows_path "$work/calls.log")
double_report "$work/all.txt" || fail "$double_problem"
unset TOVARO_WMI_DOUBLE_LOG
double_report "$work/facts.json" --json || fail "$double_problem"

python3 - "$work/facts.json" "$here/expected/$fixture.txt" "$here/fixtures/$fixture-drivers.txt" \
    >"$work/expected.txt" <<'PY'
import json, sys
facts = json.load(open(sys.argv[1], encoding="utf-8"))["os"]
def fact(name):  # schema 2 wraps each fact as {"value": ...}
    v = facts.get(name)
    return v.get("value") if isinstance(v, dict) else v
memory = fact("TotalPhysicalMemory")
gib, rest = divmod(memory, 1 << 30)
if rest * 2 > 1 << 30 or (rest * 2 == 1 << 30 and gib % 2):
    gib += 1
text = open(sys.argv[2], encoding="utf-8").read()
try:
    drivers = open(sys.argv[3], encoding="utf-8").read().rstrip("\n")
except FileNotFoundError:
    drivers = None
fill = {"@HOST@": fact("HostName"), "@IPV4@": fact("HostIPv4") or "N/A", "@RAM@": str(gib),
        "@OS_NAME@": (fact("Name") + " " + fact("Release")), "@OS_BUILD@": fact("Version")}
if drivers is not None:
    fill["@DRIVERS@"] = drivers
for key, value in fill.items():
    text = text.replace(key, value)
sys.stdout.write(text)
PY

if ! cmp -s "$work/expected.txt" "$work/all.txt"; then
    diff -u "$work/expected.txt" "$work/all.txt" | head -60 >&2 || true
    fail "the four views differ from expected/$fixture.txt"
fi

# The queries come first: a class definition is read only where WMI rejected the query that
# named a property the class lacks (fixtures/FIXTURE.rejected lists those classes).
grep '^GetObject ' "$work/calls.log" | sed 's/^GetObject //' | sort -u >"$work/definitions.txt" || true
if [ -f "$here/fixtures/$fixture.rejected" ]; then
    sort -u "$here/fixtures/$fixture.rejected" >"$work/rejected.txt"
else
    : >"$work/rejected.txt"
fi
cmp -s "$work/rejected.txt" "$work/definitions.txt" ||
    fail "class definitions read: $(tr '\n' ' ' <"$work/definitions.txt"), expected: $(tr '\n' ' ' <"$work/rejected.txt")"

# Each view alone is its section of the whole, without the heading.
python3 - "$work/expected.txt" "$work" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-8").read()
parts = text.split("\n\n=== ")
names = ["hardware", "network", "diagnostic", "drivers"]
for name, part in zip(names, parts):
    body = part.split(" ===\n", 1)[1]
    open(f"{sys.argv[2]}/{name}.expected", "w", encoding="utf-8").write(body.rstrip("\n") + "\n")
PY
for view in hardware network diagnostic drivers; do
    double_report "$work/$view.txt" --view "$view" || fail "$double_problem"
    cmp -s "$work/$view.expected" "$work/$view.txt" || {
        diff -u "$work/$view.expected" "$work/$view.txt" | head -30 >&2 || true
        fail "--view $view is not its section of the whole report"
    }
done
echo "$fixture: the report matches expected/$fixture.txt, each view alone too"
