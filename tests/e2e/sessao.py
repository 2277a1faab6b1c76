"""Display servers of our own, started and stopped here, and the tools that watch them."""

import os
import re
import select
import signal
import subprocess
import tempfile
import time

import imagem

TOOL_TIMEOUT = 20


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, condition, timeout=20.0, interval=0.05):
    """The first true value of condition(), polled until the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not seen within {timeout:.0f} s")
        time.sleep(interval)


def check_output(log, accepted, who):
    """Fails when the log holds a line that no pattern of `accepted` (regular expressions,
    matched against the whole line) allows."""
    with open(log, "rb") as f:
        lines = f.read().decode(errors="replace").splitlines()
    unexpected = [line for line in lines if not any(re.fullmatch(pattern, line) for pattern in accepted)]
    check(not unexpected, f"{who} printed {len(unexpected)} unexpected line(s), the first: {unexpected[:1]}; "
                          f"see {os.path.basename(log)}")


def clean_environment():
    """The caller's environment without what would steer Qt or reach the user's desktop:
    platform, scale, session and folders come from the scenario alone."""
    return {k: v for k, v in os.environ.items()
            if not k.startswith(("QT_", "XDG_", "WAYLAND_", "DBUS_")) and k not in ("DISPLAY", "XAUTHORITY")}


class Home:
    """HOME and the XDG folders inside the scenario's folder: the game registers its file
    type there at every start."""

    def __init__(self, work):
        root = os.path.join(work, "home")
        self.runtime = tempfile.mkdtemp(prefix="tolvena-e2e-")  # sockets want a short path
        os.chmod(self.runtime, 0o700)
        self.env = {
            "HOME": root,
            "XDG_CONFIG_HOME": os.path.join(root, ".config"),
            "XDG_DATA_HOME": os.path.join(root, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(root, ".cache"),
            "XDG_STATE_HOME": os.path.join(root, ".local", "state"),
            "XDG_RUNTIME_DIR": self.runtime,
        }
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(self.env[key], exist_ok=True)

    def close(self):
        subprocess.run(["rm", "-rf", self.runtime], check=False)


class Process:
    """A child in a session of its own, its output in a log file of the scenario."""

    def __init__(self, args, env, cwd, log, pass_fds=()):
        self.name = os.path.basename(args[0])
        with open(log, "wb") as out:
            self.proc = subprocess.Popen(args, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                                         stderr=subprocess.STDOUT, pass_fds=pass_fds, start_new_session=True)

    @property
    def pid(self):
        return self.proc.pid

    def running(self):
        return self.proc.poll() is None

    def wait(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.name} still running {timeout:.0f} s later") from None

    def stop(self):
        """Ends the child and whatever it started in its session (the compositor's helper
        clients, a tool the game ran)."""
        if self.running():
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        else:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


class X11:
    """Xvfb on the first free display number, which the server reports itself
    (-displayfd), so that runs in parallel and other servers on the machine never meet.

    The keyboard focus is given as on a desktop, where the window manager gives it and an
    application only asks for it: the root window says that a manager takes activation
    requests (_NET_ACTIVE_WINDOW), so Qt asks instead of setting the focus itself, and the
    scenario gives it where a manager would (give_focus): to a window as it maps, and back
    to the game's window when a dialog over it goes. Left to the game, the focus hung on one
    SetInputFocus that nothing confirms or repeats: the server drops such a request without
    a word when it is stamped earlier than the last change of focus, and the window then
    waits for the keyboard for good."""

    def __init__(self, work, size=(1280, 1024)):
        self.size = size
        # TOLVENA_E2E_DISPLAYS="50-59" keeps the servers to those numbers, for a machine
        # whose other display numbers belong to others.
        numbers = os.environ.get("TOLVENA_E2E_DISPLAYS", "")
        if numbers:
            first, _, last = numbers.partition("-")
            candidates = [str(n) for n in range(int(first), int(last or first) + 1)
                          if not os.path.exists(f"/tmp/.X{n}-lock")]
        else:
            candidates = [None]
        for n, number in enumerate(candidates):
            try:
                self._start(work, size, number)
                return
            except Failure:
                if n == len(candidates) - 1:
                    raise
        raise Failure(f"no free display among {numbers}")

    def _start(self, work, size, number):
        read_end, write_end = os.pipe()
        try:
            self.server = Process(["Xvfb", *([":" + number] if number else []), "-displayfd", str(write_end),
                                   "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp", "-noreset"],
                                  clean_environment(), work, os.path.join(work, "xvfb.log"), pass_fds=(write_end,))
            os.close(write_end)
            self.display = ":" + self._read_number(read_end).decode().strip()
        finally:
            os.close(read_end)
        try:
            self.run("xprop", "-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED", "_NET_ACTIVE_WINDOW")
        except Failure:
            self.server.stop()
            raise

    def _read_number(self, fd):
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                self.server.stop()
                raise Failure("Xvfb reported no display number within 20 s")
            chunk = os.read(fd, 16)
            if not chunk:
                raise Failure(f"Xvfb ended at start (status {self.server.proc.wait()}); see xvfb.log")
            number += chunk
        return number

    def close(self):
        self.server.stop()

    def env(self):
        return {"DISPLAY": self.display}

    def run(self, *args, check=True):
        env = clean_environment()
        env.update(self.env())
        try:
            done = subprocess.run(list(args), env=env, capture_output=True, timeout=TOOL_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(args)} did not return within {TOOL_TIMEOUT} s") from None
        if check and done.returncode != 0:
            raise Failure(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.decode(errors='replace')}")
        return done.stdout

    # What is on the screen.
    def windows(self, pid):
        """The visible windows of a process, as the X server lists them."""
        out = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False)
        return [int(w) for w in out.split()]

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        info = self.run("xwininfo", "-id", str(window)).decode()
        field = lambda name: int(info.split(name + ":")[1].split()[0])
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    # A window listed a moment ago may be gone by now (a completion list closing): these
    # two answer None for it.
    def override_redirect(self, window):
        """True for the windows that bypass any window manager: menus, completion lists."""
        info = self.run("xwininfo", "-id", str(window), check=False).decode()
        return "Override Redirect State: yes" in info if info else None

    def title(self, window):
        out = self.run("xdotool", "getwindowname", str(window), check=False).decode()
        return out.rstrip("\n") if out else None

    def property(self, window, name):
        return self.run("xprop", "-id", str(window), name).decode().strip()

    def properties(self, window, *names):
        """{name: value} of the properties the window has, of those named; empty for a
        window that is gone."""
        out = self.run("xprop", "-id", str(window), *names, check=False).decode()
        found = {}
        for line in out.splitlines():
            head, sep, value = line.partition(" = ")
            if not sep:
                head, sep, value = line.partition(": ")
            name = head.split("(")[0].strip()
            if sep and name in names and value.strip() != "not found.":
                found[name] = value.strip()
        return found

    def focused(self):
        out = self.run("xdotool", "getwindowfocus", check=False).split()
        return int(out[0]) if out else None

    def give_focus(self, window):
        """The keyboard focus to a mapped window, as a window manager sets it: at the
        server's current time, so no earlier request can undo it."""
        self.run("xdotool", "windowfocus", str(window))

    def describe_focus(self):
        """Where the keyboard focus is, for whoever reads a failure."""
        window = self.focused()
        if window is None:
            return "the focus is on no window (none or the pointer's root)"
        props = self.properties(window, "WM_CLASS", "_NET_WM_PID")
        return (f"the focus is on window {window} titled {self.title(window)!r}, class {props.get('WM_CLASS')}, "
                f"process {props.get('_NET_WM_PID')}")

    def screenshot(self, window="root"):
        return imagem.Image.from_ppm(self.run("import", "-silent", "-window", str(window), "-depth", "8", "ppm:-"))

    # Input, as a player's devices give it.
    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--clearmodifiers", "--delay", "10", text)

    def move(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    def click(self, x, y, button=1, repeat=1, delay_ms=60):
        self.run("xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(repeat),
                 "--delay", str(delay_ms), str(button))

    def press(self, x, y, button=1):
        self.run("xdotool", "mousemove", str(x), str(y), "mousedown", str(button))

    def release(self, x, y, button=1):
        self.run("xdotool", "mousemove", str(x), str(y), "mouseup", str(button))

    def drag(self, start, end, steps=12):
        """Press at start, move there in steps (the card follows each), release at end."""
        self.press(*start)
        for n in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * n // steps, start[1] + (end[1] - start[1]) * n // steps)
        self.release(*end)


class Weston:
    """A headless Weston whose socket lives in the scenario's own runtime folder."""

    def __init__(self, work, home, socket="tolvena-e2e", scale=1):
        self.home, self.socket = home, socket
        env = clean_environment()
        env.update(home.env)
        self.server = Process(["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
                               "--width=1280", "--height=1024", f"--scale={scale}", "--idle-time=0", "--debug"],
                              env, work, os.path.join(work, "weston.log"))
        try:
            wait_for("the Wayland socket", lambda: os.path.exists(os.path.join(home.runtime, socket))
                     or not self.server.running(), timeout=20)
        except Failure:
            self.server.stop()
            raise
        if not self.server.running():
            raise Failure("weston ended at start; see weston.log")
        self.shots = os.path.join(work, "weston-shots")
        os.makedirs(self.shots, exist_ok=True)

    def close(self):
        self.server.stop()

    def env(self):
        return {"WAYLAND_DISPLAY": self.socket}

    def screenshot(self):
        """The whole output through the compositor's screenshooter (enabled by --debug)."""
        env = clean_environment()
        env.update(self.home.env)
        env.update(self.env())
        for old in os.listdir(self.shots):
            os.remove(os.path.join(self.shots, old))
        done = subprocess.run(["weston-screenshooter"], env=env, cwd=self.shots, capture_output=True,
                              timeout=TOOL_TIMEOUT)
        names = os.listdir(self.shots)
        if done.returncode != 0 or len(names) != 1:
            raise Failure(f"weston-screenshooter gave no picture: {done.stderr.decode(errors='replace')}")
        return imagem.Image.load(os.path.join(self.shots, names[0]))
