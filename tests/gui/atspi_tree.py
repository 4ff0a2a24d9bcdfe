#!/usr/bin/python3
"""Reads the running window's accessible tree over AT-SPI, as a screen reader does, and checks
what it would say: the logo's name, each card as one unit (title, then status, then content)
and the names of the menu entries and the buttons. Exits 0 when all holds, else 1 with what
is wrong. Started by check_atspi_tree.sh inside its own D-Bus session."""
import sys
import time

import pyatspi

APP = "tovaro-ultimate-tool"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def find_app(deadline):
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def by_name(root, name, role=None):
    return [n for n in walk(root) if n.name == name and (role is None or n.getRoleName() == role)]


def child_texts(node):
    # A child can be gone by the time it is asked for while the window rebuilds a view.
    children = (node.getChildAtIndex(i) for i in range(node.childCount))
    return [child.name if child is not None else None for child in children]


def cards(root):
    """Cards are the panels whose first child is their title."""
    found = []
    for node in walk(root):
        if node.childCount and node.name and child_texts(node)[0] == node.name \
                and node.getRoleName() not in ("push button", "label"):
            found.append(node)
    return found


def wait_for(predicate, seconds=10):
    """The predicate's first true value within the time, looking again while the window
    builds its views: an object that goes while the tree is walked is no answer yet."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            value = predicate()
        except Exception:  # pyatspi's error for an object that is gone
            value = None
        if value:
            return value
        time.sleep(0.2)
    return predicate()


def main():
    app = find_app(time.monotonic() + 30)
    if not check(app is not None, "the program did not appear on the accessibility bus"):
        return

    check(wait_for(lambda: by_name(app, "tovaro")), "the logo has no accessible name 'tovaro'")
    for entry in ("Hardware Information", "Network Information", "Diagnostic",
                  "Driver Information"):
        check(wait_for(lambda: by_name(app, entry, "push button")),
              f"no menu entry button named {entry!r}")
    for button in ("💻 About this computer", "⚙️ System info"):
        check(wait_for(lambda: by_name(app, button, "push button")),
              f"no action button named {button!r}")

    hardware = wait_for(lambda: [c for c in cards(app) if c.name == "HARDWARE INFORMATION"])
    if check(hardware, "no card reads 'HARDWARE INFORMATION'"):
        card = hardware[0]
        check(card.description.startswith("MODEL & MAINBOARD\n"),
              f"the hardware card's description is not its content: {card.description[:60]!r}")
        check(child_texts(card)[:1] == ["HARDWARE INFORMATION"],
              f"the hardware card does not begin with its title: {child_texts(card)}")

    # A view with statuses: open it as a screen-reader user would, by the entry's action.
    entry = by_name(app, "Diagnostic", "push button")
    if entry:
        action = entry[0].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check(names, "the Diagnostic entry offers no action")
        if names:
            action.doAction(names.index("Press") if "Press" in names else 0)
        processor = wait_for(lambda: [c for c in cards(app) if c.name == "1. Processor"])
        if check(processor, "pressing Diagnostic did not show '1. Processor'"):
            card = processor[0]
            check(card.description == "[ OK ]",
                  f"'1. Processor' describes itself as {card.description!r}, not its status")
            check(child_texts(card) == ["1. Processor", "[ OK ]"],
                  f"'1. Processor' reads {child_texts(card)}, not title then status")
        battery = [c for c in cards(app) if c.name == "9. Battery"]
        if check(battery, "no '9. Battery' card"):
            check(battery[0].description.startswith("[ "),
                  f"the battery card's description is {battery[0].description!r}")


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # the bus or the tree failed: say so, do not hang
        failures.append(f"{type(error).__name__}: {error}")
    for failure in failures:
        print("FAIL:", failure)
    print("the accessible tree reads as it should" if not failures else
          f"{len(failures)} check(s) of the accessible tree failed")
    sys.exit(1 if failures else 0)
