#!/usr/bin/env python3
"""Makes the desktop icon of the installed game, packaging/icons/tarnivel-N.png, from the pet's
pictures in tools/art/creature.txt: the body with legs, tinted like a pet in the game (texel
times colour), with its happy face, enlarged by whole factors so the pixels stay sharp.

    python3 tools/icon/make_icon.py           write the icons
    python3 tools/icon/make_icon.py --check   write nothing; fail if an icon differs from what
                                              the sources give
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

from pixels import Image, decode_png, load_palette, png_bytes, read_sprites  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "packaging", "icons"))
# the pet's colour on the icon, as the game multiplies the body's texels by it
COLOUR = (0.45, 0.85, 0.55)
# 32 is the pictures' own size; the others are enlargements, 48 (the smallest size desktops
# look for) by one and a half
SIZES = (32, 48, 64, 128, 256)


def pet():
    sprites = dict(read_sprites(os.path.join(HERE, "..", "art", "creature.txt"), load_palette()))
    body, face = sprites["LegsBody"], sprites["Face"]
    img = Image(body.width, body.height)
    for i, (r, g, b, a) in enumerate(body.pixels):
        if a:
            img.pixels[i] = (round(r * COLOUR[0]), round(g * COLOUR[1]), round(b * COLOUR[2]), a)
    img.blit(face, 0, 0)
    return img


def enlarged(img, size):
    """img (square) at size by size: whole factors repeat each pixel; others take each pixel
    from the source pixel under its top-left corner, so the picture stays sharp and every
    source pixel keeps its colour (at 3/2, pixels alternate one and two wide)."""
    if size % img.width == 0:
        return img.scaled(size // img.width)
    out = Image(size, size)
    out.pixels = [img.get(x * img.width // size, y * img.height // size)
                  for y in range(size) for x in range(size)]
    return out


def main():
    base = pet()
    files = {"tarnivel-%d.png" % size: enlarged(base, size) for size in SIZES}
    if "--check" in sys.argv[1:]:
        problems = []
        for name, img in sorted(files.items()):
            path = os.path.join(OUT, name)
            try:
                with open(path, "rb") as f:
                    old = decode_png(f.read(), path)
            except (OSError, ValueError) as error:
                problems.append("packaging/icons/%s: %s" % (name, error))
                continue
            if (old.width, old.height, old.pixels) != (img.width, img.height, img.pixels):
                problems.append("packaging/icons/%s differs from its source" % name)
        for p in problems:
            print(p)
        print("icon: %d files checked, %s" % (len(files), "FAILED" if problems else "all match"))
        return 1 if problems else 0
    os.makedirs(OUT, exist_ok=True)
    for name, img in sorted(files.items()):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png_bytes(img))
        print("packaging/icons/" + name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
