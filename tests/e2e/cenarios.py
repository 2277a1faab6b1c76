"""The scenarios, one CTest test each (e2e.<name>)."""

import os
import shlex
import shutil

import dica
import imagem
import leitor
import posicao
import teclado
import wayland
from jogo import Game
from posicao import EM_JOGO
from sessao import Failure, X11, check, wait_for

SCREEN = (1280, 1024)
FIRST_ITEM_Y = 12  # the middle of "Novo Jogo!", the menu's first item, below its top edge


def expect_position(saved, expected, what):
    for n, (got, want) in enumerate(zip(saved.lines, expected.lines), start=1):
        check(got == want, f"{what}: line {n} of the saved position is {got!r}, expected {want!r}")


def start_with(ctx, x, position, env=None, accessible=False, mapped=True):
    path = os.path.join(ctx.work, "inicio.tvn")
    with open(path, "wb") as f:
        f.write(position.text())
    return ctx.owned(Game(ctx, x, [path], env, accessible, mapped))


def card_centre(x, y):
    return x + posicao.CARD_W // 2, y + posicao.CARD_H // 2


def window_and_deal(ctx):
    """The window maps titled "Tolvena", 682x483, centred, showing the deal it saves."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    game = ctx.owned(Game(ctx, x))
    check('"Tolvena"' in x.property(game.window, "_NET_WM_NAME"), "the window's _NET_WM_NAME is not \"Tolvena\"")
    left, top, width, height = x.geometry(game.window)
    check((width, height) == (posicao.CLIENT_W, posicao.CLIENT_H), f"the client area is {width}x{height}")
    check(abs(2 * left + width - SCREEN[0]) <= 2 and abs(2 * top + height - SCREEN[1]) <= 2,
          f"the window at ({left}, {top}) is not centred on the {SCREEN[0]}x{SCREEN[1]} screen")
    dealt = game.saved_position("deal")
    check(dealt.is_fresh_deal(), f"the saved position is no fresh deal: {dealt.lines}")
    game.shows(dealt, ctx.art(1), "the dealt layout")


def drag(ctx):
    """A refused drop returns the card; an accepted one moves it and turns the card it left."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    game = start_with(ctx, x, EM_JOGO)
    art = ctx.art(1)
    game.shows(EM_JOGO, art, "the starting position")
    # 4♥ onto 8♥: same colour, refused; then J♠ onto Q♦. The second drop's picture can only
    # appear once the first has been handled, so the refused one is seen to be over too.
    four = card_centre(2 * posicao.STEP + posicao.LEFT, posicao.COLUMNS_TOP)
    x.drag(game.at(*four), game.at(four[0] + posicao.STEP, four[1] + 18))
    jack = card_centre(posicao.LEFT, posicao.COLUMNS_TOP + 3)
    x.drag(game.at(*jack), game.at(jack[0] + posicao.STEP, jack[1] + 18))
    moved = posicao.Position(EM_JOGO.lines[:3] + ["#21", "31#C1B3"] + EM_JOGO.lines[5:])
    game.shows(moved, art, "the table after the drops")
    expect_position(game.saved_position("arrastado"), moved, "after the drops")


STOCK = ["D3", "C3", "B3", "A3", "93"]  # bottom to top
MONTE = posicao.deal(columns=[([], [up]) for up in ["12", "22", "32", "42", "52", "62", "72"]], stock=STOCK)


