#!/usr/bin/env python3
"""`tovaro-report --from FILE` of two builds in turns: the median time and peak memory of each.

    bench_recording_turns.py BEFORE_EXE AFTER_EXE FILE [RUNS] [ROUNDS]

Each round runs both builds RUNS times (15), the order turning every run, as text and as
--json, and prints the medians of the wall time and of the maximum resident set, and the
ratio of the times. Peak memory comes from the kernel's account of each child (wait4).
"""
import os
import statistics
import subprocess
import sys
import time


def once(exe, path, json):
    args = [exe, "--from", path] + (["--json"] if json else [])
    start = time.perf_counter()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    return time.perf_counter() - start, usage.ru_maxrss / 1024


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    before, after, path = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    for round_number in range(1, rounds + 1):
        for json in (False, True):
            measured = {before: [], after: []}
            for run in range(runs):
                for exe in (before, after) if run % 2 == 0 else (after, before):
                    measured[exe].append(once(exe, path, json))
            b, a = ([statistics.median(m[0] for m in measured[e]) * 1000 for e in (before, after)])
            bm, am = ([statistics.median(m[1] for m in measured[e]) for e in (before, after)])
            print(f"round {round_number} {'--json' if json else 'text'}: before {b:.1f} ms "
                  f"{bm:.1f} MB, after {a:.1f} ms {am:.1f} MB ({b / a:.2f}x)")


if __name__ == "__main__":
    main()
