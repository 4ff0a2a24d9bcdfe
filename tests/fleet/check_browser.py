"""The fleet page and the one-machine page in a real browser: headless Chromium opens both from
file:// and the DOM it built is checked: one row per machine with its reason, no element or
script made from a recorded value, each machine's four views in a collapsible section. Takes
the screenshot docs/fleet.md shows (written to the build folder).

check_browser.py BUILD_DIR          (exit 77: no chromium on PATH, or $TOVARO_CHROMIUM)
"""
import html.parser
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

build = pathlib.Path(sys.argv[1]).resolve()
here = pathlib.Path(__file__).resolve().parent
report = build / "bin" / "tovaro-report"
chromium = os.environ.get("TOVARO_CHROMIUM") or shutil.which("chromium") or \
    shutil.which("chromium-browser")
if not chromium:
    print("SKIPPED: no chromium on PATH (Debian package chromium, tools/packages-test.txt)")
    sys.exit(77)


class Dom(html.parser.HTMLParser):
    """The elements of a page with their classes, and the text inside each status cell."""

    def __init__(self):
        super().__init__()
        self.tags = []            # (tag, attributes, open elements at its start)
        self.stack = []
        self.rows = []            # the cells' texts of each tr.machine
        self.cell = None
        self.sections_in_details = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self.tags.append((tag, attributes, [t for t, _ in self.stack]))
        if tag in ("meta", "br", "img", "input", "link"):
            return
        self.stack.append((tag, attributes))
        classes = attributes.get("class", "").split()
        if tag == "tr" and "machine" in classes:
            self.rows.append([])
        if tag == "td" and self.rows and any(t == "tr" and "machine" in a.get("class", "")
                                             for t, a in self.stack):
            self.cell = []
        if tag == "details":
            self.sections_in_details.append(0)
        if tag == "section" and any(t == "details" for t, _ in self.stack[:-1]):
            self.sections_in_details[-1] += 1

    def handle_endtag(self, tag):
        while self.stack:
            top, _ = self.stack.pop()
            if top == "td" and self.cell is not None:
                self.rows[-1].append("".join(self.cell))
                self.cell = None
            if top == tag:
                break

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


def dump_dom(page, screenshot=None):
    with tempfile.TemporaryDirectory() as profile:
        command = [chromium, "--headless=new", "--disable-gpu", "--disable-quic",
                   "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")  # Chromium does not start as root without it
        if screenshot:
            run = subprocess.run(command + [f"--screenshot={screenshot}", "--window-size=1400,1000",
                                            "--hide-scrollbars", page.as_uri()],
                                 capture_output=True, text=True, timeout=120)
            return run.returncode
        run = subprocess.run(command + ["--dump-dom", page.as_uri()], capture_output=True,
                             text=True, timeout=120)
        if run.returncode != 0 or "<html" not in run.stdout:
            print(run.stderr[-2000:])
            sys.exit(f"FAIL: chromium could not open {page}")
        dom = Dom()
        dom.feed(run.stdout)
        return dom


problems = []
work = pathlib.Path(tempfile.mkdtemp())
try:
    fleet_page, machine_page = work / "fleet.html", work / "machine.html"
    folder = here / "folder"
    subprocess.run([report, "--fleet", folder, "--format", "html", "--output", fleet_page],
                   check=True)
    subprocess.run([report, "--from", folder / "hostile.json", "--html", "--output",
                    machine_page], check=True)
    machines = sorted({p.name.split(".")[0] for p in folder.iterdir() if p.name != "README.md"})

    dom = dump_dom(fleet_page)
    hosts = [row[0] for row in dom.rows]
    if hosts != machines:
        problems.append(f"rows {hosts}, expected one per machine {machines}")
    status = {row[0]: row[1] for row in dom.rows if len(row) > 1}
    for host, reason in {"down": "unreachable: ", "bare": "not installed",
                         "stuck": "timed out", "crashed": "exit 134",
                         "cut": "not a recording: ", "notes": "not a recording: ",
                         "older": "older schema 1: update tovaro-report on that machine",
                         "incomplete": "incomplete: ", "gone": "no recording",
                         "adhoc-pc": "ok", "adhoc-down": "unreachable: ",
                         "linux-pc": "ok", "windows-pc": "ok", "hostile": "ok"}.items():
        if not status.get(host, "").startswith(reason):
            problems.append(f"{host}: status {status.get(host)!r}, expected {reason!r}...")
    for page_dom, name in ((dom, "fleet page"), (dump_dom(machine_page), "one-machine page")):
        made = [t for t, _, _ in page_dom.tags if t in ("img", "script", "b", "iframe", "object")]
        if made:
            problems.append(f"{name}: elements from recorded values: {made}")
        handlers = [(t, a) for t, a, _ in page_dom.tags if any(k.startswith("on") for k in a)]
        if handlers:
            problems.append(f"{name}: event handler attributes: {handlers}")
        links = [(t, a) for t, a, _ in page_dom.tags if "href" in a or "src" in a]
        if links:
            problems.append(f"{name}: the page refers outside itself: {links}")
        if name == "one-machine page":
            sections = [t for t, _, _ in page_dom.tags if t == "section"]
            if len(sections) != 4:
                problems.append(f"{name}: {len(sections)} views, expected 4")
    with_views = [h for h, s in status.items() if s.startswith(("ok", "incomplete"))]
    if len(dom.sections_in_details) != len(with_views) or \
            any(n != 4 for n in dom.sections_in_details):
        problems.append(f"collapsible views: {dom.sections_in_details} for {with_views}")

    # The screenshot: the page with the first machine's views opened.
    shot_page = work / "fleet-open.html"
    shot_page.write_text(fleet_page.read_text(encoding="utf-8").replace("<details>",
                         "<details open>", 1), encoding="utf-8")
    shot = build / "fleet-page.png"
    if dump_dom(shot_page, screenshot=shot) != 0 or not shot.exists():
        problems.append("no screenshot")
finally:
    shutil.rmtree(work)

for p in problems:
    print("FAIL:", p)
if not problems:
    print(f"ok: {len(hosts)} rows, every reason, no element from a recorded value; screenshot {shot}")
sys.exit(1 if problems else 0)
