#!/usr/bin/env python3
"""The report's JSON against docs/report-schema-2.json, with a real validator.

Usage: check_json_schema.py SCHEMA REPORT_EXE FIXTURES

Validates the --json of each fixture tree, of this machine, of a machine without system
information and of the committed recordings replayed (also with --redact); then checks that the schema refuses
documents that break the format, so it is no schema that lets everything through.
"""
import copy
import json
import os
import subprocess
import sys

import jsonschema

schema_path, exe, fixtures = sys.argv[1:4]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)


def report(arguments, root):
    env = dict(os.environ)
    env.pop("TOVARO_TEST_ROOT", None)
    if root is not None:
        env["TOVARO_TEST_ROOT"] = root
    run = subprocess.run([exe, "--json", *arguments], env=env, capture_output=True, check=False)
    return json.loads(run.stdout.decode("utf-8"))


reports = {
    "laptop": report([], os.path.join(fixtures, "laptop")),
    "desktop": report([], os.path.join(fixtures, "desktop")),
    "empty": report([], os.path.join(fixtures, "empty")),
    "this machine": report([], None),
    "no machine": report([], "/nonexistent/tovaro-no-machine"),
}
for name in ("windows-laptop", "linux-laptop"):
    path = os.path.join(fixtures, "recordings", name + ".json")
    reports[name] = report(["--from", path], None)
    reports[name + " redacted"] = report(["--from", path, "--redact"], None)

failed = False
for name, document in reports.items():
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
    for error in errors[:5]:
        print(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
    failed |= bool(errors)


def broken(change):
    document = copy.deepcopy(reports["windows-laptop"])
    change(document)
    return document


cimv2 = lambda d: d["wmi"]["cimv2"]["classes"]
refused = {
    "schema 1": broken(lambda d: d.update(schema_version=1)),
    "no wmi": broken(lambda d: d.pop("wmi")),
    "a bare value": broken(lambda d: cimv2(d)["Win32_BIOS"]["instances"][0].update(SerialNumber="X")),
    "absent and a value": broken(lambda d: cimv2(d)["Win32_BIOS"]["instances"][0]["SerialNumber"].update(absent=True)),
    "a fraction": broken(lambda d: cimv2(d)["Win32_Battery"]["instances"][0]["EstimatedChargeRemaining"].update(value=8.5)),
    "instances as null": broken(lambda d: cimv2(d)["Win32_BIOS"].update(instances=None)),
    "an unknown CIM type": broken(lambda d: cimv2(d)["Win32_BIOS"]["instances"][0]["SerialNumber"].update(cim="text")),
    "a code without 0x": broken(lambda d: d["errors"].append({"where": "os.Name", "code": "80041003", "text": "x"})),
    "a namespace key with a backslash": broken(lambda d: d["wmi"].update({"root\\cimv2": d["wmi"]["cimv2"]})),
    "memory in GB": broken(lambda d: d["summary"].update(memory_bytes="16 GB")),
    "instances beside an error": broken(lambda d: cimv2(d)["Win32_BIOS"].update(error={"code": None, "text": "x"})),
}
for name, document in refused.items():
    if validator.is_valid(document):
        print(f"the schema accepts a report with {name}")
        failed = True

print(f"{len(reports)} reports valid, {len(refused)} broken ones refused" if not failed else "FAILED")
sys.exit(1 if failed else 0)
