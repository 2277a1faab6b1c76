"""The real game executable on an X display: its windows, its dialogs, the files it writes."""

import os

import atspi
import imagem
import posicao
from sessao import Failure, Process, check, check_output, clean_environment, wait_for


# What the game may print without being wrong: nothing so far. A line is added here only
# with the reason it is harmless, matched as narrowly as it can be.
ACCEPTED_OUTPUT = ()

# WM_CLASS of the game's windows: the program's name, as Qt sets it on every top-level
# window, the game's own and its dialogs alike.
GAME_CLASS = '"tolvena", "tolvena"'


class Game:
    def __init__(self, ctx, x11, args=(), env=None, accessible=False, mapped=True):
        """Starts the game on the X server and, unless `mapped` is false, waits for its
        window (else wait_window() does). With `accessible`, on the scenario's session bus
        with its accessibility switched on, so that its windows can be read (ctx.bus())."""
        self.ctx, self.x = ctx, x11
        full = clean_environment()
        full.update(ctx.home.env)
        full.update(x11.env())
        full["QT_QPA_PLATFORM"] = "xcb"
        self.accessible = accessible
        if accessible:
            full.update(ctx.bus().env())
        full.update(env or {})
        factor = float(full.get("QT_SCALE_FACTOR", "1"))
        self.size = (round(posicao.CLIENT_W * factor), round(posicao.CLIENT_H * factor))
        self.log = os.path.join(ctx.work, "tolvena.log")
        self.process = Process([ctx.app, *args], full, ctx.work, self.log)
        self.window = None
        if mapped:
            try:
                self.wait_window()
            except Failure:
                self.process.stop()
                raise

    def wait_window(self):
        """Waits for the game's window to map, then gives it the focus as a window manager
        gives it to a window that maps."""
        try:
            self.window = wait_for("the game's window mapped", self.main_window)
        except Failure as failure:
            seen = [self.x.title(w) for w in self.x.windows(self.process.pid)] if self.process.running() else []
            raise Failure(f"{failure}; the game's windows: {seen or 'none'}") from None
        self.x.give_focus(self.window)

    def main_window(self):
        """The game's own window, told by what only it has: the game's class, no owner (a
        dialog is transient for the game's window) and the size of the table. Not by the
        title, which a message box at start-up has as well."""
        if not self.process.running():
            raise Failure(f"the game ended at start with status {self.process.proc.returncode}; see tolvena.log")
        for w in self.x.windows(self.process.pid):
            props = self.x.properties(w, "WM_CLASS", "WM_TRANSIENT_FOR")
            if (props.get("WM_CLASS") == GAME_CLASS and "WM_TRANSIENT_FOR" not in props
                    and self.x.override_redirect(w) is False and self.x.geometry(w)[2:] == self.size):
                return w
        return None

    def stop(self):
        self.process.stop()

    def finish(self):
        """After the scenario: the game is asked to end as a player would (Alt+F4 on its
        window) unless it has ended already; it must end with status 0 and have printed
        nothing but ACCEPTED_OUTPUT."""
        if self.process.running():
            check(self.window is not None, "the game's window never mapped")
            self.wait_focus(self.window, "the game's window at the end of the scenario")
            self.x.key("alt+F4")
        status = self.exit_status(10)
        check(status == 0, f"the game ended with status {status}; see tolvena.log")
        check_output(self.log, ACCEPTED_OUTPUT, "the game")

    # What the window shows.
    def client_shot(self):
        return self.x.screenshot(self.window)

    def shows(self, position, art, what="the table", table=imagem.TABLE):
        """Waits until every pixel of the window's client area is what the position should
        look like (imagem.expected_table). The screenshot is left in the scenario's folder;
        on a timeout, with the expected table beside it and the difference told."""
        expected = imagem.expected_table(position, art, table)
        last = {}

        def matches():
            shot = last["shot"] = self.client_shot()
            return shot.data == expected.data and (shot.width, shot.height) == (expected.width, expected.height)

        name = what.replace(" ", "-")
        try:
            wait_for(what, matches, timeout=10, interval=0.1)
        except Failure as failure:
            last["shot"].save(os.path.join(self.ctx.work, f"{name}-shown.png"))
            expected.save(os.path.join(self.ctx.work, f"{name}-expected.png"))
            raise Failure(f"{failure}: {imagem.describe_difference(last['shot'], expected, position, art.scale)}"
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
        try:
            wait_for(f"keyboard focus on {what}", lambda: self.x.focused() == window)
        except Failure as failure:
            raise Failure(f"{failure}; {self.x.describe_focus()}") from None

    def wait_dialog(self, what, besides=()):
        """The one dialog the game opens, given the focus as a window manager gives it to a
        dialog that maps."""
        dialogs = wait_for(what, lambda: [w for w in self.dialogs() if w not in besides])
        if len(dialogs) != 1:
            raise Failure(f"{what}: {len(dialogs)} windows opened: {[self.x.title(d) for d in dialogs]}")
        self.x.give_focus(dialogs[0])
        self.wait_focus(dialogs[0], what)
        return dialogs[0]

    def message_box(self, what):
        """(title, [texts]) of the one message box the game shows, as a screen reader reads
        it; the game must have been started `accessible`."""
        if not self.accessible:
            raise Failure(f"{what}: the game was not started accessible, so nothing can read its windows")
        boxes = wait_for(what, lambda: atspi.message_boxes(self.ctx.bus().tree(self.process.pid)))
        if len(boxes) != 1:
            raise Failure(f"{what}: {len(boxes)} message boxes shown: {boxes}")
        return boxes[0]

    def wait_dialogs_gone(self):
        wait_for("the dialog closed", lambda: not self.other_windows())
        # A window manager gives the focus back to the window the dialog was over.
        self.x.give_focus(self.window)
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
