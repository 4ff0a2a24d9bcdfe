#!/usr/bin/env bash
# Benchmarks of the Windows program under Wine, side by side with the bare window
# (bench_bare_window.exe: the same font, one line of text, no WMI) and with the bare window
# that first composes the hardware report from WMI (bench_bare_window_report.exe), which
# tells the window's own cost from Wine's WMI: figures, no verdict.
#   - start to first paint: from CreateProcess until the first card's fill shows on the X
#     screen at client point (700, 31) (win32_probe first-paint polls the screen); runs
#     alternate between the programs, and the order turns every run;
#   - peak memory: PeakWorkingSetSize (Wine reads the process's VmHWM) one second after the
#     first paint;
#   - the exe's size stripped and the DLLs it imports.
#
#   tests/bench/win32/bench_window.sh BUILD [RUNS]      (default 15 runs of each)
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-15}
session_script=$(cd "$(dirname "$0")/../../win32" && pwd)/session.sh
exe=$build/bin/tovaro-ultimate-tool.exe
bare=$build/bin/bench_bare_window.exe
bare_report=$build/bin/bench_bare_window_report.exe
probe=$build/tests/win32_probe.exe
for f in "$exe" "$bare" "$bare_report" "$probe"; do
    [ -f "$f" ] || { echo "missing $f: build the Windows tree first" >&2; exit 1; }
done

session=$build/win32-session
started_session=
if [ ! -s "$session/display" ] || ! kill -0 "$(cat "$session/xvfb.pid" 2>/dev/null)" 2>/dev/null; then
    "$session_script" start "$session" >/dev/null
    started_session=1
fi
finish() { if [ -n "$started_session" ]; then "$session_script" stop "$session" >/dev/null; fi; }
trap finish EXIT
export DISPLAY=$(cat "$session/display") WINEPREFIX=$build/wineprefix-gui WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

windows_path() { echo "Z:${1//\//\\}"; }
# One start: "first_paint_ms=N peak_working_set_kb=M".
measure() {
    wine "$probe" first-paint "$(windows_path "$1")" 700 31 1e1e1e 60000 2>/dev/null | tr -d '\r'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A warm-up start of each, not counted: the first start of a prefix fills Wine's caches.
measure "$bare" >/dev/null
measure "$bare_report" >/dev/null
measure "$exe" >/dev/null
: >"$build/bench-window.txt"
for i in $(seq "$runs"); do
    case $((i % 3)) in
    1) order=("$bare" "$exe" "$bare_report") ;;
    2) order=("$exe" "$bare_report" "$bare") ;;
    0) order=("$bare_report" "$bare" "$exe") ;;
    esac
    for program in "${order[@]}"; do
        line=$(measure "$program")
        [ -n "$line" ] || { echo "run $i: $(basename "$program") painted nothing" >&2; exit 1; }
        echo "$(basename "$program") $line" >>"$build/bench-window.txt"
    done
done
field() { grep "^$1 " "$build/bench-window.txt" | sed -n "s/.*$2=\([0-9.]*\).*/\1/p"; }
paint_exe=$(field tovaro-ultimate-tool.exe first_paint_ms | median)
paint_bare=$(field bench_bare_window.exe first_paint_ms | median)
paint_bare_report=$(field bench_bare_window_report.exe first_paint_ms | median)
peak_exe=$(field tovaro-ultimate-tool.exe peak_working_set_kb | median)
peak_bare=$(field bench_bare_window.exe peak_working_set_kb | median)
peak_bare_report=$(field bench_bare_window_report.exe peak_working_set_kb | median)

stripped=$(mktemp)
x86_64-w64-mingw32-strip -o "$stripped" "$exe"
size=$(stat -c %s "$stripped")
rm -f "$stripped"
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -f | tr '\n' ' ')

echo "Runs: $runs of each, alternating (raw figures: $build/bench-window.txt)"
printf 'Start to first painted hardware report: %.1f ms median; bare window %.1f ms; ratio %.2f (goal <= 1.5)\n' \
    "$paint_exe" "$paint_bare" "$(ratio "$paint_exe" "$paint_bare")"
printf '  bare window that first reads the hardware report from WMI (the WMI floor): %.1f ms; ratio to it %.2f (goal <= 1.15)\n' \
    "$paint_bare_report" "$(ratio "$paint_exe" "$paint_bare_report")"
printf 'Peak working set (VmHWM): %d KiB median; bare window %d KiB; ratio %.2f (goal <= 1.3)\n' \
    "$peak_exe" "$peak_bare" "$(ratio "$peak_exe" "$peak_bare")"
printf '  bare window that first reads the hardware report from WMI (the WMI floor): %d KiB; ratio to it %.2f (goal <= 1.1)\n' \
    "$peak_bare_report" "$(ratio "$peak_exe" "$peak_bare_report")"
printf 'Stripped exe: %d bytes (%.2f MiB; goal <= 1 MiB)\n' "$size" "$(ratio "$size" 1048576)"
echo "Imported DLLs: $imports"
