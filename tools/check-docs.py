#!/usr/bin/env python3
"""Keeps the documentation honest where a machine can tell.

  tools/check-docs.py --report build/linux/bin/tovaro-report [--source DIR]

Fails (exit 1, one line per problem) on:
- an option tovaro-report accepts that its manual page (OPTIONS) or its --help leaves out, and
  an option the manual page, --help, the README or docs/ give it that it does not accept. The
  accepted options are the ones its parser names (the option strings in report/*.cpp),
  each confirmed by the program itself: it rejects an unknown option before anything else, so
  "tovaro-report --help OPTION" tells whether it knows OPTION. The same holds for the window
  (app/*/main.cpp) and its manual page;
- a path of the source tree that README.md, app/win32/README.md or docs/*.md name (a word
  starting with one of the tree's folders, or a relative link) and that does not exist;
- a jq example in README.md, docs/*.md or a manual page that fails on a real recording (the
  fixture laptop recorded by this tovaro-report, and the recorded Windows laptop), or prints
  nothing on both.
"""

import argparse
import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile

FOLDERS = ("app", "views", "sysinfo", "tools", "tests", "docs", "packaging", "assets", "cmake")
OPTION = re.compile(r"(?<![\w\-/.=])(--?[A-Za-z][A-Za-z0-9-]*)")
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
OPTION_LITERAL = re.compile(r"^(--?[A-Za-z][A-Za-z0-9-]*)=?$")

problems = []


def problem(text):
    problems.append(text)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=60, **kwargs)


# ---- options -------------------------------------------------------------------------------


def option_literals(paths):
    """The option strings a parser compares its arguments with."""
    found = set()
    for path in paths:
        for literal in STRING_LITERAL.findall(read(path)):
            match = OPTION_LITERAL.match(literal)
            if match:
                found.add(match.group(1))
    return found


def report_accepts(report, option):
    """An unknown option is rejected whatever else is given, and --help wins over every valid
    one: so only an unknown OPTION makes "--help OPTION" say so."""
    result = run([report, "--help", option])
    return f"unknown option '{option}'" not in result.stderr


def man_text(path):
    """The manual page's words: font changes and escapes taken out."""
    text = read(path)
    text = re.sub(r"\\f[BIRP]|\\f\(..|\\&|\\\(aq|\\\(dq", "", text)
    return text.replace("\\-", "-").replace("\\e", "\\")


def man_section(text, name):
    match = re.search(r"^\.SH \"?%s\"?\n(.*?)(?=^\.SH |\Z)" % re.escape(name), text,
                      re.M | re.S)
    return match.group(1) if match else ""


def options_in(text):
    return set(OPTION.findall(text))


def man_items(section):
    """The options an OPTIONS section describes: those of each item's head (the line after .TP)."""
    lines = section.splitlines()
    return set().union(*[options_in(lines[i + 1]) for i, line in enumerate(lines[:-1])
                         if line.startswith(".TP")])


def help_items(text):
    """The options a usage text describes: those at the head of an indented item line."""
    found = set()
    for line in text.splitlines():
        if re.match(r"^\s+-", line):
            found |= options_in(re.split(r"\s{2,}", line.strip())[0])
    return found


def command_options(text, program):
    """The options given to `program` in the command lines of a document."""
    found = set()
    for line in text.splitlines():
        for part in re.split(r"[|;&`]", line):
            words = part.split()
            if words and os.path.basename(words[0]) in (program, program + ".exe"):
                words = words[1:]
                for word in words:
                    if word.startswith("#"):
                        break
                    found |= {o for o in options_in(word) if word.startswith("-")}
    return found


def check_report_options(source, report):
    parsers = glob.glob(os.path.join(source, "report/*.cpp"))
    accepted = {o for o in option_literals(parsers) if report_accepts(report, o)}
    if not accepted:
        problem("tovaro-report: no option found in report/*.cpp")
    man = man_text(os.path.join(source, "packaging/linux/tovaro-report.1"))
    man_options = man_items(man_section(man, "OPTIONS"))
    help_result = run([report, "--help"])
    help_options = help_items(help_result.stdout)
    for option in sorted(accepted - man_options):
        problem(f"tovaro-report accepts {option}, which tovaro-report(1) OPTIONS leaves out")
    for option in sorted(accepted - help_options):
        problem(f"tovaro-report accepts {option}, which its --help leaves out")
    man_named = options_in(man_section(man, "SYNOPSIS")) | man_options | \
        command_options(man, "tovaro-report")
    named = {"tovaro-report(1)": man_named, "tovaro-report --help": options_in(help_result.stdout)}
    for doc in docs(source):
        named[os.path.relpath(doc, source)] = command_options(read(doc), "tovaro-report")
    for where, options in named.items():
        for option in sorted(options - accepted):
            if not report_accepts(report, option):
                problem(f"{where} names {option}, which tovaro-report does not accept")


