#!/usr/bin/env python3
"""Makes the engine's font in engine/data/ and the game's pictures and atlas descriptions in
game/data/ from the sources here.

    python3 tools/art/make_art.py           write every file
    python3 tools/art/make_art.py --check   write nothing; fail if a file there differs from
                                            what the sources give, or lacks a name the game or
                                            the tour asks for (the *Sprites.h headers)
"""

import os
import re
import sys
import zlib

sys.dont_write_bytecode = True

import backgrounds  # noqa: E402
from pixels import (HERE, Image, decode_png, load_palette, png_bytes, read_sections,  # noqa: E402
                    read_sprites)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# the headers that name every sprite the game asks an atlas for, one header an atlas
NAME_HEADERS = ["game/creature/CreatureSprites.h", "game/screens/IconSprites.h",
                "game/screens/BackSprites.h", "tour/TourCreatureSprites.h",
                "tour/TourIconSprites.h"]


def data_file(name):
    """Where a made file goes, from the repository's root: the font is the engine's, every
    other file the game's."""
    return os.path.join("engine" if name.startswith("Font.") else "game", "data", name)

# the font picture is 16 by 8 cells of 8 by 8 pixels; a glyph's cell is its character code
CELL = 8
FONT_COLUMNS, FONT_ROWS = 16, 8
WHITE = (255, 255, 255, 255)

# clear pixels around every sprite of an atlas, so that sampling at a sprite's edge never
# picks up its neighbour
PAD = 2