def stock_clicks(ctx):
    """A click turns one card, a fast double click two; a release on the empty stock place
    turns the waste back."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    game = start_with(ctx, x, MONTE)
    game.shows(MONTE, ctx.art(1), "the starting position")

    def after(name, stock, waste, what):
        saved = game.saved_position(name)
        check((saved.stock, saved.waste) == (stock, waste),
              f"{what}: stock {saved.stock}, waste {saved.waste}; expected stock {stock}, waste {waste}")

    # Consecutive clicks land more than the double-click distance apart unless a double
    # click is meant, so no pause has to outlast the double-click interval.
    x.click(*game.at(30, 40))
    after("um-clique", STOCK[:4], ["93"], "one click on the stock")
    x.click(*game.at(50, 70), repeat=2, delay_ms=60)
    after("clique-duplo", STOCK[:2], ["93", "A3", "B3"], "a fast double click on the stock")
    x.click(*game.at(30, 40))
    x.click(*game.at(70, 100))
    x.click(*game.at(40, 60))
    after("devolvido", STOCK, [], "two more clicks, then a click on the empty stock place")
    game.shows(MONTE, ctx.art(1), "the stock turned back")


def popup_new_game(ctx):
    """The right button opens the menu where it is released; "Novo Jogo!" deals again."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    game = start_with(ctx, x, EM_JOGO)
    game.shows(EM_JOGO, ctx.art(1), "the starting position")
    pressed, released = game.at(400, 300), game.at(430, 312)
    # Held and moved: a menu that opened on the press would lie under the release and the
    # release would choose its first item.
    x.press(*pressed, button=3)
    x.move(*released)
    x.release(*released, button=3)
    try:
        menus = wait_for("the popup menu", game.popups, timeout=5)
    except Failure:
        if game.saved_position("sem-menu").is_fresh_deal():
            raise Failure("no menu after the release: the release chose \"Novo Jogo!\" from a menu that "
                          "had opened on the press") from None
        raise
    check(len(menus) == 1, f"{len(menus)} windows opened on the right button")
    mx, my, mw, _ = x.geometry(menus[0])
    check((mx, my) == released, f"the menu opened at {(mx, my)}; the button was pressed at {pressed} "
                                f"and released at {released}")
    x.click(mx + mw // 2, my + FIRST_ITEM_Y)
    game.wait_dialogs_gone()
    dealt = game.saved_position("novo")
    check(dealt.is_fresh_deal(), f"after \"Novo Jogo!\" the saved position is no fresh deal: {dealt.lines}")
    game.shows(dealt, ctx.art(1), "the new deal")


def save_and_open(ctx):
    """Save As writes the 140-byte file and adds the suffix; Open of a malformed file tells
    the player why in Portuguese and keeps the table."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    game = start_with(ctx, x, EM_JOGO, accessible=True)
    game.shows(EM_JOGO, ctx.art(1), "the starting position")
    saved = game.save_as(os.path.join(ctx.work, "gravado"), os.path.join(ctx.work, "gravado.tvn"))
    check(saved == EM_JOGO.text(), f"the saved file is {saved!r}, expected {EM_JOGO.text()!r}")

    broken = os.path.join(ctx.work, "quebrado.tvn")
    with open(broken, "wb") as f:
        f.write("".join(line + "\r\n" for line in EM_JOGO.lines[:12]).encode())  # 12 lines of 14
    open_dialog = game.file_dialog("ctrl+a", broken, "the open dialog", "Abrir — Tolvena")
    box = game.wait_dialog("the message box", besides=[open_dialog])
    check(x.title(box) == "Tolvena", f"the message box is titled {x.title(box)!r}")
    told = game.message_box("the message box's text")
    refused = ("Tolvena", ["Posição inválida: o texto tem 12 linha(s); uma posição tem 14."])
    check(told == refused, f"the message box says {told}, expected {refused}")
    check(f"window id # {hex(game.window)}" in x.property(box, "WM_TRANSIENT_FOR"),
          "the message box does not belong to the game's window")
    x.screenshot().save(os.path.join(ctx.work, "the-message-box.png"))
    x.key("Return")
    game.wait_dialogs_gone()
    expect_position(game.saved_position("depois"), EM_JOGO, "after the refused open")
    game.shows(EM_JOGO, ctx.art(1), "the table kept")


def refused_at_start(ctx):
    """A position refused on the command line: before the table shows, a message box (titled
    "Tolvena" like the game's window) tells the player why; then the game deals anew."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    game = start_with(ctx, x, posicao.Position(["2"] + EM_JOGO.lines[1:]), accessible=True, mapped=False)
    told = game.message_box("the message box at start-up")
    refused = ("Tolvena", ["Posição inválida na linha 1: o número de curingas deve ser 0 ou 1, não 2."])
    check(told == refused, f"the message box says {told}, expected {refused}")
    check(game.window is None and not game.main_window(), "the table showed behind the message box")
    box = game.wait_dialog("the message box's window")
    x.screenshot().save(os.path.join(ctx.work, "the-message-box.png"))
    x.key("Return")
    game.wait_window()
    dealt = game.saved_position("deal")
    check(dealt.is_fresh_deal(), f"the saved position is no fresh deal: {dealt.lines}")
    game.shows(dealt, ctx.art(1), "the dealt layout")
    check(box not in x.windows(game.process.pid), "the message box is still shown")


class HeldCacheTool:
    """An update-mime-database before the real one on PATH that waits to be let go: a first
    start rebuilds the desktop's file-type cache after its first frame, and this holds that
    rebuild open for as long as a scenario needs."""

    def __init__(self, ctx):
        real = shutil.which("update-mime-database")
        if real is None:
            raise Failure("update-mime-database is not installed (shared-mime-info)")
        folder = os.path.join(ctx.work, "bin")
        os.makedirs(folder, exist_ok=True)
        mark = os.path.join(ctx.work, "cache-tool")
        self.started, self.go, self.done = (f"{mark}.{name}" for name in ("started", "go", "done"))
        script = os.path.join(folder, "update-mime-database")
        with open(script, "w") as f:
            f.write("#!/bin/sh\n"
                    f"touch {shlex.quote(self.started)}\n"
                    f"while [ ! -e {shlex.quote(self.go)} ]; do sleep 0.05; done\n"
                    f'{shlex.quote(real)} "$@" && touch {shlex.quote(self.done)}\n')
        os.chmod(script, 0o755)
        self.env = {"PATH": folder + os.pathsep + os.environ.get("PATH", os.defpath)}

    def let_go(self):
        open(self.go, "w").close()


def alt_f4(ctx):
    """Alt+F4 ends the program with exit status 0, with no window manager to ask it; not
    before it was pressed. The window goes at once; the rebuild of the desktop's file-type
    cache that a first start began is finished, not killed with the game."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    tool = HeldCacheTool(ctx)
    game = start_with(ctx, x, EM_JOGO, env=tool.env)
    game.shows(EM_JOGO, ctx.art(1), "the starting position")
    game.wait_focus(game.window, "the game's window")
    wait_for("the desktop's cache tool started", lambda: os.path.exists(tool.started))
    check(game.process.running(), "the game ended before Alt+F4")
    x.key("alt+F4")
    wait_for("the game's window gone", lambda: game.window not in x.windows(game.process.pid))
    check(game.process.running(), "the game ended while its cache tool was still running")
    tool.let_go()
    status = game.exit_status(10)
    check(status == 0, f"the game ended with status {status}")
    check(os.path.exists(tool.done), "the cache tool did not run to its end")
    cache = os.path.join(ctx.home.env["XDG_DATA_HOME"], "mime", "mime.cache")
    check(os.path.isfile(cache), f"no {cache} after the game ended")


def scale2(ctx):
    """At QT_SCALE_FACTOR=2 the window is 1364x966 device pixels and every card is the 2x art."""
    screen = (1920, 1200)
    x = ctx.owned(X11(ctx.work, screen))
    game = start_with(ctx, x, EM_JOGO, env={"QT_SCALE_FACTOR": "2"})
    left, top, width, height = x.geometry(game.window)
    check((width, height) == (2 * posicao.CLIENT_W, 2 * posicao.CLIENT_H),
          f"the window is {width}x{height} device pixels")
    check(abs(2 * left + width - screen[0]) <= 4 and abs(2 * top + height - screen[1]) <= 4,
          f"the window at ({left}, {top}) is not centred on the {screen[0]}x{screen[1]} screen")
    try:
        game.shows(EM_JOGO, ctx.art(2), "the table at scale 2")
    except Failure as failure:
        # Inside the border and the corners' diagonals (two table pixels in).
        inner = (2 * posicao.CARD_W - 8, 2 * posicao.CARD_H - 8)
        stock = game.client_shot().crop(2 * posicao.LEFT + 4, 2 * posicao.TOP + 4, *inner)
        if stock.data == imagem.doubled(ctx.art(1).back).crop(4, 4, *inner).data:
            raise Failure(f"{failure}; the cards are the 1x art with every pixel doubled") from None
        raise


SCENARIOS = {f.__name__: f for f in (window_and_deal, drag, stock_clicks, popup_new_game, save_and_open,
                                     refused_at_start, alt_f4, scale2, wayland.wayland, wayland.wayland_scale2,
                                     teclado.keyboard_play, leitor.screen_reader,
                                     dica.hints_to_the_end)}
