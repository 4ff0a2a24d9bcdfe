"""The fleet table of many laptop-size recordings, in each format, as whole processes: the time
and the peak memory (the process's own high-water mark), against the peak of reading the
largest single recording (`--from FILE --json`). Goal: 1,000 recordings under 2 s per format,
memory bounded by the largest recording, not by their number.

bench_fleet_table.py BUILD_DIR [MACHINES [ROUNDS]]
The recordings are made from the WMI double's laptop (444 drivers), each with its own serial
number and host name, and 450 drivers each.
"""
import copy
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = pathlib.Path(sys.argv[1]).resolve()
machines = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
source = pathlib.Path(__file__).resolve().parents[3]
report = str(build / "bin" / "tovaro-report")


def run(arguments):
    """Seconds and peak resident kilobytes of one run."""
    start = time.perf_counter()
    child = subprocess.Popen([report] + arguments, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{arguments}: exit status {status}")
    return seconds, usage.ru_maxrss


laptop = json.loads((source / "tests/wmi_double/fixtures/laptop.json").read_text())
classes = laptop["wmi"]["cimv2"]["classes"]
drivers = classes["Win32_PnPSignedDriver"]["instances"]
while len(drivers) < 450:
    extra = copy.deepcopy(drivers[len(drivers) % 400])
    extra["DeviceName"]["value"] = f"{extra['DeviceName']['value'] or 'Device'} #{len(drivers)}"
    drivers.append(extra)
work = pathlib.Path(tempfile.mkdtemp(prefix="bench-fleet-"))
try:
    folder = work / "fleet"
    folder.mkdir()
    sizes = []
    for i in range(machines):
        classes["Win32_BIOS"]["instances"][0]["SerialNumber"]["value"] = f"SN{i:06d}"
        laptop["os"]["HostName"]["value"] = f"pc{i:04d}"
        laptop["machine"]["host"] = f"pc{i:04d}"
        text = json.dumps(laptop, indent=2)
        (folder / f"pc{i:04d}.json").write_text(text)
        (folder / f"pc{i:04d}.status.json").write_text('{"result": "ok"}\n')
        sizes.append(len(text))
    largest = folder / "pc0000.json"
    print(f"{machines} recordings of {statistics.mean(sizes) / 1024:.0f} KiB each "
          f"({sum(sizes) / 2**20:.0f} MiB), {len(drivers)} drivers each; {rounds} rounds, medians")
    single = [run(["--from", str(largest), "--json"]) for _ in range(rounds)]
    single_kb = statistics.median(kb for _, kb in single)
    print(f"  one recording (--from FILE --json): {statistics.median(s for s, _ in single) * 1000:.1f} ms, "
          f"peak {single_kb / 1024:.1f} MiB")
    for fmt in ("text", "csv", "html"):
        for sort in ("host", "ram"):
            runs = [run(["--fleet", str(folder), "--format", fmt, "--sort", sort])
                    for _ in range(rounds)]
            seconds = statistics.median(s for s, _ in runs)
            kb = statistics.median(k for _, k in runs)
            verdict = "meets" if seconds < 2 else "MISSES"
            print(f"  --fleet --format {fmt:4} --sort {sort:4}: {seconds:.2f} s ({verdict} 2 s), "
                  f"peak {kb / 1024:.1f} MiB ({kb / single_kb:.2f}x one recording)")
finally:
    shutil.rmtree(work)
