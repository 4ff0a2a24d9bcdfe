#!/usr/bin/env bash
# Starts an installed tovaro-ultimate-tool under its own Xvfb and checks it: the window
# appears and shows the hardware report, the program printed no asset warning, and neither
# the program nor the X server outlives the check.
#
#   tests/packaging/run_installed.sh PROGRAM OUT_DIR
#
# OUT_DIR receives the screenshot and the program's output (see capture_window.sh).
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 PROGRAM OUT_DIR" >&2; exit 2; }
program=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
title="tovaro Hardware & Driver information"
# The hardware view's two card titles cover about 1000 green pixels of the content area and
# its cards some 500000 pixels of card background; an empty content area has neither.
min_green=${MIN_GREEN_PIXELS:-400}
min_card=${MIN_CARD_PIXELS:-50000}

fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$out"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$here/capture_window.sh" "$program" "$title" "$min_green" "$min_card" "$out" || status=$?

echo "-- standard output:"; cat "$out/stdout.txt" 2>/dev/null || true
echo "-- standard error:"; cat "$out/stderr.txt" 2>/dev/null || true
[ "$status" -eq 0 ] || fail "$program did not show the report (see $out)"
echo "$(cat "$out/content.txt"); screenshot: $out/screenshot.png"

if grep -hE "^(Font|Logo) warning:" "$out/stdout.txt" "$out/stderr.txt"; then
    fail "$program did not find its assets"
fi

# xvfb-run signals its server and returns without waiting for it.
gone() { for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done; return 1; }
pid=$(cat "$out/pid.txt")
gone "$pid" || fail "$program (pid $pid) still running"
xserver=$(cat "$out/xserver-pid.txt" 2>/dev/null || true)
[ -n "$xserver" ] || fail "the X server's pid is unknown"
gone "$xserver" || fail "the X server (pid $xserver) is still running"
