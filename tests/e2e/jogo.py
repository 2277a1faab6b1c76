"""The real game executable on an X display: its windows, its dialogs, the files it writes."""

import os

import imagem
import posicao
from sessao import Failure, Process, clean_environment, wait_for


class Game:
    def __init__(self, ctx, x11, args=(), env=None):
        self.ctx, self.x = ctx, x11
        full = clean_environment()
        full.update(ctx.home.env)
        full.update(x11.env())
        full["QT_QPA_PLATFORM"] = "xcb"
        full.update(env or {})
        self.process = Process([ctx.app, *args], full, ctx.work, os.path.join(ctx.work, "tolvena.log"))
        try:
            self.window = wait_for("the game's window mapped", self._main_window)
        except Failure:
            self.process.stop()
            raise

    def _main_window(self):
        if not self.process.running():
            raise Failure(f"the game ended at start with status {self.process.proc.returncode}; see tolvena.log")
        shown = [w for w in self.x.windows(self.process.pid) if self.x.title(w) == "Tolvena"]
        return shown[0] if shown else None

    def stop(self):
        self.process.stop()

    # What the window shows.
    def client_shot(self):
        return self.x.screenshot(self.window)

    def shows(self, position, art, what="the table"):
        """Waits until the window shows the position. The screenshot is left in the
        scenario's folder; on a timeout, with the expected table beside it and the
        difference told."""
        last = {}

        def matches():
            shot = self.client_shot()
            last["shot"] = shot
            if (shot.width, shot.height) != (posicao.CLIENT_W * art.scale, posicao.CLIENT_H * art.scale):
                return False
            last["expected"] = imagem.expected_table(shot, position, art)
            return last["expected"].data == shot.data

        name = what.replace(" ", "-")
        try:
            wait_for(what, matches, timeout=10, interval=0.1)
        except Failure as failure:
            last["shot"].save(os.path.join(self.ctx.work, f"{name}-shown.png"))
            if "expected" not in last:
                raise Failure(f"{failure}: the window is {last['shot'].width}x{last['shot'].height}") from None
            last["expected"].save(os.path.join(self.ctx.work, f"{name}-expected.png"))
            raise Failure(f"{failure}: {imagem.describe_difference(last['shot'], last['expected'], position, art.scale)}"
                          ) from None
        last["shot"].save(os.path.join(self.ctx.work, f"{name}.png"))

    def origin(self):
        x, y, _, _ = self.x.geometry(self.window)
        return x, y

    def at(self, tx, ty):
        """Screen point of a table point (at ratio 1)."""
        x, y = self.origin()
        return x + tx, y + ty

    # Windows the game opens over its own.
    def other_windows(self):
        return [w for w in self.x.windows(self.process.pid) if w != self.window]

    def dialogs(self):
        """Other windows that take the keyboard: not the popups (menus, a file name's list
        of completions)."""
        return [w for w in self.other_windows() if self.x.override_redirect(w) is False]

    def popups(self):
        return [w for w in self.other_windows() if self.x.override_redirect(w) is True]

    def wait_focus(self, window, what):
        wait_for(f"keyboard focus on {what}", lambda: self.x.focused() == window)

    def wait_dialog(self, what, besides=()):
        dialogs = wait_for(what, lambda: [w for w in self.dialogs() if w not in besides])
        if len(dialogs) != 1:
            raise Failure(f"{what}: {len(dialogs)} windows opened: {[self.x.title(d) for d in dialogs]}")
        self.wait_focus(dialogs[0], what)
        return dialogs[0]

    def wait_dialogs_gone(self):
        wait_for("the dialog closed", lambda: not self.other_windows())
        # Back to the table without help: no window manager gives the focus back here.
        self.wait_focus(self.window, "the game's window after the dialog")

    def file_dialog(self, shortcut, name, what, title):
        """Opens a file dialog by its shortcut, checks its (translated) title, and types the
        name into it."""
        self.wait_focus(self.window, "the game's window")
        self.x.key(shortcut)
        dialog = self.wait_dialog(what)
        if self.x.title(dialog) != title:
            raise Failure(f"{what} is titled {self.x.title(dialog)!r}, not {title!r}")
        # The name field may hold a proposed name: the typed one replaces it.
        self.x.key("ctrl+a")
        self.x.type(name)
        self.x.key("Return")
        return dialog

    def save_as(self, typed, written=None):
        """Ctrl+S, the name typed into the real dialog; returns the bytes of the file written
        (by default under the typed name)."""
        written = written or typed
        self.file_dialog("ctrl+s", typed, "the save dialog", "Salvar como — Tolvena")
        try:
            wait_for(f"{written} written", lambda: os.path.exists(written))
        except Failure:
            if written != typed and os.path.exists(typed):
                raise Failure(f"the file was written as {typed}, without the suffix") from None
            raise
        self.wait_dialogs_gone()
        with open(written, "rb") as f:
            return f.read()

    def saved_position(self, name):
        path = os.path.join(self.ctx.work, name + ".tvn")
        data = self.save_as(path)
        if len(data) != 140:
            raise Failure(f"the saved position has {len(data)} bytes, not 140: {data!r}")
        return posicao.Position.parse(data)

    def exit_status(self, timeout=10):
        return self.process.wait(timeout)
