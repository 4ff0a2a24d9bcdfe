"""The shipped playbooks: ansible-playbook --syntax-check, and every module argument of every
task checked against the module's own documentation (ansible-doc): the name is one the
module knows (or an alias), its required arguments are given, and a list is given where the
module takes a list. The Windows playbook cannot run here; this is how it is checked.

check_playbooks.py PLAYBOOK...      (exit 77: ansible or a collection a playbook needs is missing)
"""
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile

import yaml

if not shutil.which("ansible-playbook") or not shutil.which("ansible-doc"):
    print("SKIPPED: ansible-core is not installed (tools/packages-test.txt)")
    sys.exit(77)

# Ansible's own files of this run (its temporary folder, its caches) in a folder of its own,
# so runs beside this one, or the user's ~/.ansible, do not meet.
home = tempfile.mkdtemp(prefix="check-playbooks-")
atexit.register(shutil.rmtree, home, True)
env = dict(os.environ, HOME=home, ANSIBLE_HOME=os.path.join(home, ".ansible"),
           ANSIBLE_LOCAL_TEMP=os.path.join(home, "tmp"), ANSIBLE_NOCOLOR="1")

TASK_KEYWORDS = {
    "name", "register", "when", "async", "poll", "failed_when", "changed_when",
    "ignore_errors", "ignore_unreachable", "delegate_to", "run_once", "become", "vars",
    "tags", "loop", "notify", "no_log", "environment", "until", "retries", "delay",
}
docs = {}


def doc_of(module):
    if module not in docs:
        run = subprocess.run(["ansible-doc", "-j", module], capture_output=True, text=True,
                             env=env, stdin=subprocess.DEVNULL)
        try:
            found = json.loads(run.stdout).get(module) if run.returncode == 0 else None
        except json.JSONDecodeError:
            sys.exit(f"FAIL: ansible-doc -j {module} gave no JSON: {run.stderr[-500:]}")
        if not found:
            # (stdin is /dev/null: Ansible refuses a non-blocking one, as an ssh beside it leaves)
            print(f"SKIPPED: ansible-doc knows no module {module} (is its collection installed? "
                  "Debian's package `ansible` has ansible.windows)")
            sys.exit(77)
        docs[module] = found["doc"].get("options", {})
    return docs[module]


problems = []
for playbook in sys.argv[1:]:
    run = subprocess.run(["ansible-playbook", "--syntax-check", "-i", "localhost,", playbook],
                         capture_output=True, text=True, env=env,
                         stdin=subprocess.DEVNULL)
    if run.returncode != 0:
        problems.append(f"{playbook}: syntax check failed:\n{run.stdout}{run.stderr}")
    with open(playbook, encoding="utf-8") as f:
        plays = yaml.safe_load(f)
    for play in plays:
        for task in play.get("tasks", []):
            modules = [key for key in task if key not in TASK_KEYWORDS]
            if len(modules) != 1 or "." not in modules[0]:
                problems.append(f"{playbook}: task {task.get('name')!r}: one module by its full "
                                f"name expected, found {modules}")
                continue
            module = modules[0]
            arguments = task[module] or {}
            options = doc_of(module)
            names = {}
            for option, spec in options.items():
                names[option] = option
                for alias in spec.get("aliases", []) or []:
                    names[alias] = option
            for argument, value in arguments.items():
                option = names.get(argument)
                if option is None:
                    problems.append(f"{playbook}: {module} has no argument {argument!r} "
                                    f"(it knows {sorted(options)})")
                    continue
                if options[option].get("type") == "list" and not isinstance(value, list):
                    problems.append(f"{playbook}: {module} {argument}: a list expected")
            given = {names.get(a) for a in arguments}
            for option, spec in options.items():
                if spec.get("required") and option not in given:
                    problems.append(f"{playbook}: {module} needs {option!r}")
            print(f"{playbook}: {task.get('name')}: {module} {sorted(arguments)}")

for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
