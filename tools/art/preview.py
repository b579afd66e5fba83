#!/usr/bin/env python3
"""Composes pictures of the game's screens from the files in game/data/ and engine/data/,
placing every sprite and text where the screens place them, so that a change of a picture can be
judged in place.

    python3 tools/art/preview.py [output folder]     (default: /tmp/art-preview)
"""

import math
import os
import sys

sys.dont_write_bytecode = True

from pixels import Image, png_bytes, read_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def data_path(name):
    """A file of the game's data or, for the font, of the engine's."""
    return os.path.join(ROOT, "engine" if name.startswith("Font.") else "game", "data", name)


def read_atlas(name):
    lines = [l for l in open(data_path(name)).read().replace("\r", "\n").split("\n") if l]
    sheet = read_png(data_path(lines[2]))
    sprites = {}
    for i in range(3, len(lines) - 4, 5):
        x0, y0, x1, y1 = (int(float(v)) for v in lines[i + 1:i + 5])
        img = Image(x1 - x0, y1 - y0)
        for y in range(img.height):
            for x in range(img.width):
                img.put(x, y, sheet.get(x0 + x, y0 + y))
        sprites.setdefault(lines[i], img)
    return sprites


def read_font():
    sheet = read_png(data_path("Font.png"))
    widths = {}
    tokens = open(data_path("Font.txt")).read().split()
    for i in range(0, len(tokens) - 4, 5):
        widths[tokens[i][0]] = (int(float(tokens[i + 1])), float(tokens[i + 4]))
    return sheet, widths


