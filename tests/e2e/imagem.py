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


def expected_table(shot, position, art):
    """The table as the position says it should look, over the table colour read at the
    bottom-right corner. Each card's border (its outer table pixel) and the diagonals of its
    cut corners are taken from the shot, since they are drawn over the art: everything else
    must match the art pixel for pixel."""
    k = art.scale
    width, height = posicao.CLIENT_W * k, posicao.CLIENT_H * k
    table = shot.pixel(width - 1, height - 1)
    rows = [bytearray(table * width) for _ in range(height)]
    for code, face_up, x, y in position.cards():
        image = art.card(code, face_up)
        x, y = x * k, y * k
        for j in range(image.height):
            row = rows[y + j]
            if j < k or j >= image.height - k:
                row[x * 3:(x + image.width) * 3] = shot.row(y + j, x, image.width)
            else:
                row[x * 3:(x + image.width) * 3] = image.row(j)
                row[x * 3:(x + k) * 3] = shot.row(y + j, x, k)
                right = x + image.width - k
                row[right * 3:(right + k) * 3] = shot.row(y + j, right, k)
                if j < 2 * k or j >= image.height - 2 * k:
                    # The cut corners' diagonals reach one table pixel inside the border.
                    for cx in (x + k, right - k):
                        row[cx * 3:(cx + k) * 3] = shot.row(y + j, cx, k)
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
