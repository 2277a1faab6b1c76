"""What the game's windows tell a screen reader: a session bus of the scenario's own, on which
the game's accessibility is switched on (the accessibility bus is started by D-Bus when the
game asks for it), and the tree of the game's accessible objects read from it.

The harness needs nothing beyond Python's standard library; the reading itself runs in a
child under Debian's interpreter, /usr/bin/python3, the one python3-pyatspi is installed for
(a `python3` found first on PATH may be another build, without it)."""

import json
import os
import subprocess
import sys

from sessao import Failure, Process, clean_environment, wait_for

READER = "/usr/bin/python3"
TIMEOUT = 20


class Bus:
    """dbus-daemon with its socket in the scenario's runtime folder. Whatever it starts on
    demand (the accessibility bus and its registry) stays in its session and ends with it."""

    def __init__(self, work, home):
        socket = os.path.join(home.runtime, "bus")
        self.address = "unix:path=" + socket
        self.env_all = clean_environment()
        self.env_all.update(home.env)
        self.daemon = Process(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + self.address],
                              self.env_all, work, os.path.join(work, "dbus.log"))
        try:
            wait_for("the session bus", lambda: os.path.exists(socket) or not self.daemon.running(), timeout=10)
        except Failure:
            self.daemon.stop()
            raise
        if not self.daemon.running():
            raise Failure("dbus-daemon ended at start; see dbus.log")
        self.env_all["DBUS_SESSION_BUS_ADDRESS"] = self.address

    def env(self):
        """What a program needs to be read here."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def close(self):
        self.daemon.stop()

    def tree(self, pid):
        """The accessible objects of the program with that process id, depth first, each
        {"depth", "role", "name", "text", "showing"}; empty while it is not on the bus."""
        try:
            done = subprocess.run([READER, "-B", os.path.abspath(__file__), str(pid)], env=self.env_all,
                                  capture_output=True, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the accessibility reader did not return within {TIMEOUT} s") from None
        if done.returncode != 0:
            raise Failure(f"the accessibility reader failed ({done.returncode}): "
                          f"{done.stderr.decode(errors='replace').strip()}")
        return [json.loads(line) for line in done.stdout.decode().splitlines()]


def message_boxes(tree):
    """(title, [texts]) of each message box shown: an alert, whose labels hold its text."""
    boxes = []
    for n, node in enumerate(tree):
        if node["role"] != "alert" or not node["showing"]:
            continue
        texts = []
        for inner in tree[n + 1:]:
            if inner["depth"] <= node["depth"]:
                break
            if inner["role"] == "label" and inner["name"]:
                texts.append(inner["name"])
        boxes.append((node["name"], texts))
    return boxes


def _read(pid):
    import pyatspi

    def walk(accessible, depth):
        try:
            text = accessible.queryText().getText(0, -1)
        except NotImplementedError:
            text = ""
        print(json.dumps({"depth": depth, "role": accessible.getRoleName(), "name": accessible.name, "text": text,
                          "showing": accessible.getState().contains(pyatspi.STATE_SHOWING)}))
        for child in accessible:
            if child is not None:
                walk(child, depth + 1)

    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            walk(application, 0)


if __name__ == "__main__":
    _read(int(sys.argv[1]))
