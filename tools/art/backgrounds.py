"""The three 800 by 400 backgrounds. They are drawn at half size, on a 400 by 200 grid, and
doubled, so that their pixels match the doubled icons. The scenery has no ink outline; the
sprites in front of it do, which keeps the two apart (the goods on the shop's shelves keep
theirs, being the things on sale)."""

import math
import os

from pixels import HERE, Image, read_sprites

WIDTH, HEIGHT = 800, 400
W, H = WIDTH // 2, HEIGHT // 2


class Canvas:
    """A half-size picture painted with palette characters."""

    def __init__(self, palette):
        self.pal = palette
        self.img = Image(W, H)

    def px(self, x, y, ch):
        self.img.put(int(x), int(y), self.pal[ch])

    def rect(self, x0, y0, x1, y1, ch):
        self.img.rect(int(x0), int(y0), int(x1), int(y1), self.pal[ch])

    def checker(self, x0, y0, x1, y1, ch):
        """Every other pixel of the rectangle: the dithered seam between two bands."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                if (x + y) % 2 == 0:
                    self.px(x, y, ch)

    def blob(self, cx, cy, rx, ry, shade):
        """An ellipse whose pixels take shade(nx, ny), nx and ny running from -1 to 1."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if nx * nx + ny * ny <= 1.0:
                    ch = shade(nx, ny)
                    if ch:
                        self.px(x, y, ch)

    def sprite(self, img, x, y, flip=False):
        self.img.blit(img, int(x), int(y), 1, flip)