def make_font():
    img = Image(FONT_COLUMNS * CELL, FONT_ROWS * CELL)
    records = []
    for header, rows, line in read_sections(os.path.join(HERE, "font.txt")):
        char = header[0]
        code = ord(char)
        where = "font.txt:%d" % line
        if not 33 <= code <= 126 or len(header) != 1:
            raise SystemExit("%s: a glyph is one printable character other than the blank" % where)
        if len(rows) != CELL or any(len(r) > CELL or set(r) - set("#.") for r in rows):
            raise SystemExit("%s: a glyph is 8 rows of at most 8 '#' or '.'" % where)
        width = max((r.rfind("#") + 1 for r in rows), default=0)
        if width == 0 or all(r[:1] != "#" for r in rows):
            raise SystemExit("%s: a glyph starts at the cell's left column" % where)
        cx, cy = (code % FONT_COLUMNS) * CELL, (code // FONT_COLUMNS) * CELL
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch == "#":
                    img.put(cx + x, cy + y, WHITE)
        records.append((code, "%s %d 0 0 %d\n" % (char, code, width)))
    codes = [c for c, _ in records]
    missing = sorted(set(range(33, 127)) - set(codes))
    if missing or len(codes) != len(set(codes)):
        raise SystemExit("font.txt: every character from 33 to 126 once (missing: %s)"
                         % "".join(map(chr, missing)))
    text = "".join(r for _, r in sorted(records))
    return {"Font.png": png_bytes(img), "Font.txt": text.encode("ascii")}


def pack(sprites, max_width):
    """Places the sprites row by row in file order; gives the image and each sprite's corner."""
    x, y, row_height, width = PAD, PAD, 0, 0
    places = []
    for name, img in sprites:
        if x > PAD and x + img.width + PAD > max_width:
            x, y, row_height = PAD, y + row_height + PAD, 0
        places.append((name, img, x, y))
        x += img.width + PAD
        width = max(width, x)
        row_height = max(row_height, img.height)
    sheet = Image(width, y + row_height + PAD)
    for _, img, px, py in places:
        sheet.blit(img, px, py)
    return sheet, [(name, px, py, px + img.width, py + img.height) for name, img, px, py in places]


def description(image_name, rects):
    """An atlas description: cell sizes 0 and 0 (the image is one picture), the image's name,
    then name, x0, y0, x1, y1 of each sprite, one value per line."""
    lines = ["0", "0", image_name]
    for name, x0, y0, x1, y1 in rects:
        lines += [name, str(x0), str(y0), str(x1), str(y1)]
    return ("\n".join(lines) + "\n").encode("ascii")


def make_atlases(palette):
    out = {}
    creature = read_sprites(os.path.join(HERE, "creature.txt"), palette)
    icons = read_sprites(os.path.join(HERE, "icons.txt"), palette)
    # the creature sheet three pictures wide, the icons beside and below the arrow
    for sprt, png, sprites, max_width in (("Creature.sprt", "Creature.png", creature, 108),
                                          ("Icons.sprt", "Icons.png", icons, 256)):
        sheet, rects = pack(sprites, max_width)
        out[png] = png_bytes(sheet)
        out[sprt] = description(png, rects)
    scenes = backgrounds.draw(palette, dict(icons))
    back = Image(backgrounds.WIDTH, backgrounds.HEIGHT * len(scenes))
    rects = []
    for i, (name, img) in enumerate(scenes):
        back.blit(img, 0, i * backgrounds.HEIGHT)
        rects.append((name, 0, i * img.height, img.width, (i + 1) * img.height))
    out["Back.png"] = png_bytes(back)
    out["Back.sprt"] = description("Back.png", rects)
    return out


def game_names():
    """Reads the name headers (the game's and the tour's): {atlas file: [(name, header)]}, and
    the problems found in them. A header's atlasFile names its atlas; its list `all` must hold
    each of its names once."""
    names, problems = {}, []
    for header in NAME_HEADERS:
        with open(os.path.join(ROOT, header)) as f:
            text = f.read()
        constants = dict(re.findall(r'constexpr const char\* (\w+) = "([^"]*)";', text))
        listed = re.search(r"all\[\] = \{([^}]*)\}", text)
        listed = re.findall(r"\w+", listed.group(1)) if listed else []
        atlas = constants.pop("atlasFile", None)
        if atlas is None:
            problems.append("%s names no atlasFile" % header)
            continue
        if sorted(listed) != sorted(constants) or len(set(constants.values())) != len(constants):
            problems.append("%s: `all` must list each of its names once" % header)
        names.setdefault(atlas, []).extend((constants[c], header) for c in listed if c in constants)
    return names, problems


def check_names(files):
    names, problems = game_names()
    for sprt, wanted in sorted(names.items()):
        if sprt not in files:
            problems.append("%s names the atlas %s, which is not made here" % (wanted[0][1], sprt))
            continue
        lines = [l for l in files[sprt].decode("ascii").split("\n") if l]
        given = lines[3::5]
        problems += ["%s lacks \"%s\" (named in %s)" % (sprt, n, h) for n, h in wanted
                     if n not in given]
    return problems


def same_content(name, old, new):
    """Pictures are compared by their pixels, so that another build of zlib, which may pack the
    same pixels into other bytes, does not count as a change."""
    if old == new:
        return True
    if not name.endswith(".png"):
        return False
    try:
        a, b = decode_png(old, name), decode_png(new, name)
    except (ValueError, zlib.error):
        return False
    return (a.width, a.height, a.pixels) == (b.width, b.height, b.pixels)


def main():
    palette = load_palette()
    files = make_font()
    files.update(make_atlases(palette))
    problems = check_names(files)
    if "--check" in sys.argv[1:]:
        for name in sorted(files):
            path = os.path.join(ROOT, data_file(name))
            if not os.path.exists(path):
                problems.append("%s is missing" % data_file(name))
            else:
                with open(path, "rb") as f:
                    if not same_content(name, f.read(), files[name]):
                        problems.append("%s differs from its source in tools/art" % data_file(name))
        for p in problems:
            print(p)
        print("art: %d files checked, %s" % (len(files), "FAILED" if problems else "all match"))
        return 1 if problems else 0
    if problems:
        for p in problems:
            print(p)
        return 1
    for name in sorted(files):
        with open(os.path.join(ROOT, data_file(name)), "wb") as f:
            f.write(files[name])
        print(data_file(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
