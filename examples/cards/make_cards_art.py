#!/usr/bin/env python3
"""Makes the card example's picture and atlas description, data/Cards.png and data/Cards.sprt:
a card back and six faces, 16 by 24 pixels each, drawn from the pixel maps below (standard
library only; the same maps always give the same bytes).

    python3 make_cards_art.py           write both files
    python3 make_cards_art.py --check   write nothing; fail if a file differs from the maps
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")

# one character a colour; '.' is clear
PALETTE = {
    ".": (0, 0, 0, 0),
    "k": (30, 30, 40, 255),     # the card's edge
    "w": (250, 246, 236, 255),  # a face's paper
    "b": (40, 70, 160, 255),    # the back
    "l": (110, 150, 230, 255),  # the back's lattice
    "r": (210, 30, 40, 255),    # heart
    "o": (240, 130, 20, 255),   # diamond
    "y": (220, 170, 0, 255),    # star
    "n": (30, 40, 140, 255),    # moon
    "g": (40, 150, 60, 255),    # leaf
    "c": (20, 160, 200, 255),   # drop
}

WIDTH, HEIGHT = 16, 24

# the six faces' signs, 8 by 8, drawn in the middle of the paper
SIGNS = [
    ("Heart", """
.rr..rr.
rrrrrrrr
rrrrrrrr
rrrrrrrr
.rrrrrr.
..rrrr..
...rr...
........
"""),
    ("Diamond", """
...oo...
..oooo..
.oooooo.
oooooooo
.oooooo.
..oooo..
...oo...
........
"""),
    ("Star", """
...yy...
...yy...
yyyyyyyy
.yyyyyy.
..yyyy..
.yy..yy.
yy....yy
........
"""),
    ("Moon", """
..nnnn..
.nnn....
nnn.....
nnn.....
nnn.....
.nnn....
..nnnn..
........
"""),
    ("Leaf", """
......gg
....gggg
..gggggg
.gggggg.
.ggggg..
.gggg...
g.......
........
"""),
    ("Drop", """
...cc...
...cc...
..cccc..
.cccccc.
.cccccc.
.cccccc.
..cccc..
........
"""),
]


def card(inside):
    """A card of the given inside (a function of x and y): a dark edge, and a clear pixel at
    each corner, which rounds it (a clear texel is no part of the card when it is clicked)."""
    rows = []
    for y in range(HEIGHT):
        row = ""
        for x in range(WIDTH):
            edge_x, edge_y = x in (0, WIDTH - 1), y in (0, HEIGHT - 1)
            row += "." if edge_x and edge_y else "k" if edge_x or edge_y else inside(x, y)
        rows.append(row)
    return rows


def back(x, y):
    return "l" if (x + y) % 4 == 0 or (x - y) % 4 == 0 else "b"


def face(sign):
    rows = sign.strip("\n").split("\n")

    def inside(x, y):
        sx, sy = x - 4, y - 8
        if 0 <= sx < 8 and 0 <= sy < 8 and rows[sy][sx] != ".":
            return rows[sy][sx]
        return "w"
    return inside


PAD = 2


def make():
    pictures = [("Back", card(back))] + [(name, card(face(sign))) for name, sign in SIGNS]
    width = PAD + len(pictures) * (WIDTH + PAD)
    height = PAD * 2 + HEIGHT
    pixels = [[PALETTE["."]] * width for _ in range(height)]
    records = []
    x = PAD
    for name, rows in pictures:
        for dy, row in enumerate(rows):
            for dx, key in enumerate(row):
                pixels[PAD + dy][x + dx] = PALETTE[key]
        records.append("%s\n%d\n%d\n%d\n%d\n" % (name, x, PAD, x + WIDTH, PAD + HEIGHT))
        x += WIDTH + PAD
    # the whole picture is one image (no cells): 0 and 0, then the picture's name
    description = "0\n0\nCards.png\n" + "".join(records)
    return {"Cards.png": png(width, height, pixels), "Cards.sprt": description.encode("ascii")}


def png(width, height, pixels):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    files = make()
    if "--check" in sys.argv[1:]:
        stale = [name for name, data in files.items()
                 if not os.path.exists(os.path.join(DATA, name))
                 or open(os.path.join(DATA, name), "rb").read() != data]
        if stale:
            raise SystemExit("examples/cards/data: %s differ from make_cards_art.py; run it"
                             % ", ".join(stale))
        return
    os.makedirs(DATA, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(DATA, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