class Screen:
    def __init__(self, width=800, height=400):
        self.img = Image(width, height, (0, 0, 0, 255))

    def sprite(self, sprite, x, y, scale=1, flip=False, tint=(1.0, 1.0, 1.0)):
        """A sprite at (x, y), enlarged, mirrored and tinted as the scene shader does."""
        for sy in range(sprite.height * scale):
            for sx in range(sprite.width * scale):
                ox = sx // scale
                if flip:
                    ox = sprite.width - 1 - ox
                r, g, b, a = sprite.get(ox, sy // scale)
                if a:
                    self.img.put(int(x) + sx, int(y) + sy,
                                 (round(r * tint[0]), round(g * tint[1]), round(b * tint[2]), 255))

    def rect(self, x, y, w, h, colour):
        c = tuple(round(v * 255) for v in colour) + (255,)
        self.img.rect(round(x), round(y), round(x + w), round(y + h), c)

    def text(self, font, words, x, y, scale, colour, blank=0.0):
        """The text layout: 8 by 8 cells inset by 2 %, pen advance width + 1, nearest texels
        sampled at pixel centres. The game's blank has width 0 (no glyph record can name it);
        the sheet below widens it only to show sentences."""
        sheet, glyphs = font
        pen = 0.0
        for n, word in enumerate(words.split()):
            if n:
                pen += blank
            for ch in word:
                layer, width = glyphs.get(ch, (0, 0.0))
                cx, cy = (layer % 16) * 8, (layer // 16) * 8
                x0, y0, size = x + scale * pen, y, 8 * scale
                for py in range(math.ceil(y0 - 0.5), math.ceil(y0 + size - 0.5)):
                    v = 0.02 + (py + 0.5 - y0) / size * 0.96
                    for px in range(math.ceil(x0 - 0.5), math.ceil(x0 + size - 0.5)):
                        u = 0.02 + (px + 0.5 - x0) / size * 0.96
                        r, g, b, a = sheet.get(cx + int(u * 8), cy + int(v * 8))
                        if a:
                            self.img.put(px, py, (round(r * colour[0]), round(g * colour[1]),
                                                  round(b * colour[2]), 255))
                pen += width + 1

    def save(self, path, zoom=1):
        out = self.img.scaled(zoom) if zoom > 1 else self.img
        with open(path, "wb") as f:
            f.write(png_bytes(out))


def pet(screen, creature, icons, x, y, s, body, face, colour, flip=False, status=None, hop=0):
    screen.sprite(creature[body], x - 16 * s, y + hop - 31 * s, s, flip, colour)
    screen.sprite(creature[face], x - 16 * s, y + hop - 31 * s, s, flip)
    if status:
        screen.sprite(icons["Bubble"], x - 16 - 16 * s, y - 64 - 31 * s, 2)
        screen.sprite(icons[status], x - 16 - 16 * s, y - 64 - 31 * s, 2)


def controls(screen, icons, left, right, held=None):
    if held != "left":
        screen.sprite(icons["Arrow"], 32, 272, 1, flip=True)
    if held != "right":
        screen.sprite(icons["Arrow"], 560, 272)
    screen.sprite(icons[left], 120, 295 + (held == "left"), 2)
    screen.sprite(icons[right], 612, 295 + (held == "right"), 2)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/art-preview"
    os.makedirs(out, exist_ok=True)
    creature, icons = read_atlas("Creature.sprt"), read_atlas("Icons.sprt")
    back, font = read_atlas("Back.sprt"), read_font()

    # the pet-care screen: a newborn, then a grown pet with legs asleep, then a dead one
    s = Screen()
    s.sprite(back["Default"], 0, 0)
    for gx, gy in ((40, 196), (150, 192), (250, 200)):
        s.sprite(icons["Dead"], gx, gy, 2)
    controls(s, icons, "Food", "Sword")
    pet(s, creature, icons, 400, 250, 1, "Body", "Face", (0.95, 0.55, 0.3), status="Food")
    s.sprite(icons["Waste"], 430, 250)
    s.save(os.path.join(out, "care-newborn.png"))

    s = Screen()
    s.sprite(back["Default"], 0, 0)
    controls(s, icons, "Toilet", "Dolla", held="left")
    pet(s, creature, icons, 420, 250, 3, "LegsBody", "SleepFace", (0.45, 0.7, 1.0), True,
        status="Waste")
    s.save(os.path.join(out, "care-asleep.png"))

    s = Screen()
    s.sprite(back["Default"], 0, 0)
    s.sprite(icons["Dead"], 120, 194, 2)
    controls(s, icons, "Dead", "Sword")
    pet(s, creature, icons, 380, 250, 2, "Body", "DeadFace", (0.15, 0.15, 0.2))
    pet(s, creature, icons, 600, 250, 1, "LegsBody", "Face", (0.4, 0.95, 0.3), status="Sleep")
    s.save(os.path.join(out, "care-dead.png"))

    # the shop: money 10 and food 5, then no money
    for name, money, buy in (("shop.png", "10", "Food"), ("shop-broke.png", "0", "RedDolla")):
        s = Screen()
        s.sprite(back["Shop"], 0, 0)
        controls(s, icons, buy, "Door")
        s.text(font, money, 415, 70, 4, (0, 0, 0))
        s.text(font, "5", 415, 140, 4, (0, 0, 0))
        s.save(os.path.join(out, name))

    # the battle: the pet at scale 1 against a bigger foe, both bars part empty
    s = Screen()
    s.sprite(back["Battle"], 0, 0)
    controls(s, icons, "Shield", "Sword")
    s.rect(16, 16, 224 * 0.7, 32, (0, 1, 0))
    s.rect(784 - 224 * 0.4, 16, 224 * 0.4, 32, (0, 1, 0))
    pet(s, creature, icons, 340, 250, 1, "Body", "AngryFace", (1.0, 0.85, 0.2))
    pet(s, creature, icons, 430, 250, 3, "LegsBody", "AngryFace", (0.7, 0.3, 0.9), True)
    s.save(os.path.join(out, "battle.png"))

    # the title: two green buttons with their labels at scale 2
    s = Screen()
    for label, y in (("Start", 150), ("Exit", 250)):
        s.rect(200, y, 400, 25, (0, 1 / 1.5, 0))
        s.rect(201, y + 1, 398, 23, (0, 1 / 3 if label == "Exit" else 0.5, 0))
        s.text(font, label, 200 + 200 - len(label) * 5, y + 0.512 * 25 - 8, 2, (0, 1, 0))
    s.save(os.path.join(out, "title.png"))

    # every sprite enlarged, the bodies in a few colours, and the font at scales 1, 2 and 4
    s = Screen(800, 760)
    s.img.rect(0, 0, 800, 760, (96, 104, 120, 255))
    x = 8
    for n, name in enumerate(["Body", "LegsBody", "Face", "SleepFace", "DeadFace", "AngryFace"]):
        s.sprite(creature[name], 8 + n * 132, 8, 4)
    for n, colour in enumerate(((1, 1, 1), (0.95, 0.4, 0.35), (0.3, 0.6, 1.0), (0.5, 1.0, 0.4),
                                (1.0, 0.9, 0.3), (0.1, 0.1, 0.1))):
        for k, body in enumerate(("Body", "LegsBody")):
            for f, face in enumerate(("Face", "SleepFace", "DeadFace", "AngryFace")):
                px, py = 8 + n * 132 + (k * 4 + f) % 4 * 32, 150 + (k * 4 + f) // 4 * 34
                s.sprite(creature[body], px, py, 1, False, colour)
                s.sprite(creature[face], px, py)
    x, y = 8, 230
    for name in ["Food", "RedFood", "Dolla", "RedDolla", "Sword", "Shield", "Door", "Sleep",
                 "Toilet", "Dead", "Waste", "Icon"]:
        s.sprite(icons[name], x, y, 4)
        x += 66
    s.sprite(icons["Bubble"], 8, 300, 4)
    s.sprite(icons["Sleep"], 8, 300, 4)
    s.sprite(icons["Arrow"], 90, 300, 2)
    chars = "".join(chr(c) for c in range(33, 127))
    s.text(font, chars, 8, 470, 1, (1, 1, 1))
    s.text(font, "The quick brown fox jumps over the lazy dog. 0123456789", 8, 484, 2, (1, 1, 1), 4)
    s.text(font, chars[:47], 8, 510, 2, (1, 1, 0.6))
    s.text(font, chars[47:], 8, 530, 2, (1, 1, 0.6))
    s.text(font, "Start Exit 10 5", 8, 560, 4, (0, 1, 0), 4)
    s.text(font, "Tarnivel pet gym", 8, 600, 4, (0, 0, 0), 4)
    s.save(os.path.join(out, "sheet.png"))
    for name in sorted(os.listdir(out)):
        print(os.path.join(out, name))


if __name__ == "__main__":
    main()
