"""What the game's windows tell a screen reader, read from outside over AT-SPI: a session
D-Bus and accessibility bus of the scenario's own, and the tree of a program's accessible
objects as a reader sees it.

The harness needs nothing beyond Python's standard library; the reading itself runs in a
child under Debian's interpreter, /usr/bin/python3, the one python3-pyatspi is installed for
(a `python3` found first on PATH may be another build, without it). One short process per
look, so that nothing is cached between looks."""

import json
import os
import shutil
import subprocess

from sessao import Failure, Process, clean_environment, wait_for

SYSTEM_PYTHON = "/usr/bin/python3"
LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
TIMEOUT = 20

# Runs in the system's Python: prints the tree of the application named by process id or by
# name as JSON, one object a node. Deep enough for window, pile and card, or box and label.
READER = r"""
import json, sys
import pyatspi

def node(acc, depth):
    states = acc.getState()
    try:
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        rect = [box.x, box.y, box.width, box.height]
    except NotImplementedError:  # the application itself has no place
        rect = None
    try:
        text = acc.queryText().getText(0, -1)
    except NotImplementedError:
        text = ""
    out = {"name": acc.name, "role": acc.getRoleName(), "text": text,
           "focused": states.contains(pyatspi.STATE_FOCUSED),
           "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
           "selected": states.contains(pyatspi.STATE_SELECTED),
           "showing": states.contains(pyatspi.STATE_SHOWING),
           "rect": rect, "children": []}
    if depth < 3:
        out["children"] = [node(c, depth + 1) for c in (acc.getChildAtIndex(i) for i in range(acc.childCount))
                           if c is not None]
    return out

who = sys.argv[1]
desktop = pyatspi.Registry.getDesktop(0)
apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
apps = [a for a in apps if a is not None and (a.get_process_id() == int(who) if who.isdigit() else a.name == who)]
print(json.dumps([node(a, 0) for a in apps]))
"""


def available():
    """Whether this machine can read AT-SPI: the bus launcher and the system's pyatspi."""
    if not shutil.which("dbus-daemon") or not any(os.path.exists(p) for p in LAUNCHERS):
        return False
    return subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True).returncode == 0


class Bus:
    """A session D-Bus and the accessibility bus of the scenario alone. env() is what the
    program and the reader need to meet on it."""

    def __init__(self, work, home):
        env = clean_environment()
        env.update(home.env)
        read_end, write_end = os.pipe()
        try:
            self.daemon = Process(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   f"--print-address={write_end}"], env, work, os.path.join(work, "dbus.log"),
                                  pass_fds=(write_end,))
            os.close(write_end)
            with os.fdopen(read_end, "rb", closefd=False) as r:
                address = r.readline()
        finally:
            os.close(read_end)
        if not address:
            self.daemon.stop()
            raise Failure("dbus-daemon gave no address; see dbus.log")
        self.address = address.decode().strip()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        launcher = next((p for p in LAUNCHERS if os.path.exists(p)), None)
        if launcher is None:
            self.daemon.stop()
            raise Failure("no at-spi-bus-launcher (package at-spi2-core)")
        self.launcher = Process([launcher, "--launch-immediately"], env, work, os.path.join(work, "at-spi.log"))
        self.home = home

    def env(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "NO_AT_BRIDGE": "0"}

    def close(self):
        self.launcher.stop()
        self.daemon.stop()

    def tree(self, who, display=None):
        """The tree of the application with that process id (an int) or name (a str):
        [{"name", "role", "text", "focused", ..., "children": [...]}]; empty while it is not
        on the bus."""
        env = clean_environment()
        env.update(self.home.env)
        env.update(self.env())
        if display:
            env["DISPLAY"] = display
        try:
            done = subprocess.run([SYSTEM_PYTHON, "-c", READER, str(who)], env=env, capture_output=True,
                                  timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the AT-SPI reader did not answer within {TIMEOUT} s") from None
        if done.returncode != 0:
            raise Failure(f"the AT-SPI reader failed: {done.stderr.decode(errors='replace')[-600:]}")
        return json.loads(done.stdout)


# Runs in the system's Python: prints "ready", then one line for each event of these kinds,
# "<type>\t<application>", as the registry delivers them.
LISTENER = r"""
import sys
import pyatspi

def heard(event):
    try:
        app = event.source.getApplication().name
    except Exception:
        app = ""
    print(f"{event.type}\t{app}", flush=True)

for kind in sys.argv[1:]:
    pyatspi.Registry.registerEventListener(heard, kind)
print("ready", flush=True)
pyatspi.Registry.start()
"""


class Events:
    """What a reader hears from now on: the events of the given kinds, each with the name of
    the application that sent it."""

    def __init__(self, bus, work, display, kinds):
        env = clean_environment()
        env.update(bus.home.env)
        env.update(bus.env())
        env["DISPLAY"] = display
        self.log = os.path.join(work, "atspi-events.log")
        self.process = Process([SYSTEM_PYTHON, "-u", "-c", LISTENER, *kinds], env, work, self.log)
        wait_for("the AT-SPI listener registered", lambda: "ready" in self.lines())

    def lines(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def heard(self, kind, app):
        return f"{kind}\t{app}" in self.lines()

    def stop(self):
        self.process.stop()


def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)


def message_boxes(tree):
    """(title, [texts]) of each message box shown: an alert, whose labels hold its text."""
    return [(n["name"], [c["name"] for c in walk(n) if c["role"] == "label" and c["name"]])
            for app in tree for n in walk(app) if n["role"] == "alert" and n["showing"]]


def focused(tree):
    """The deepest focused object of the tree, or None."""
    found = None
    for app in tree:
        for n in walk(app):
            if n["focused"]:
                found = n
    return found


def table(tree):
    """The thirteen piles of the game's window: the children of its frame."""
    for app in tree:
        for window in app["children"]:
            if window["role"] == "frame" and len(window["children"]) == 13:
                return window["children"]
    return None


def wait_table(bus, app_name, display, what, condition, timeout=15):
    """The piles, once condition(piles, tree) holds; the last ones seen are told otherwise."""
    last = {}

    def look():
        tree = bus.tree(app_name, display)
        piles = table(tree)
        last["piles"], last["tree"] = piles, tree
        return piles is not None and condition(piles, tree)

    try:
        wait_for(what, look, timeout=timeout, interval=0.2)
    except Failure as failure:
        names = [p["name"] for p in last.get("piles") or []]
        f = focused(last.get("tree") or [])
        raise Failure(f"{failure}: the piles read {names}; the focus is on "
                      f"{f['name'] if f else None!r}") from None
    return last["piles"], last["tree"]
