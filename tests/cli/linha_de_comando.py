"""The real executable as a terminal user calls it.

  linha_de_comando.py TOLVENA VERSION answers   --help, --version and unknown options, with no
                                                display at all: answered on the terminal,
                                                no window, the right exit status
  linha_de_comando.py TOLVENA VERSION files     a file whose name looks like an option, given
                                                after "--" or as ./NAME, and a lone "-", are
                                                opened as files (the game runs offscreen)
"""

import ctypes
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile

TIMEOUT = 60
# A position file the game opens without a word (any deal: the game only has to open it).
POSICAO = "\r\n".join([
    "0", "102030405060708090A0B0C0D0112131415161718191A1B1", "", "#C1", "D1#12", "2232#42",
    "526272#82", "92A2B2C2#D2", "1323334353#63", "738393A3B3C3#D3", "", "", "", "", ""]).encode()

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def environment(home, display):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS")}
    env["HOME"] = home
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        env[name] = os.path.join(home, name)
    env["XDG_RUNTIME_DIR"] = home
    if display:
        env["QT_QPA_PLATFORM"] = "offscreen"
        # The registration after the first frame skips the desktop's cache tools it cannot
        # find: none runs on in the folder after the game is stopped and the folder removed.
        env["PATH"] = os.path.join(home, "sem-programas")
    return env


def answers(program, version):
    with tempfile.TemporaryDirectory(prefix="tolvena-cli-") as home:
        env = environment(home, display=False)

        def run(args, stdout=subprocess.PIPE):
            done = subprocess.run([program, *args], env=env, cwd=home, stdin=subprocess.DEVNULL,
                                  stdout=stdout, stderr=subprocess.PIPE, timeout=TIMEOUT)
            out = done.stdout.decode("utf-8") if done.stdout is not None else ""
            return done.returncode, out, done.stderr.decode("utf-8", errors="replace")

        # Qt's own options before ours are passed over with their values.
        for args in (["--help"], ["jogo.tvn", "--help"], ["-platform", "xcb", "--help"]):
            rc, out, err = run(args)
            name = " ".join(args)
            if rc != 0 or err:
                fail(f"{name}: status {rc}, error output {err!r}")
            if not out.startswith("Uso: tolvena") or "--help" not in out or "--version" not in out:
                fail(f"{name}: no usage on standard output: {out!r}")
            if "Paciência" not in out:
                fail(f"{name}: the usage is not in Portuguese: {out!r}")

        for args in (["--version"], ["--style", "fusion", "--version"]):
            rc, out, err = run(args)
            if (rc, out, err) != (0, f"Tolvena {version}\n", ""):
                fail(f"{' '.join(args)}: status {rc}, output {out!r}, error output {err!r}")

        for args, option in ((["-x"], "-x"), (["--ajuda"], "--ajuda"), (["jogo.tvn", "-h"], "-h"),
                             (["-x", "--help"], "-x"), (["--help=1"], "--help=1")):
            rc, out, err = run(args)
            expected = f'tolvena: opção desconhecida: {option} (veja "tolvena --help")\n'
            if (rc, out, err) != (2, "", expected):
                fail(f"{' '.join(args)}: status {rc}, output {out!r}, error output {err!r}")

        # A help that could not be written is no success.
        with open("/dev/full", "wb") as full:
            rc, _, err = run(["--help"], stdout=full)
        if rc != 1 or "saída padrão" not in err:
            fail(f"--help > /dev/full: status {rc}, error output {err!r}")


# inotify, to see the game open the file it was given: no other trace of it leaves the window.
IN_OPEN = 0x20


def watch(folder):
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
    if fd < 0 or libc.inotify_add_watch(fd, os.fsencode(folder), IN_OPEN) < 0:
        raise OSError(ctypes.get_errno(), "inotify")
    return fd


def opened(fd, name, process):
    """Waits until a file of the folder called name is opened, or the game ends, or TIMEOUT."""
    buffer = b""
    while True:
        ready, _, _ = select.select([fd], [], [], TIMEOUT)
        if not ready:
            return False
        buffer += os.read(fd, 65536)
        while len(buffer) >= 16:
            _, mask, _, length = struct.unpack_from("iIII", buffer)
            event_name = buffer[16:16 + length].rstrip(b"\0")
            buffer = buffer[16 + length:]
            if mask & IN_OPEN and event_name == os.fsencode(name):
                return True
        if process.poll() is not None:
            return False


# Qt's own options, as the game passes them over before the application object takes them
# out: any that Qt did not take would be refused once it exists, and the game would not run.
QT_OPTIONS = (["-platform", "offscreen"], ["--platform", "offscreen"], ["-style", "fusion"], ["-style=fusion"],
              ["-reverse"], ["-widgetcount"], ["-qdebug"], ["-qwindowtitle", "t"], ["-qwindowgeometry", "700x500"],
              ["-qwindowicon", "i.png"], ["-platformtheme", "nenhum"], ["-stylesheet", "s.qss"],
              ["-session", "s"])


def files(program):
    cases = [(["--", "--help"], "--help"), (["./--help"], "--help"), (["--", "-x"], "-x"), (["-"], "-"),
             (["--", "-reverse"], "-reverse")]
    cases += [([*option, "jogo.tvn"], "jogo.tvn") for option in QT_OPTIONS]
    for args, name in cases:
        with tempfile.TemporaryDirectory(prefix="tolvena-cli-") as home:
            folder = os.path.join(home, "partidas")
            os.mkdir(folder)
            with open(os.path.join(folder, name), "wb") as f:
                f.write(POSICAO)
            fd = watch(folder)
            game = subprocess.Popen([program, *args], env=environment(home, display=True), cwd=folder,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            try:
                if not opened(fd, name, game):
                    fail(f"{' '.join(args)}: the file {name!r} was not opened "
                         f"(status {game.poll()}, output {game.stdout.read1() if game.poll() is not None else b''!r})")
            finally:
                os.close(fd)
                if game.poll() is None:
                    game.send_signal(signal.SIGTERM)
                try:
                    game.wait(TIMEOUT)
                except subprocess.TimeoutExpired:
                    game.kill()
                    game.wait()
                game.stdout.close()


def refused_after_qt(program):
    """An option of X11 is not Qt's on another platform: refused once Qt has had its turn."""
    with tempfile.TemporaryDirectory(prefix="tolvena-cli-") as home:
        done = subprocess.run([program, "-display", ":1", "jogo.tvn"], env=environment(home, display=True),
                              cwd=home, stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
        expected = 'tolvena: opção desconhecida: -display (veja "tolvena --help")\n'
        if done.returncode != 2 or done.stderr.decode("utf-8", errors="replace").splitlines()[-1:] != [expected[:-1]]:
            fail(f"-display offscreen: status {done.returncode}, error output {done.stderr!r}")


def main():
    program, version, mode = sys.argv[1:4]
    program = os.path.abspath(program)
    {"answers": lambda: answers(program, version), "files": lambda: (files(program), refused_after_qt(program))}[mode]()
    if failures:
        sys.exit(1)
    print(f"{mode}: ok")


if __name__ == "__main__":
    main()