def check_window_options(source):
    mains = glob.glob(os.path.join(source, "app/*/main.cpp"))
    accepted = option_literals(mains)
    man = man_text(os.path.join(source, "packaging/linux/tovaro-ultimate-tool.1"))
    for option in sorted(accepted - man_items(man_section(man, "OPTIONS"))):
        problem(f"tovaro-ultimate-tool accepts {option}, which its manual page leaves out")
    # Its options of its own; Qt's (-platform ...) are Qt's to document.
    own = {o for o in options_in(man_section(man, "SYNOPSIS")) if o.startswith("--")}
    for option in sorted(own - accepted):
        problem(f"tovaro-ultimate-tool(1) names {option}, which the program does not accept")


# ---- paths ---------------------------------------------------------------------------------


def docs(source):
    return [os.path.join(source, "README.md"), os.path.join(source, "app/win32/README.md")] + \
        sorted(glob.glob(os.path.join(source, "docs/*.md")))


TREE_PATH = re.compile(r"(?<![\w./<>-])((?:%s)/[\w./*+-]*)" % "|".join(FOLDERS))
LINK = re.compile(r"\]\(([^)\s]+)\)")


def exists(source, path):
    path = path.rstrip(".,;:")
    if any(c in path for c in "*?["):
        return bool(glob.glob(os.path.join(source, path)))
    return os.path.exists(os.path.join(source, path))


def check_paths(source):
    for doc in docs(source):
        name = os.path.relpath(doc, source)
        text = read(doc)
        for path in sorted(set(TREE_PATH.findall(text))):
            if not exists(source, path):
                problem(f"{name} names {path.rstrip('.,;:')}, which does not exist")
        for target in sorted(set(LINK.findall(text))):
            if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                continue
            target = target.split("#")[0]
            here = os.path.relpath(os.path.join(os.path.dirname(doc), target), source)
            if not exists(source, here):
                problem(f"{name} links {target}, which does not exist")


# ---- jq examples ---------------------------------------------------------------------------


def jq_lines(source):
    """(where, command line) of every jq example."""
    found = []
    for doc in docs(source):
        in_code = False
        for number, line in enumerate(read(doc).splitlines(), 1):
            if line.lstrip().startswith("```"):
                in_code = not in_code
            elif in_code and re.search(r"(^|\|)\s*jq\s", line):
                found.append((f"{os.path.relpath(doc, source)}:{number}", line))
    for page in sorted(glob.glob(os.path.join(source, "packaging/linux/*.1"))):
        in_example = False
        for number, line in enumerate(read(page).splitlines(), 1):
            if line.startswith(".nf"):
                in_example = True
            elif line.startswith(".fi"):
                in_example = False
            elif in_example and re.search(r"(^|\|)\s*jq\s", man_text_line(line)):
                found.append((f"{os.path.relpath(page, source)}:{number}", man_text_line(line)))
    return found


def man_text_line(line):
    return re.sub(r"\\\(aq", "'", line).replace("\\-", "-")


def jq_command(line):
    """The jq part of a command line: its options and filter, without its file."""
    words = shlex.split(line, comments=True)
    start = max(i for i, w in enumerate(words) if w == "jq")
    arguments = []
    for word in words[start + 1:]:
        if word == "|":
            break
        if word.endswith(".json"):
            continue
        arguments.append(word)
    return ["jq"] + arguments


def check_jq(source, recordings):
    for where, line in jq_lines(source):
        try:
            command = jq_command(line)
        except ValueError as error:
            problem(f"{where}: cannot read the example: {error}")
            continue
        printed = False
        for recording in recordings:
            result = run(command + [recording])
            if result.returncode != 0:
                problem(f"{where}: {' '.join(command[1:])} fails on {os.path.basename(recording)}:"
                        f" {result.stderr.strip()}")
            printed |= bool(result.stdout.strip()) and result.stdout.strip() != "null"
        if not printed and "select(" not in line:
            problem(f"{where}: {' '.join(command[1:])} prints nothing on any recording")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", required=True, help="the tovaro-report program")
    parser.add_argument("--source", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    source = os.path.abspath(args.source)

    check_report_options(source, args.report)
    check_window_options(source)
    check_paths(source)
    with tempfile.TemporaryDirectory() as work:
        laptop = os.path.join(work, "laptop.json")
        environment = dict(os.environ, TOVARO_TEST_ROOT=os.path.join(source, "tests/fixtures/laptop"))
        with open(laptop, "w") as out:
            subprocess.run([args.report, "--json"], stdout=out, env=environment, check=True,
                           timeout=60)
        windows = os.path.join(source, "tests/fixtures/recordings/windows-laptop.json")
        check_jq(source, [laptop, windows])

    for line in problems:
        print(line)
    print(f"docs check: {len(problems)} problem(s)" if problems else "docs check: ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
