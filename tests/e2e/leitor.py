"""The scenario of a screen reader's view: the live accessibility tree read over AT-SPI
while the game is played from the keyboard."""

import os

import atspi
from jogo import Game
from posicao import EM_JOGO
from sessao import Failure, X11, check, wait_for

SCREEN = (1280, 1024)

NAMES = [
    "Monte: 40 cartas",
    "Descarte: 1 carta, Dez de Paus em cima",
    "Fundação 1: Ás de Paus",
    "Fundação 2: vazia",
    "Fundação 3: vazia",
    "Fundação 4: vazia",
    "Coluna 1: 2 cartas, 1 virada para baixo, Valete de Espadas em cima",
    "Coluna 2: 2 cartas, 1 virada para baixo, Dama de Ouros em cima",
    "Coluna 3: 1 carta, Quatro de Copas em cima",
    "Coluna 4: 1 carta, Oito de Copas em cima",
    "Coluna 5: 1 carta, Rei de Paus em cima",
    "Coluna 6: vazia",
    "Coluna 7: 3 cartas, 2 viradas para baixo, Sete de Paus em cima",
]


def focus_is(name):
    """The focus rests on an object of this name. Where Qt has no announcement event, the
    game puts its news before the focused object's name: only the end is compared."""
    def holds(piles, tree):
        f = atspi.focused(tree)
        return f is not None and (f["name"] == name or f["name"].endswith(". " + name))
    return holds


def screen_reader(ctx):
    """The piles and cards of a known position read over AT-SPI; keys move the focus, and
    the names follow a move made from the keyboard."""
    if not atspi.available():
        raise Failure("AT-SPI cannot be read here: install dbus, at-spi2-core and python3-pyatspi")
    x = ctx.owned(X11(ctx.work, SCREEN))
    bus = ctx.bus()
    path = os.path.join(ctx.work, "inicio.tvn")
    with open(path, "wb") as f:
        f.write(EM_JOGO.text())
    # A reader hears the window open, also when the game's bridge learns that a reader
    # listens only after the window was activated (here it mostly does).
    events = ctx.owned(atspi.Events(bus, ctx.work, x.display, ["window:activate"]))
    game = ctx.owned(Game(ctx, x, [path], accessible=True))
    game.wait_focus(game.window, "the game's window")
    wait_for("the window's activation told to the reader", lambda: events.heard("window:activate", "tolvena"))
    piles, tree = atspi.wait_table(bus, "tolvena", x.display, "the piles named",
                                   lambda piles, tree: [p["name"] for p in piles] == NAMES)
    check(all(p["role"] == "list" for p in piles), f"the piles' roles are {[p['role'] for p in piles]}")
    column7 = piles[12]["children"]
    check([c["name"] for c in column7] == ["Carta virada para baixo"] * 2 + ["Sete de Paus"],
          f"column 7 reads {[c['name'] for c in column7]}")
    check([c["focusable"] for c in column7] == [False, False, True], "a face-down card takes the focus")
    left, top = game.origin()
    seven = column7[2]["rect"]
    check(seven == [left + 586, top + 135 + 3 + 3, 86, 120], f"the seven of clubs is at {seven} on the screen")

    atspi.wait_table(bus, "tolvena", x.display, "the focus on the stock", focus_is(NAMES[0]))
    x.key("Tab")
    atspi.wait_table(bus, "tolvena", x.display, "the focus on the waste's card after Tab", focus_is("Dez de Paus"))
    x.key("shift+Tab")
    x.key("Down")
    atspi.wait_table(bus, "tolvena", x.display, "the focus on column 1's card after Down",
                     focus_is("Valete de Espadas"))
    x.key("space")
    x.key("Right")
    atspi.wait_table(bus, "tolvena", x.display, "the focus on column 2's card after Right",
                     focus_is("Dama de Ouros"))
    x.key("space")
    moved = NAMES[:6] + ["Coluna 1: 1 carta, Dois de Ouros em cima",
                         "Coluna 2: 3 cartas, 1 virada para baixo, Valete de Espadas em cima"] + NAMES[8:]
    piles, tree = atspi.wait_table(bus, "tolvena", x.display, "the names after the jack went to column 2",
                                   lambda piles, tree: [p["name"] for p in piles] == moved
                                   and focus_is("Valete de Espadas")(piles, tree))
    saved = game.saved_position("depois")
    check(saved.lines[3:5] == ["#21", "31#C1B3"], f"the saved columns 1 and 2 are {saved.lines[3:5]}")
