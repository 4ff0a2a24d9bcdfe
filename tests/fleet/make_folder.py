"""Writes tests/fleet/folder: a small fleet collection with one machine per case the fleet
table must show. Run again after a change to the recordings it starts from:

    python3 tests/fleet/make_folder.py BUILD_DIR

The healthy recordings are the report's own fixtures (tests/fixtures/recordings); the others
are made from them here, or by the built program (the incomplete one: no machine at all).
"""
import copy
import json
import os
import pathlib
import subprocess
import sys

source = pathlib.Path(__file__).resolve().parents[2]
build = pathlib.Path(sys.argv[1]).resolve()
folder = source / "tests/fleet/folder"
recordings = source / "tests/fixtures/recordings"
for old in folder.iterdir():
    if old.name != "README.md":
        old.unlink()


def write(name, text):
    (folder / name).write_text(text, encoding="utf-8")


def note(host, result, exit_status=None, stderr="", message=""):
    write(f"{host}.status.json", json.dumps({"exit_status": exit_status, "host": host,
                                              "message": message, "result": result,
                                              "stderr": stderr}, indent=4) + "\n")


linux = (recordings / "linux-laptop.json").read_text(encoding="utf-8")
windows = (recordings / "windows-laptop.json").read_text(encoding="utf-8")

# Healthy: a Linux laptop collected by the playbook, a Windows laptop copied by hand.
write("linux-pc.json", linux)
note("linux-pc", "ok")
write("windows-pc.json", windows)

# Hostile values in a Windows machine's own strings.
hostile = json.loads(windows)
classes = hostile["wmi"]["cimv2"]["classes"]
classes["Win32_ComputerSystem"]["instances"][0]["Model"]["value"] = \
    "\x1b[2J\x1b]0;owned\x07<img src=x onerror=alert(1)>"
classes["Win32_BIOS"]["instances"][0]["SerialNumber"]["value"] = \
    '=HYPERLINK("http://example.invalid/","click")'
classes["Win32_Processor"]["instances"][0]["Name"]["value"] = "{{ lookup('pipe', 'id') }}"
classes["Win32_VideoController"]["instances"][0]["Name"]["value"] = \
    '"><script>alert(1)</script>'
driver = copy.deepcopy(classes["Win32_PnPSignedDriver"]["instances"][0])
driver["DeviceName"]["value"] = "<b onmouseover=alert(1)>driver</b>"
classes["Win32_PnPSignedDriver"]["instances"].append(driver)
hostile["os"]["HostName"]["value"] = "+cmd|' /C calc'!A0"
hostile["machine"]["host"] = hostile["os"]["HostName"]["value"]  # as the program writes it
write("hostile.json", json.dumps(hostile, indent=2, ensure_ascii=False) + "\n")
note("hostile", "ok")

# Each way a collection goes wrong.
note("down", "unreachable", message="Data could not be sent to remote host \"10.0.0.9\". "
     "Make sure this host can be reached over ssh: ssh: connect to host 10.0.0.9 port 22: "
     "Connection timed out\r\n")
note("bare", "not installed", exit_status=127)
note("stuck", "timed out", message="async task did not complete within the requested time - 120s")
note("crashed", "exit", exit_status=134, stderr="\x1b[31mSegmentation fault\x1b[0m\n(core dumped)")
write("cut.json", windows[:1000])
note("cut", "ok")
write("notes.json", "These are my notes, not a recording.\n")
older = json.loads(linux)
older["schema_version"] = 1
write("older.json", json.dumps(older, indent=2, ensure_ascii=False) + "\n")
newer = json.loads(linux)
newer["schema_version"] = 3
write("newer.json", json.dumps(newer, indent=2, ensure_ascii=False) + "\n")
note("gone", "ok")  # a note without its recording

# Incomplete: the program's own recording of a machine whose system information cannot be
# opened (status 1), its time made fixed.
run = subprocess.run([str(build / "bin/tovaro-report"), "--json"], capture_output=True,
                     env=dict(os.environ, TOVARO_TEST_ROOT="/srv/lab-07/no-such-machine"))
assert run.returncode == 1, run
incomplete = json.loads(run.stdout)
incomplete["machine"]["taken"] = "2026-12-19T08:00:00Z"
incomplete["machine"]["host"] = "lab-07"
write("incomplete.json", json.dumps(incomplete, indent=2, ensure_ascii=False) + "\n")
note("incomplete", "exit", exit_status=1, stderr=run.stderr.decode())

# The ad-hoc command's tree files (ansible all -m command -a 'tovaro-report --json' -t DIR).
write("adhoc-pc", json.dumps({"changed": True, "cmd": ["tovaro-report", "--json"], "rc": 0,
                              "stdout": linux.rstrip("\n"), "stderr": "",
                              "stdout_lines": linux.rstrip("\n").split("\n"),
                              "stderr_lines": [], "msg": ""}))
write("adhoc-down", json.dumps({"changed": False, "unreachable": True,
                                "msg": "Failed to connect to the host via ssh: ssh: connect to "
                                       "host adhoc-down port 22: No route to host"}))
write("adhoc-bare", json.dumps({"changed": False, "cmd": "tovaro-report --json", "failed": True,
                                "rc": 2, "stdout": "", "stderr": "",
                                "msg": "[Errno 2] No such file or directory: b'tovaro-report'"}))
