#!/usr/bin/env python3
"""`tovaro-report --from` against the live report it stands for; prints medians and ratios.

Usage: bench_replay.py LINUX_BUILD [WINDOWS_BUILD] [ROUNDS]

Linux: this machine's report against --from its own recording, and --from the recorded
Windows laptop of the WMI double (444 drivers). Windows (when the Windows build is given),
under Wine in its test prefix: tovaro-report.exe reading that laptop through the WMI double
against --from the program's own recording of it. Runs alternate, so load hits both alike.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

if len(sys.argv) > 1 and sys.argv[1] == "--wine-rounds":
    exe, recorded, n = sys.argv[2], sys.argv[3], int(sys.argv[4])
    a, b = [], []
    for _ in range(n):
        for times, command in ((a, ["wine", exe]), (b, ["wine", exe, "--from", recorded])):
            start = time.perf_counter()
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            times.append(time.perf_counter() - start)
    ratio = statistics.median(y / x for x, y in zip(a, b))
    print(f"Wine, the Windows laptop through the WMI double (444 drivers): live "
          f"{statistics.median(a) * 1000:.0f} ms, --from its recording "
          f"{statistics.median(b) * 1000:.0f} ms, median ratio {ratio:.2f} ({n} rounds)")
    sys.exit(0)

here = os.path.dirname(os.path.abspath(__file__))
source = os.path.abspath(os.path.join(here, "..", "..", ".."))
linux_build = os.path.abspath(sys.argv[1])
windows_build = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] != "-" else None
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 21
laptop = os.path.join(source, "tests", "wmi_double", "fixtures", "laptop.json")


def timed(command, env=None):
    start = time.perf_counter()
    subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def compare(label, live, replay, env=None):
    a, b = [], []
    for _ in range(rounds):
        a.append(timed(live, env))
        b.append(timed(replay, env))
    ma, mb = statistics.median(a), statistics.median(b)
    ratios = statistics.median(y / x for x, y in zip(a, b))
    print(f"{label}: live {ma * 1000:.1f} ms, --from {mb * 1000:.1f} ms, "
          f"median ratio {ratios:.2f} ({rounds} rounds)")


report = os.path.join(linux_build, "bin", "tovaro-report")
with tempfile.TemporaryDirectory() as work:
    recording = os.path.join(work, "machine.json")
    with open(recording, "wb") as out:
        subprocess.run([report, "--json"], stdout=out, check=False)
    compare("Linux, this machine", [report], [report, "--from", recording])
    compare("Linux, the recorded Windows laptop (444 drivers) against this machine's live report",
            [report], [report, "--from", laptop])

    if windows_build:
        exe = os.path.join(windows_build, "bin", "tovaro-report.exe")
        prefix = os.path.join(windows_build, "wineprefix")
        dll = os.path.join(windows_build, "tests", "wmi_double.dll")
        script = f"""
        set -e
        . {source}/tests/wmi_double/double.sh
        double_use {prefix} laptop
        trap double_end EXIT
        wine {exe} --json > {work}/laptop-recorded.json
        python3 {__file__} --wine-rounds {exe} {work}/laptop-recorded.json {rounds}
        """
        env = dict(os.environ, TOVARO_WMI_DOUBLE_DLL=dll, WINEDEBUG="-all")
        env.pop("DISPLAY", None)
        subprocess.run(["bash", "-c", script], env=env, check=False)
