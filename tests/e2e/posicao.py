"""Position files as the game writes them, and where each card of one lies on the table."""

RANKS = "0123456789ABCD"  # code character -> rank; 0 is the joker
SUITS = 4
LINES = 14
CARD_W, CARD_H = 86, 120
STEP, LEFT, TOP, COLUMNS_TOP = 96, 10, 5, 135
CLIENT_W, CLIENT_H = 682, 483

ALL_CARDS = [RANKS[rank] + str(suit) for suit in range(SUITS) for rank in range(1, 14)]


def codes(line):
    return [line[i:i + 2] for i in range(0, len(line) - 1, 2)]


class Position:
    """The 14 lines: jokers, stock, waste, columns 1-7 as "down#up", foundations 1-4."""

    def __init__(self, lines):
        if len(lines) != LINES:
            raise ValueError(f"a position has {LINES} lines, not {len(lines)}")
        self.lines = list(lines)

    @classmethod
    def parse(cls, data):
        text = data.decode("ascii")
        if not text.endswith("\r\n"):
            raise ValueError(f"the file does not end with CR LF: {data!r}")
        return cls(text[:-2].split("\r\n"))

    def text(self):
        return "".join(line + "\r\n" for line in self.lines).encode("ascii")

    @property
    def stock(self):
        return codes(self.lines[1])

    @property
    def waste(self):
        return codes(self.lines[2])

    def column(self, i):
        """(face-down codes, face-up codes) of column i, 1 to 7."""
        down, _, up = self.lines[2 + i].partition("#")
        return codes(down), codes(up)

    def foundation(self, i):
        return codes(self.lines[9 + i])

    def is_fresh_deal(self):
        return (self.lines[0] == "0" and len(self.stock) == 24 and not self.waste
                and all(tuple(map(len, self.column(i))) == (i - 1, 1) for i in range(1, 8))
                and not any(self.foundation(i) for i in range(1, 5))
                and sorted(self.stock + [c for i in range(1, 8) for half in self.column(i) for c in half])
                == sorted(ALL_CARDS))

    def cards(self):
        """Every card as (code, face_up, x, y) in table pixels, bottom card of each pile first."""
        placed = [(code, False, LEFT, TOP) for code in self.stock]
        placed += [(code, True, LEFT + STEP, TOP) for code in self.waste]
        for i in range(1, 8):
            down, up = self.column(i)
            y = COLUMNS_TOP
            for code, face_up in [(c, False) for c in down] + [(c, True) for c in up]:
                placed.append((code, face_up, (i - 1) * STEP + LEFT, y))
                y += 18 if face_up else 3
        for i in range(1, 5):
            placed += [(code, True, (i + 2) * STEP + LEFT, TOP) for code in self.foundation(i)]
        return placed


def deal(columns, stock=None, waste=(), foundations=((), (), (), ())):
    """A position from the piles named; the cards not named go to the stock when it is not
    given, else under the face-down part of the columns, one column after the other."""
    named = list(waste) + [c for down, up in columns for c in down + up] + [c for f in foundations for c in f]
    named += list(stock or [])
    if len(set(named)) != len(named) or not set(named) <= set(ALL_CARDS):
        raise ValueError("a card is named twice or is no card")
    rest = [c for c in ALL_CARDS if c not in named]
    columns = [(list(down), list(up)) for down, up in columns]
    if stock is None:
        stock = rest
    else:
        for n, card in enumerate(rest):
            columns[n % 7][0].insert(0, card)
    return Position(["0", "".join(stock), "".join(waste)]
                    + ["".join(down) + "#" + "".join(up) for down, up in columns]
                    + ["".join(f) for f in foundations])


# A game under way whose drags are known: J♠ (column 1) fits on Q♦ (column 2), 4♥
# (column 3) does not fit on 8♥ (column 4).
EM_JOGO = deal(
    columns=[(["21"], ["B3"]), (["31"], ["C1"]), ([], ["42"]), ([], ["82"]), ([], ["D0"]), ([], []),
             (["50", "60"], ["70"])],
    waste=["A0"], foundations=(["10"], [], [], []))
