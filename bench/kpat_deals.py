#!/usr/bin/env python3
"""KPatience's own Klondike deals as position files, for the solver to answer.

`kpat --generate --testdir DIR --solve 0` writes the deals it tries as save files named
`GAME-NUMBER-WON` (game 0 is Klondike) and prints `GAME: NUMBER VERDICT (TIME)` for each.
This writes each Klondike save of DIR as NUMBER.tvn in OUT, for `tolvena-solver`:

    kpat_deals.py OUT DIR/0-*
"""
import os
import sys
import xml.etree.ElementTree as ET

# KPatience's piles: 0 the stock, 13 the waste, 5..11 the columns, 1..4 the foundations.
# Its suits are numbered as the position file numbers them (clubs, diamonds, hearts,
# spades), and its values are the ranks.
def main():
    out = sys.argv[1]
    for path in sys.argv[2:]:
        root = ET.parse(path).getroot()
        piles = {int(p.get("index")): [(int(c.get("suit")), int(c.get("value")), c.get("faceup") == "1")
                                       for c in p.findall("card")] for p in root.findall("pile")}
        code = lambda c: "%X%d" % (c[1], c[0])
        lines = ["0", "".join(code(c) for c in piles.get(0, [])), "".join(code(c) for c in piles.get(13, []))]
        for k in range(5, 12):
            col = piles.get(k, [])
            lines.append("".join(code(c) for c in col if not c[2]) + "#" + "".join(code(c) for c in col if c[2]))
        for f in range(1, 5):
            lines.append("".join(code(c) for c in piles.get(f, [])))
        with open(os.path.join(out, root.get("number") + ".tvn"), "w", newline="") as fh:
            fh.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
