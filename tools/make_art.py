#!/usr/bin/env python3
"""Helpers for tools/make-art.sh (Python standard library only).

  make_art.py faces SRC_DIR OUT_DIR
      Rewrites the deck's card SVGs so that each face fills its whole
      rectangle: the rounded, stroked outline rectangle becomes a plain
      full-canvas rectangle with the same fill, so the render has no
      transparent corners and no border of its own (the program draws the
      border). Writes OUT_DIR/<face>.svg for the 52 cards and the joker.

  make_art.py cursors TXT_DIR OUT_DIR
      Turns the 32 x 32 text pictures in TXT_DIR into RGBA PNGs:
      '.' transparent, '#' black, 'o' white; and the 64 x 64 ones
      (NAME@2x.txt, for displays at scale 2, hot spots doubled) into
      NAME@2x.png.

  make_art.py scale2x TXT_DIR
      Writes NAME@2x.txt beside each 32 x 32 picture: the picture doubled
      with the Scale2x rule, which keeps outlines one step wide and smooths
      their diagonals instead of turning them into stairs of 2 x 2 blocks.
      Run once to start the 64 x 64 pictures; edit those by hand afterwards.

  make_art.py hotspots
      Prints "NAME X Y" for every cursor.
"""

import os
import re
import struct
import sys
import zlib

# Rank and suit letters as the deck's file names use them.
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"]
SUITS = ["C", "D", "H", "S"]  # rows of CARDS.png: clubs, diamonds, hearts, spades
JOKER = "2J"  # the only joker face the deck ships
# The joker is drawn with hairlines (stroke-width 6 on a 1300-unit drawing) that
# fade to grey at 86 px; draw them this much wider.
JOKER_STROKE_SCALE = 3

# Cursor hot spots (x, y), also listed in tools/art/cursors/README.md.
HOTSPOTS = {
    "HAND_OVER": (15, 15),
    "HAND_DRAG": (12, 16),
    "HAND_FINGER": (6, 0),
    "FINGER_CLICK": (14, 8),
}

CURSOR_SIZE = 32
CURSOR_COLOURS = {
    ".": (0, 0, 0, 0),
    "#": (0, 0, 0, 255),
    "o": (255, 255, 255, 255),
}

# The outline rectangle: the first <rect> that has a stroke and rounded corners.
OUTLINE_RE = re.compile(r"<rect\b(?=[^>]*\bstroke=)(?=[^>]*\brx=)[^>]*?(/>|>\s*</rect>)")
VIEWBOX_RE = re.compile(r'<svg\b[^>]*\bviewBox="([^"]+)"')
FILL_RE = re.compile(r'\bfill="([^"]+)"')


def die(msg):
    sys.stderr.write("make_art.py: " + msg + "\n")
    sys.exit(1)


def fill_face(svg, name):
    m = VIEWBOX_RE.search(svg)
    if not m:
        die(f"{name}: no viewBox on the root element")
    x, y, w, h = (float(v) for v in m.group(1).replace(",", " ").split())
    outlines = OUTLINE_RE.findall(svg)
    if len(outlines) != 1:
        die(f"{name}: expected one stroked outline rect, found {len(outlines)}")
    outline = OUTLINE_RE.search(svg)
    fm = FILL_RE.search(outline.group(0))
    fill = fm.group(1) if fm and fm.group(1) != "none" else "white"
    bg = f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="{fill}"/>'
    svg = svg[: outline.start()] + bg + svg[outline.end():]
    # Stretch to the requested pixel size instead of letterboxing.
    root = re.search(r"<svg\b[^>]*>", svg)
    tag = root.group(0)
    if "preserveAspectRatio=" in tag:
        new_tag = re.sub(r'preserveAspectRatio="[^"]*"', 'preserveAspectRatio="none"', tag)
    else:
        new_tag = tag[:-1] + ' preserveAspectRatio="none">'
    return svg[: root.start()] + new_tag + svg[root.end():]


def cmd_faces(src, out):
    os.makedirs(out, exist_ok=True)
    names = [r + s for s in SUITS for r in RANKS] + [JOKER]
    for name in names:
        path = os.path.join(src, name + ".svg")
        if not os.path.isfile(path):
            die(f"missing {path}")
        with open(path, encoding="utf-8") as f:
            svg = f.read()
        svg = fill_face(svg, name)
        if name == JOKER:
            svg = re.sub(
                r'stroke-width="([0-9.]+)"',
                lambda m: f'stroke-width="{float(m.group(1)) * JOKER_STROKE_SCALE:g}"',
                svg,
            )
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_rgba_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        for x in range(width):
            raw.extend(pixels[y][x])
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def read_cursor(path, size=CURSOR_SIZE):
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != size:
        die(f"{path}: {len(lines)} lines, want {size}")
    for i, line in enumerate(lines):
        if len(line) != size:
            die(f"{path}:{i + 1}: {len(line)} characters, want {size}")
        bad = set(line) - set(CURSOR_COLOURS)
        if bad:
            die(f"{path}:{i + 1}: unexpected characters {sorted(bad)}")
    return lines


def cmd_cursors(src, out):
    os.makedirs(out, exist_ok=True)
    for name, (hx, hy) in HOTSPOTS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            size = CURSOR_SIZE * scale
            lines = read_cursor(os.path.join(src, name + suffix + ".txt"), size)
            x, y = hx * scale, hy * scale
            if lines[y][x] == ".":
                die(f"{name}{suffix}: hot spot ({x}, {y}) is on a transparent pixel")
            pixels = [[CURSOR_COLOURS[c] for c in line] for line in lines]
            write_rgba_png(os.path.join(out, name + suffix + ".png"), size, size, pixels)


def scale2x(lines):
    n = len(lines)

    def at(x, y, p):
        return lines[y][x] if 0 <= x < n and 0 <= y < n else p

    out = [[""] * (2 * n) for _ in range(2 * n)]
    for y in range(n):
        for x in range(n):
            p = lines[y][x]
            a, b, c, d = at(x, y - 1, p), at(x + 1, y, p), at(x - 1, y, p), at(x, y + 1, p)
            out[2 * y][2 * x] = a if c == a and c != d and a != b else p
            out[2 * y][2 * x + 1] = b if a == b and a != c and b != d else p
            out[2 * y + 1][2 * x] = c if d == c and d != b and c != a else p
            out[2 * y + 1][2 * x + 1] = d if b == d and b != a and d != c else p
    return ["".join(row) for row in out]


def cmd_scale2x(src):
    for name in HOTSPOTS:
        lines = scale2x(read_cursor(os.path.join(src, name + ".txt")))
        with open(os.path.join(src, name + "@2x.txt"), "w", encoding="ascii") as f:
            f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) == 4 and argv[1] == "faces":
        cmd_faces(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "cursors":
        cmd_cursors(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "scale2x":
        cmd_scale2x(argv[2])
    elif len(argv) == 2 and argv[1] == "hotspots":
        for name, (hx, hy) in HOTSPOTS.items():
            print(name, hx, hy)
    elif len(argv) == 2 and argv[1] == "ranks":
        print(" ".join(RANKS))
    elif len(argv) == 2 and argv[1] == "suits":
        print(" ".join(SUITS))
    elif len(argv) == 2 and argv[1] == "joker":
        print(JOKER)
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