def noise(seed):
    """A small fixed generator, so the scattered grass and stones come out the same every run."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def next_value(n):
        state[0] = (1103515245 * state[0] + 12345) % 2147483648
        return (state[0] >> 8) % n
    return next_value


def cloud(c, cx, cy, size):
    for dx, dy, r in ((-1.3, 0.3, 0.55), (-0.4, -0.2, 0.8), (0.6, 0.0, 0.7), (1.4, 0.35, 0.5)):
        c.blob(cx + dx * size, cy + dy * size, r * size * 1.4, r * size,
               lambda nx, ny: "s" if ny > 0.45 else "w")
    c.rect(cx - 1.8 * size, cy + 0.45 * size, cx + 1.9 * size, cy + 0.85 * size, "s")


def tree(c, x, ground, height):
    trunk_w = max(4, height // 8)
    c.rect(x - trunk_w // 2, ground - height // 2, x + trunk_w - trunk_w // 2, ground, "u")
    c.rect(x + trunk_w - trunk_w // 2 - 1, ground - height // 2, x + trunk_w - trunk_w // 2,
           ground, "U")
    r = height * 0.3
    top = ground - height + r

    def leaf(nx, ny):
        lit = math.hypot(nx + 0.35, ny + 0.45)
        if nx * 0.6 + ny * 0.8 > 0.75:
            return "F"
        return "l" if lit < 0.5 else "e" if lit < 1.05 else "E"
    for dx, dy, k in ((-0.7, 0.55, 0.75), (0.7, 0.55, 0.75), (0.0, 0.0, 1.0), (0.0, 0.75, 0.8)):
        c.blob(x + dx * r, top + dy * r, k * r, k * r * 0.9, leaf)


def bush(c, x, ground, size):
    def leaf(nx, ny):
        light = -0.5 * nx - 0.85 * ny
        return "l" if light > 0.6 else "e" if light > -0.2 else "E"
    for dx, k in ((-0.8, 0.7), (0.8, 0.7), (0.0, 1.0)):
        c.blob(x + dx * size, ground - k * size * 0.7, k * size, k * size * 0.8, leaf)
    c.rect(x - 1.6 * size, ground - 1, x + 1.6 * size, ground + 1, "E")


def house(c, x0, base):
    """The pet's house: cream walls on a beam frame, a red shingled roof, a door and two
    windows."""
    c.rect(x0, base - 28, x0 + 40, base, "c")
    c.rect(x0 + 36, base - 28, x0 + 40, base, "C")
    c.rect(x0, base - 28, x0 + 2, base, "u")
    c.rect(x0 + 38, base - 28, x0 + 40, base, "U")
    c.rect(x0, base - 2, x0 + 40, base, "U")
    c.rect(x0 + 14, base - 18, x0 + 26, base, "U")
    c.rect(x0 + 15, base - 17, x0 + 25, base - 1, "u")
    c.rect(x0 + 20, base - 17, x0 + 21, base - 1, "U")
    c.px(x0 + 23, base - 9, "y")
    for wx in (x0 + 4, x0 + 29):
        c.rect(wx, base - 20, wx + 8, base - 11, "U")
        c.rect(wx + 1, base - 19, wx + 7, base - 12, "S")
        c.rect(wx + 1, base - 19, wx + 3, base - 17, "s")
        c.rect(wx + 4, base - 19, wx + 5, base - 12, "U")
    c.rect(x0 + 30, base - 50, x0 + 36, base - 36, "d")
    c.rect(x0 + 29, base - 52, x0 + 37, base - 50, "G")
    for y in range(22):
        half = 24 * (y + 1) / 22
        row_y = base - 50 + y
        shade = "R" if y % 5 == 4 else "r"
        c.rect(x0 + 20 - half, row_y, x0 + 20 + half, row_y + 1, shade)
        c.rect(x0 + 20 + half - 2, row_y, x0 + 20 + half, row_y + 1, "R")
    c.rect(x0 - 4, base - 29, x0 + 44, base - 27, "U")


def sky(c, bands, y_end):
    """Horizontal bands (colour, first row), each seam dithered over two rows."""
    for i, (ch, y0) in enumerate(bands):
        y1 = bands[i + 1][1] if i + 1 < len(bands) else y_end
        c.rect(0, y0, W, y1, ch)
        if i:
            c.checker(0, y0, W, y0 + 2, bands[i - 1][0])


def default_scene(c, props):
    """The meadow of the pet-care screen: sky, hills, the pet's house on the right, open grass
    on the left for the graves (their feet at 111 to 116 here) and the pet standing at 125."""
    horizon = 96
    sky(c, [("S", 0), ("s", 58)], horizon)
    cloud(c, 70, 30, 9)
    cloud(c, 250, 18, 7)
    cloud(c, 345, 46, 6)
    # far hills, then a nearer row
    for x in range(W):
        h = 10 + 5 * math.sin(x / 37.0) + 4 * math.sin(x / 13.0 + 1.0)
        c.rect(x, horizon - int(h), x + 1, horizon, "l")
    for x in range(W):
        h = 4 + 3 * math.sin(x / 23.0 + 2.0)
        c.rect(x, horizon - int(h), x + 1, horizon, "e")
    tree(c, 22, horizon + 2, 60)
    tree(c, 120, horizon, 34)
    tree(c, 382, horizon + 3, 64)
    house(c, 300, horizon)
    bush(c, 276, horizon + 1, 6)
    # the grass: a light rim at the horizon, then darker towards the front
    c.rect(0, horizon, W, H, "e")
    c.rect(0, horizon, W, horizon + 2, "l")
    c.checker(0, horizon + 2, W, horizon + 4, "l")
    c.rect(0, 176, W, H, "E")
    c.checker(0, 174, W, 176, "E")
    # a worn patch where the pet walks
    for y in range(118, 134):
        for x in range(150, 251):
            d = ((x + 0.5 - 200) / 46) ** 2 + ((y + 0.5 - 126) / 7) ** 2
            if d < 0.72 or (d < 1.0 and (x + y) % 2 == 0):
                c.px(x, y, "t")
    rnd = noise(7)
    for _ in range(260):
        x, y = rnd(W), horizon + 5 + rnd(H - horizon - 6)
        if abs(x - 200) < 52 and abs(y - 126) < 10:
            continue
        dark = y > 174
        c.px(x, y, "e" if dark else "E")
        c.px(x, y - 1, "e" if dark else "E")
        c.px(x + 1, y, "l" if not dark else "e")
    for _ in range(26):
        x, y = rnd(W), horizon + 8 + rnd(70)
        if abs(x - 200) < 54 and abs(y - 126) < 12:
            continue
        c.px(x, y, "yPw"[rnd(3)])


def shop_scene(c, props, icons):
    """The shop: a plank wall under a striped awning, shelves of goods, the price board with
    the coin and the food beside the two counters (at 207, 35 and 207, 70 here), and the
    counter along the bottom, behind the buttons."""
    c.rect(0, 0, W, H, "t")
    for x in range(0, W, 10):
        c.rect(x, 0, x + 1, 112, "u")
    rnd = noise(3)
    for _ in range(40):
        x, y = rnd(W), 14 + rnd(96)
        if x % 10:
            c.px(x, y, "u")
            c.px(x + 1, y, "C")
    # awning: red and cream stripes with a scalloped hem
    for x in range(W):
        stripe = "r" if (x // 12) % 2 == 0 else "c"
        c.rect(x, 0, x + 1, 10, stripe)
        dip = 10 + (2 if abs((x % 12) - 5.5) < 4 else 1)
        c.rect(x, 10, x + 1, dip, stripe)
        c.px(x, dip, "u")
    c.rect(0, 0, W, 2, "R")
    # shelves with goods
    for x0, x1 in ((14, 150), (284, 388)):
        for y in (44, 86):
            c.rect(x0, y, x1, y + 3, "U")
            c.rect(x0, y, x1, y + 1, "u")
            for bx in (x0 + 4, x1 - 6):
                c.rect(bx, y + 3, bx + 2, y + 7, "U")
    goods = [("Jar", 18, 44), ("Food", 40, 44), ("Apples", 60, 44), ("Jar", 84, 44),
             ("Bottle", 108, 44), ("Food", 124, 44), ("Bottle", 20, 86), ("Apples", 36, 86),
             ("Coins", 62, 86), ("Jar", 88, 86), ("Food", 106, 86), ("Apples", 128, 86),
             ("Bottle", 288, 44), ("Jar", 300, 44), ("Food", 322, 44), ("Apples", 342, 44),
             ("Jar", 366, 44), ("Food", 290, 86), ("Coins", 312, 86), ("Bottle", 336, 86),
             ("Jar", 350, 86), ("Apples", 368, 86)]
    for name, x, shelf in goods:
        img = icons[name] if name == "Food" else props[name]
        c.sprite(img, x, shelf - img.height + (2 if name == "Food" else 0))
    # the price board: a frame, cream paper, the coin and the food left of the counters
    c.rect(174, 24, 268, 96, "U")
    c.rect(176, 26, 266, 94, "u")
    c.rect(178, 28, 264, 92, "c")
    c.rect(178, 89, 264, 92, "C")
    c.rect(261, 28, 264, 92, "C")
    c.rect(178, 60, 264, 61, "C")
    # hung from a nail on two cords
    c.px(220, 12, "d")
    c.px(221, 12, "K")
    for i in range(36):
        c.px(219 - i, 13 + i // 3, "U")
        c.px(222 + i, 13 + i // 3, "U")
    c.sprite(icons["Dolla"], 186, 34)
    c.sprite(icons["Food"], 186, 69)
    # the counter
    c.rect(0, 110, W, 118, "c")
    c.rect(0, 116, W, 118, "C")
    c.rect(0, 118, W, H, "u")
    c.rect(0, 118, W, 121, "U")
    for x in range(0, W, 50):
        c.rect(x + 4, 126, x + 46, 192, "U")
        c.rect(x + 5, 127, x + 45, 191, "u")
        c.rect(x + 5, 127, x + 45, 128, "t")
    c.rect(0, 196, W, H, "U")


def battle_scene(c, props, icons):
    """The arena at sunset: the sun and mountains, a ring of stones, a sandy floor for the two
    fighters (feet at 125 here), and sunken trays for the two health bars."""
    horizon = 100
    sky(c, [("V", 0), ("v", 28), ("P", 54), ("p", 74), ("o", 90)], horizon)
    c.blob(200, 92, 26, 26, lambda nx, ny: "Y" if nx * nx + ny * ny < 0.55 else "y")
    for x in range(W):
        h = 22 + 10 * math.sin(x / 41.0 + 0.5) + 6 * math.sin(x / 17.0)
        if 150 < x < 250:
            h -= 14 * math.cos((x - 200) / 50.0 * math.pi / 2)
        c.rect(x, horizon - int(h), x + 1, horizon, "V")
    for x in range(W):
        h = 8 + 4 * math.sin(x / 19.0 + 1.3) + 3 * math.sin(x / 7.0)
        c.rect(x, horizon - int(h), x + 1, horizon, "n")
    # the stone ring at the back of the arena
    c.rect(0, horizon - 4, W, horizon + 3, "d")
    for x in range(0, W, 8):
        off = 4 if (x // 8) % 2 else 0
        c.rect(x + off % 8, horizon - 4, x + off % 8 + 7, horizon - 3, "G")
        c.px(x + 7, horizon - 2, "K")
        c.px(x + 3, horizon + 1, "K")
    c.rect(0, horizon + 3, W, horizon + 4, "K")
    # sand, darker at the front
    c.rect(0, horizon + 4, W, H, "t")
    c.rect(0, 170, W, H, "u")
    c.checker(0, 168, W, 170, "u")
    rnd = noise(11)
    for _ in range(220):
        x, y = rnd(W), horizon + 6 + rnd(H - horizon - 8)
        c.px(x, y, "C" if y < 168 else "t")
        if rnd(3) == 0:
            c.px(x + 1, y, "u" if y < 168 else "U")
    # trays for the health bars (each 224 by 32 from 16, 16 on the screen)
    for x0 in (8, 280):
        c.rect(x0 - 2, 6, x0 + 114, 26, "k")
        c.rect(x0 - 1, 7, x0 + 113, 25, "d")
        c.rect(x0, 8, x0 + 112, 24, "K")
    c.sprite(icons["Sword"], 192, 6)
    c.sprite(icons["Sword"], 192, 6, flip=True)


def draw(palette, icons):
    props = dict(read_sprites(os.path.join(HERE, "props.txt"), palette))
    scenes = []
    for name, paint in (("Default", lambda c: default_scene(c, props)),
                        ("Shop", lambda c: shop_scene(c, props, icons)),
                        ("Battle", lambda c: battle_scene(c, props, icons))):
        c = Canvas(palette)
        paint(c)
        scenes.append((name, c.img.scaled(2)))
    return scenes
