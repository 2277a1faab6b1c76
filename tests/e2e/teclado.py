"""Keyboard play on the real program: xdotool keys move the cursor, pick, drop, refuse
and turn the stock, and the saved position holds every move."""

import os

import posicao
from jogo import Game
from posicao import EM_JOGO
from sessao import X11, check, wait_for

SCREEN = (1280, 1024)


def _frame_shown(game, left, top):
    """The bands of the cursor's frame outside the left edge of the card whose top left is
    (left, top), at half the card's height: black, white, blue, blue, white, black."""
    row = game.client_shot().row(top + posicao.CARD_H // 2, left - 7, 6)
    return row == bytes.fromhex("000000" "ffffff" "3584e4" "3584e4" "ffffff" "000000")


def keyboard_play(ctx):
    """Tab, arrows, Space, Enter and Escape play several moves, one of them refused, with
    the frame drawn where the cursor is."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    path = os.path.join(ctx.work, "inicio.tvn")
    with open(path, "wb") as f:
        f.write(EM_JOGO.text())
    game = ctx.owned(Game(ctx, x, [path]))
    game.shows(EM_JOGO, ctx.art(1), "the starting position")
    game.wait_focus(game.window, "the game's window")
    # J♠ from column 1 onto Q♦ of column 2: its 2♦ turns up; the cursor stays on column 2.
    x.key("Down", "space", "Right", "space")
    # Enter's double click on J♠ finds no pile that takes it, and changes nothing.
    x.key("Return")
    # K♣ of column 5 into the empty column 6, then two cards turned from the stock.
    x.key("Right", "Right", "Right", "space", "Right", "Return", "Tab", "Tab", "space", "Return")
    # 4♥ offered to 8♥ (same colour: refused), then put back with Escape.
    x.key("Tab", "Tab", "shift+Tab", "Down", "Right", "space", "Right", "space", "Escape")
    left, top = posicao.LEFT + 3 * posicao.STEP, posicao.COLUMNS_TOP
    wait_for("the cursor's frame around column 4", lambda: _frame_shown(game, left, top), timeout=10)
    x.screenshot(game.window).save(os.path.join(ctx.work, "the-cursor-on-column-4.png"))

    stock = EM_JOGO.stock
    expected = posicao.Position(["0", "".join(stock[:-2]), "A0" + stock[-1] + stock[-2], "#21", "31#C1B3",
                                 "#42", "#82", "#", "#D0"] + EM_JOGO.lines[9:])
    saved = game.saved_position("teclado")
    for n, (got, want) in enumerate(zip(saved.lines, expected.lines), start=1):
        check(got == want, f"after the keys: line {n} of the saved position is {got!r}, expected {want!r}")
