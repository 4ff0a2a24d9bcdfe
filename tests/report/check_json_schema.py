#!/usr/bin/env python3
"""The report's JSON against docs/report-schema-2.json, with a real validator.

Usage: check_json_schema.py SCHEMA REPORT_EXE FIXTURES

Validates the --json of each fixture tree, of this machine, of a machine without system
information and of the committed recordings replayed (also with --redact) against the schema
(what --json writes); the committed recordings themselves (these and the WMI double's) against
its recording part (what --from accepts); then checks that the schema refuses documents that
break the format, and the recording part the values no machine can have that --from refuses
(tests/report/refused_recordings.json), so it is no schema that lets everything through.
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
recording_validator = jsonschema.Draft202012Validator(
    {"$ref": "#/$defs/recording", "$defs": schema["$defs"]})
here = os.path.dirname(os.path.abspath(__file__))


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


# The committed recordings as they are: what --from reads (no summary, no errors).
committed = [os.path.join(fixtures, "recordings", n + ".json") for n in ("windows-laptop", "linux-laptop")]
double = os.path.join(here, "..", "wmi_double", "fixtures")
committed += sorted(os.path.join(double, n) for n in os.listdir(double) if n.endswith(".json"))
for path in committed:
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    errors = list(recording_validator.iter_errors(document))
    for error in errors[:5]:
        print(f"{os.path.basename(path)}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
    failed |= bool(errors)
    # A report is a recording too.
failed |= any(not recording_validator.is_valid(d) for d in reports.values())


def patched(document, patch):
    """JSON Patch add and replace, all the table uses."""
    document = copy.deepcopy(document)
    for op in patch:
        *parents, last = [p.replace("~1", "/").replace("~0", "~") for p in op["path"].split("/")[1:]]
        target = document
        for part in parents:
            target = target[int(part)] if isinstance(target, list) else target[part]
        if isinstance(target, list):
            target[int(last)] = op["value"]
        else:
            target[last] = op["value"]
    return document


with open(os.path.join(fixtures, "recordings", "windows-laptop.json"), encoding="utf-8") as f:
    laptop = json.load(f)
with open(os.path.join(here, "refused_recordings.json"), encoding="utf-8") as f:
    table = json.load(f)["cases"]
for case in table:
    if case["schema"] and recording_validator.is_valid(patched(laptop, case["patch"])):
        print(f"the schema accepts a recording with {case['problem']}, which --from refuses")
        failed = True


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

schema_cases = sum(1 for c in table if c["schema"])
print(f"{len(reports)} reports and {len(committed)} recordings valid, {len(refused)} broken reports "
      f"and {schema_cases} impossible recordings refused" if not failed else "FAILED")
sys.exit(1 if failed else 0)
