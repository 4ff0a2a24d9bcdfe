#!/usr/bin/env bash
# A recorded Windows machine read through the WMI double (real COM, real VARIANTs, the
# registry's adapter memory), then recorded by tovaro-report.exe --json and replayed with
# --from: the same text byte for byte, each view and all four, and the recording of the
# replay is the recording.
#   check_double_round_trip.sh FIXTURE
# Environment (from ctest): TOVARO_WINEPREFIX, TOVARO_WMI_DOUBLE_DLL, TOVARO_REPORT_EXE.
set -euo pipefail
double_dir=$(cd "$(dirname "$0")/../wmi_double" && pwd)
. "$double_dir/double.sh"
fixture=${1:?usage: check_double_round_trip.sh FIXTURE}
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
trap 'double_end; rm -rf "$work"' EXIT
double_use "${TOVARO_WINEPREFIX:?}" "$fixture"

fail() {
    echo "FAIL ($fixture): $*" >&2
    exit 1
}

double_report "$work/machine.json" --json || fail "$double_problem"
grep -q '"platform": "windows"' "$work/machine.json" || fail "no recording: $(head -c 300 "$work/machine.json")"
recording=$(windows_path "$work/machine.json")
for view in "" hardware network diagnostic drivers; do
    args=()
    [ -n "$view" ] && args=(--view "$view")
    double_report "$work/live.txt" "${args[@]}" || fail "$double_problem"
    double_report "$work/replay.txt" --from "$recording" "${args[@]}" || fail "$double_problem"
    cmp -s "$work/live.txt" "$work/replay.txt" || {
        diff -u "$work/live.txt" "$work/replay.txt" | head -30 >&2 || true
        fail "--from its own recording differs (${view:-all views})"
    }
done
double_report "$work/again.json" --from "$recording" --json || fail "$double_problem"
cmp -s "$work/machine.json" "$work/again.json" || {
    diff -u "$work/machine.json" "$work/again.json" | head -30 >&2 || true
    fail "the recording of the replay differs from the recording"
}
# The COM client's record: VARIANT types as WMI delivered them, WMI's figure beside the mend
# (the registry's memory size, the EDID's millimetres).
python3 - "$work/machine.json" "$fixture" <<'PY'
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
gpus = report["wmi"]["cimv2"]["classes"]["Win32_VideoController"]["instances"]
assert all("variant" in p for g in gpus for p in g.values() if "absent" not in p), gpus
if sys.argv[2] == "laptop":
    mended = [g["AdapterRAM"] for g in gpus if "mended" in g["AdapterRAM"]]
    assert mended and mended[0]["value"] == 4293918720 and mended[0]["mended"] > 4293918720, gpus
    monitors = report["wmi"]["wmi"]["classes"]["WmiMonitorBasicDisplayParams"]["instances"]
    sizes = [(m["MaxHorizontalImageSize"].get("value"), m["MaxHorizontalImageSize"].get("mended"))
             for m in monitors]
    assert sizes == [(0, None), (53, None), (34, 344)], sizes
PY
# What the Windows program recorded through the double is the recording the Linux replay test
# reads (tests/wmi_double/recorded/): the same `wmi`. TOVARO_RECORD=1 writes it afresh.
recorded="$double_dir/recorded/$fixture.json"
if [ "${TOVARO_RECORD:-}" = 1 ]; then
    cp "$work/machine.json" "$recorded"
fi
python3 - "$work/machine.json" "$recorded" <<'PY' || fail "the recording differs from recorded/$fixture.json"
import json, sys
fresh, kept = (json.load(open(p, encoding="utf-8"))["wmi"] for p in sys.argv[1:3])
if fresh != kept:
    for key in fresh:
        if fresh[key] != kept.get(key):
            print("wmi." + key + " differs", file=sys.stderr)
    sys.exit(1)
PY
echo "$fixture: recorded through the double, replayed byte for byte"
