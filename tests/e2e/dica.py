"""A game played to its end from the hints alone: Ctrl+H, the marks read off the screen,
and the keys, which the cursor (put on the hinted card) makes play the hinted move."""

import os

import atspi
import imagem
import posicao
from jogo import Game
from posicao import CARD_H, CARD_W, COLUMNS_TOP, LEFT, STEP, TOP
from sessao import Failure, X11, check, wait_for

SCREEN = (1280, 1024)
STRIPE_YELLOW = bytes.fromhex("f5c211")
CURSOR_BLUE = bytes.fromhex("3584e4")

# The piles in the order of Tab: stock, waste, foundations 1 to 4, columns 1 to 7.
SLOTS = ([(LEFT, TOP), (LEFT + STEP, TOP)] + [((i + 2) * STEP + LEFT, TOP) for i in range(1, 5)]
         + [((i - 1) * STEP + LEFT, COLUMNS_TOP) for i in range(1, 8)])
STOCK = 0

# A game near its end: the foundations up to the fives, eight cards on the stock, and the
# other 24 in the columns, each column's top card face up. The solver wins it in 59 acts.
# The first hint, as a screen reader hears it: where Qt has no announcement event, the news
# goes before the name of the card that the cursor went to.
FIRST_HINT = "Dica: Seis de Paus da Coluna 1 para a Fundação 1"
FIRST_CARD = "Seis de Paus"

NEAR_THE_END = posicao.Position([
    "0", "A3719281B3B0D0C2", "", "#60", "C1#61", "D1D2#63", "B2B173#93", "C06283#82", "91907280#70",
    "D3A1A0C3#A2", "1020304050", "1121314151", "1222324252", "1323334353"])


def _reach(place):
    """The rows a pile's cards may cover."""
    x, y = SLOTS[place]
    return range(y, posicao.CLIENT_H if y == COLUMNS_TOP else y + CARD_H)


def marked(shot):
    """The places whose pile shows the hint's stripes down its left edge."""
    places = []
    for place, (x, _) in enumerate(SLOTS):
        if any(shot.pixel(x + 1, y) == STRIPE_YELLOW for y in _reach(place)):
            places.append(place)
    return places


def cursor_on(shot, place):
    """The cursor's frame, in its blue band, left of the pile's cards."""
    x, _ = SLOTS[place]
    return any(shot.pixel(x - 4, y) == CURSOR_BLUE for y in _reach(place))


def finished(shot):
    """Only the foundations hold cards: the middle of every other slot is bare table."""
    return all(shot.pixel(x + CARD_W // 2, y + CARD_H // 2) == imagem.TABLE
               for place, (x, y) in enumerate(SLOTS) if not 2 <= place <= 5)


def _told_first(piles, tree):
    focus = atspi.focused(tree)
    return focus is not None and focus["name"] in (FIRST_CARD, f"{FIRST_HINT}. {FIRST_CARD}")


def hints_to_the_end(ctx):
    """Each hint's marks name the pile to take from (where the cursor went) and the pile to
    put on; Space, Tab and Space play it, or Space alone on the stock. The game ends won,
    and a hint on the finished game says nothing."""
    x = ctx.owned(X11(ctx.work, SCREEN))
    path = os.path.join(ctx.work, "perto-do-fim.tvn")
    with open(path, "wb") as f:
        f.write(NEAR_THE_END.text())
    if not atspi.available():
        raise Failure("AT-SPI cannot be read here: install dbus, at-spi2-core and python3-pyatspi")
    bus = ctx.bus()
    game = ctx.owned(Game(ctx, x, [path], accessible=True))
    game.shows(NEAR_THE_END, ctx.art(1), "the starting position")
    game.wait_focus(game.window, "the game's window")
    acts = 0
    while not finished(game.client_shot()):
        check(acts < 200, "200 hints played and the game is not over")
        x.key("ctrl+h")
        shot = wait_for(f"the marks of hint {acts + 1}",
                        lambda: (lambda s: s if len(marked(s)) == 2 else None)(game.client_shot()), timeout=10)
        places = marked(shot)
        if acts == 0:
            shot.save(os.path.join(ctx.work, "the-first-hint.png"))
            atspi.wait_table(bus, "tolvena", x.display, "the first hint told to the reader", _told_first)
        if STOCK in places:
            x.key("space")
        else:
            source = [p for p in places if cursor_on(shot, p)]
            check(len(source) == 1, f"hint {acts + 1}: the cursor is on {source} of the marked piles {places}")
            target = next(p for p in places if p != source[0])
            x.key("space", *["Tab"] * ((target - source[0]) % len(SLOTS)), "space")
        # The move is played once its marks are gone.
        wait_for(f"the move of hint {acts + 1} played", lambda: not marked(game.client_shot()), timeout=10)
        acts += 1
    x.key("ctrl+h")
    # A box would make the save dialog the second window opened, which saved_position refuses.
    saved = game.saved_position("ganho")
    check([len(saved.foundation(i)) for i in range(1, 5)] == [13] * 4,
          f"after {acts} hints the foundations hold {[saved.foundation(i) for i in range(1, 5)]}")
    check(not marked(game.client_shot()), "a hint marked something on the finished game")
