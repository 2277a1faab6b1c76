"""RGB images read through ImageMagick, the card art, and the table a position should show."""

import os
import subprocess

import posicao

TIMEOUT = 30


class Image:
    def __init__(self, width, height, data):
        if len(data) != width * height * 3:
            raise ValueError("pixel data does not match the size")
        self.width, self.height, self.data = width, height, bytes(data)

    @classmethod
    def from_ppm(cls, blob):
        # Header: P6, width, height, maximum, each a token after optional comments.
        tokens, pos = [], 0
        while len(tokens) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos)
                continue
            start = pos
            while not blob[pos:pos + 1].isspace():
                pos += 1
            tokens.append(blob[start:pos])
        if tokens[0] != b"P6" or tokens[3] != b"255":
            raise ValueError(f"not an 8-bit binary PPM: {tokens}")
        width, height = int(tokens[1]), int(tokens[2])
        return cls(width, height, blob[pos + 1:pos + 1 + width * height * 3])

    @classmethod
    def load(cls, path):
        return cls.from_ppm(subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                                           capture_output=True, timeout=TIMEOUT).stdout)

    def save(self, path):
        """Writes a PNG, for whoever looks into a failed run."""
        header = f"P6\n{self.width} {self.height}\n255\n".encode()
        subprocess.run(["convert", "ppm:-", path], input=header + self.data, check=True, timeout=TIMEOUT)

    def row(self, y, x=0, width=None):
        width = self.width - x if width is None else width
        start = (y * self.width + x) * 3
        return self.data[start:start + width * 3]

    def crop(self, x, y, width, height):
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise ValueError(f"{width}x{height}+{x}+{y} is not inside {self.width}x{self.height}")
        return Image(width, height, b"".join(self.row(y + j, x, width) for j in range(height)))

    def pixel(self, x, y):
        return self.row(y, x, 1)

    def find(self, needle):
        """Top-left corners where needle lies in this image, exactly."""
        first = needle.row(0)
        found = []
        for y in range(self.height - needle.height + 1):
            line = self.row(y)
            x = line.find(first)
            while x >= 0:
                if x % 3 == 0 and all(self.row(y + j, x // 3, needle.width) == needle.row(j)
                                      for j in range(1, needle.height)):
                    found.append((x // 3, y))
                x = line.find(first, x + 1)
        return found


def doubled(image):
    """Each pixel as a 2x2 block: what a window system's enlargement of 1x art shows."""
    rows = []
    for y in range(image.height):
        row = b"".join(image.pixel(x, y) * 2 for x in range(image.width))
        rows += [row, row]
    return Image(image.width * 2, image.height * 2, b"".join(rows))


class Art:
    """The card sheet, the back and their 2x versions, as the game embeds them."""

    def __init__(self, resources, scale):
        if scale not in (1, 2):
            raise ValueError("art exists at scales 1 and 2")
        suffix = "@2x" if scale == 2 else ""
        self.scale = scale
        self.sheet = Image.load(os.path.join(resources, "cards", f"CARDS{suffix}.png"))
        self.back = Image.load(os.path.join(resources, "cards", f"VERSO{suffix}.png"))

    def card(self, code, face_up):
        if not face_up:
            return self.back
        rank, suit = posicao.RANKS.index(code[0]), int(code[1])
        w, h = posicao.CARD_W * self.scale, posicao.CARD_H * self.scale
        return self.sheet.crop((rank - 1) * w, suit * h, w, h)


# The colour the game's window starts with (its work-space grey, until the player picks
# another with F2): the bare table, and the cut corners of every card.
TABLE = bytes.fromhex("ababab")
# The pen the cards' border is drawn with: the canvas's own, black, which the card never sets.
BORDER = bytes.fromhex("000000")


def card_outline(rounded=True):
    """The pixels of a card (table pixels, its top left at 0, 0) that are not its art,
    {(x, y): "border" or "table"}. The border is the card's outer ring; a rounded card cuts
    each corner (the corner and its two neighbours on the ring show the table) and closes
    the cut with the pixel diagonally inside the corner."""
    w, h = posicao.CARD_W, posicao.CARD_H
    ring = {(x, y) for x in range(w) for y in (0, h - 1)} | {(x, y) for x in (0, w - 1) for y in range(h)}
    outline = {p: "border" for p in ring}
    if rounded:
        for (cx, cy), (dx, dy) in (((0, 0), (1, 1)), ((w - 1, 0), (-1, 1)), ((w - 1, h - 1), (-1, -1)),
                                   ((0, h - 1), (1, -1))):
            for p in ((cx, cy), (cx + dx, cy), (cx, cy + dy)):
                outline[p] = "table"
            outline[(cx + dx, cy + dy)] = "border"
    return outline


def expected_table(position, art, table=TABLE, rounded=True):
    """The client area as the position should look at the art's scale, built from the game's
    known colours and drawing rules alone: the table colour everywhere, then each card, bottom
    of each pile first, as its art with the outline over it. At scale k every table pixel of
    the outline is a whole k x k block of device pixels."""
    k = art.scale
    width, height = posicao.CLIENT_W * k, posicao.CLIENT_H * k
    rows = [bytearray(table * width) for _ in range(height)]
    colours = {"border": BORDER, "table": table}
    outline = [(p, colours[part]) for p, part in card_outline(rounded).items()]
    for code, face_up, x, y in position.cards():
        image = art.card(code, face_up)
        x, y = x * k, y * k
        for j in range(image.height):
            rows[y + j][x * 3:(x + image.width) * 3] = image.row(j)
        for (px, py), colour in outline:
            for j in range(k):
                row = rows[y + py * k + j]
                row[(x + px * k) * 3:(x + px * k + k) * 3] = colour * k
    return Image(width, height, b"".join(rows))


def describe_difference(shot, expected, position, scale):
    """Where the shot and the expected table part, in words."""
    if (shot.width, shot.height) != (expected.width, expected.height):
        return f"the client area is {shot.width}x{shot.height}, not {expected.width}x{expected.height}"
    wrong = [(x, y) for y in range(shot.height) if expected.row(y) != shot.row(y)
             for x in range(shot.width) if expected.pixel(x, y) != shot.pixel(x, y)]
    if not wrong:
        return "no difference"
    x, y = wrong[0]
    where = "the bare table"
    for code, face_up, cx, cy in position.cards():
        if cx * scale <= x < (cx + posicao.CARD_W) * scale and cy * scale <= y < (cy + posicao.CARD_H) * scale:
            where = f"card {code} ({'face up' if face_up else 'face down'}) at table ({cx}, {cy})"
    return (f"{len(wrong)} pixels differ; the first at device ({x}, {y}), in {where}: "
            f"shown {shot.pixel(x, y).hex()}, expected {expected.pixel(x, y).hex()}")
