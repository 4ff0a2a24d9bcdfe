"""The rows of the end-to-end fleet: one per host, each with what happened to it.

check_e2e_rows.py FLEET.csv FLEET_DIR HEALTHY_HOST...
"""
import csv
import json
import pathlib
import sys

table, folder, healthy = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
raw = pathlib.Path(table).read_bytes()
problems = []
if not raw.startswith(b"\xef\xbb\xbf"):
    problems.append("the CSV has no byte order mark")
if b"\x1b" in raw:
    problems.append("an escape character reached the CSV")
with open(table, encoding="utf-8-sig", newline="") as f:
    rows = list(csv.DictReader(f))
by_host = {}
for row in rows:
    if row["Host"] in by_host:
        problems.append(f"two rows for {row['Host']}")
    by_host[row["Host"]] = row

expected = {name: "ok" for name in healthy}
expected.update({
    "hostile": "ok",
    "exit1": "incomplete: ",
    "notinstalled": "not installed",
    "truncated": "not a recording: is not JSON",
    "hang": "timed out",
    "unreachable": "unreachable: ",
})
notes = {"exit1": "exit", "notinstalled": "not installed", "truncated": "ok", "hang": "timed out",
         "unreachable": "unreachable"}
for host, status in expected.items():
    row = by_host.get(host)
    if row is None:
        problems.append(f"no row for {host}")
        continue
    if not row["Status"].startswith(status):
        problems.append(f"{host}: status {row['Status']!r}, expected {status!r}...")
    note_path = folder / f"{host}.status.json"
    if not note_path.exists():
        problems.append(f"{host}: no status note")
    else:
        note = json.loads(note_path.read_text())
        want = notes.get(host, "ok")
        if note.get("result") != want:
            problems.append(f"{host}: the note says {note.get('result')!r}, expected {want!r}")
    if status == "ok":
        for column in ("Model", "CPU", "RAM", "OS", "Taken", "Drivers"):
            if not row[column] or row[column] == "N/A":
                problems.append(f"{host}: no {column}")
    elif host != "exit1" and any(row[c] for c in ("Model", "S/N", "RAM")):
        problems.append(f"{host}: a failed collection shows values")
    if (folder / f"{host}.json").exists() != (status == "ok" or host in ("exit1", "truncated")):
        problems.append(f"{host}: HOST.json present: {(folder / f'{host}.json').exists()}")

for host in healthy:
    if host in by_host and by_host[host]["S/N"] != f"SN-{host}":
        problems.append(f"{host}: serial {by_host[host]['S/N']!r}, each host is its own machine")
hostile = by_host.get("hostile", {})
if "<img src=x onerror=alert(1)>" not in hostile.get("Model", ""):
    problems.append(f"hostile: the model is not shown as text: {hostile.get('Model')!r}")
if not hostile.get("S/N", "").startswith("'=HYPERLINK("):
    problems.append(f"hostile: the formula is not defused: {hostile.get('S/N')!r}")
exit1 = json.loads((folder / "exit1.status.json").read_text()) if (folder / "exit1.status.json").exists() else {}
if exit1.get("exit_status") != 1 or "{{ lookup(" not in exit1.get("stderr", ""):
    problems.append(f"exit1: the note does not keep the status and stderr as written: {exit1!r}")
extra = set(by_host) - set(expected)
if extra:
    problems.append(f"rows for unknown hosts: {sorted(extra)}")

for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
