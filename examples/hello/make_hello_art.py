#!/usr/bin/env python3
"""Makes the example's picture and atlas description, data/Hello.png and data/Hello.sprt, from
the pixel maps below (standard library only; the same maps always give the same bytes).

    python3 make_hello_art.py           write both files
    python3 make_hello_art.py --check   write nothing; fail if a file differs from the maps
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
    "k": (40, 24, 16, 255),     # outline
    "o": (255, 140, 0, 255),    # the hero's coat
    "y": (255, 214, 90, 255),   # its face
    "w": (255, 255, 255, 255),  # eyes
    "g": (60, 170, 70, 255),    # grass
    "d": (40, 120, 50, 255),    # darker grass
    "b": (110, 72, 40, 255),    # earth
}

# name, then one row a line; pictures are placed left to right, two clear pixels apart
SPRITES = [
    ("Hero", """
......kkkk......
.....kooook.....
....kooooook....
...kooyyyyook...
...koywkywkok...
...koywkywkok...
...kooyyyyook...
....kooyyook....
...kooooooook...
..kooooooooook..
..kookooookook..
..kookooookook..
...kkooooookk...
....kook.kook...
....kkk...kkk...
................
"""),
    ("Ground", """
gggg
gdgg
gggg
ggdg
gggg
bbbb
bbbb
bbbb
"""),
]

PAD = 2


def rows_of(text):
    return [line for line in text.strip("\n").split("\n")]


def make():
    pictures = []
    for name, text in SPRITES:
        rows = rows_of(text)
        width = len(rows[0])
        if any(len(r) != width for r in rows):
            raise SystemExit("%s: every row the same length" % name)
        pictures.append((name, rows))
    width = PAD + sum(len(rows[0]) + PAD for _, rows in pictures)
    height = PAD * 2 + max(len(rows) for _, rows in pictures)
    pixels = [[PALETTE["."]] * width for _ in range(height)]
    records = []
    x = PAD
    for name, rows in pictures:
        for dy, row in enumerate(rows):
            for dx, key in enumerate(row):
                pixels[PAD + dy][x + dx] = PALETTE[key]
        records.append("%s\n%d\n%d\n%d\n%d\n" % (name, x, PAD, x + len(rows[0]), PAD + len(rows)))
        x += len(rows[0]) + PAD
    # the whole picture is one image (no cells): 0 and 0, then the picture's name
    description = "0\n0\nHello.png\n" + "".join(records)
    return {"Hello.png": png(width, height, pixels), "Hello.sprt": description.encode("ascii")}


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
            raise SystemExit("examples/hello/data: %s differ from make_hello_art.py; run it"
                             % ", ".join(stale))
        return
    os.makedirs(DATA, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(DATA, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
