"""Pictures in memory, the palette, the text pixel maps, and PNG files (standard library only)."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAR = (0, 0, 0, 0)


class Image:
    """RGBA pixels, row by row from the top-left."""

    def __init__(self, width, height, fill=CLEAR):
        self.width = width
        self.height = height
        self.pixels = [fill] * (width * height)

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.height, y1)):
            row = y * self.width
            for x in range(max(0, x0), min(self.width, x1)):
                self.pixels[row + x] = colour

    def blit(self, other, x, y, scale=1, flip=False):
        """Draws other over this one at (x, y), enlarged by a whole factor; clear pixels let
        this one show through."""
        for sy in range(other.height * scale):
            for sx in range(other.width * scale):
                ox = sx // scale
                if flip:
                    ox = other.width - 1 - ox
                colour = other.get(ox, sy // scale)
                if colour[3]:
                    self.put(x + sx, y + sy, colour)

    def scaled(self, factor):
        out = Image(self.width * factor, self.height * factor)
        out.blit(self, 0, 0, factor)
        return out


def load_palette(path=os.path.join(HERE, "palette.txt")):
    palette = {".": CLEAR}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith(";"):
                continue
            key, hexcode = line.split()[:2]
            palette[key] = (int(hexcode[0:2], 16), int(hexcode[2:4], 16), int(hexcode[4:6], 16), 255)
    return palette


def read_sections(path):
    """The maps of a source file: a list of (header words, rows). A map starts with a line
    "= name [options]" and runs to the next blank line; ";" starts a comment line."""
    sections = []
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.startswith(";"):
                continue
            if line.startswith("= "):
                current = (line[2:], [], number)
                sections.append(current)
            elif not line.strip():
                current = None
            elif current is None:
                raise SystemExit("%s:%d: map row outside a map" % (path, number))
            else:
                current[1].append(line)
    return sections


def map_to_image(rows, palette, where):
    width = max(len(r) for r in rows)
    if any(len(r) != width for r in rows):
        raise SystemExit("%s: rows of different lengths" % where)
    img = Image(width, len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch not in palette:
                raise SystemExit("%s: '%s' is not in the palette" % (where, ch))
            img.put(x, y, palette[ch])
    return img


def read_sprites(path, palette):
    """The named pictures of a map file, in file order. Options after the name: "x2" doubles
    the map; "like:Other" takes the map of an earlier picture, and "a:b" then paints its
    colour a as b (a red copy of an icon, say)."""
    sprites = []
    maps = {}
    for header, rows, line in read_sections(path):
        words = header.split()
        where = "%s:%d" % (path, line)
        factor = 1
        recolour = {}
        for option in words[1:]:
            if option.startswith("like:"):
                if rows or option[5:] not in maps:
                    raise SystemExit("%s: like: needs an earlier map and no rows" % where)
                rows = list(maps[option[5:]])
            elif len(option) == 3 and option[1] == ":":
                recolour[ord(option[0])] = option[2]
            elif option.startswith("x"):
                factor = int(option[1:])
            else:
                raise SystemExit("%s: unknown option %s" % (where, option))
        rows = [r.translate(recolour) for r in rows]
        maps[words[0]] = rows
        img = map_to_image(rows, palette, where)
        sprites.append((words[0], img.scaled(factor) if factor > 1 else img))
    return sprites


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png_bytes(img):
    """An 8-bit RGBA PNG, every row unfiltered, compressed at level 9: the same picture always
    gives the same bytes."""
    raw = bytearray()
    for y in range(img.height):
        raw.append(0)
        for colour in img.pixels[y * img.width:(y + 1) * img.width]:
            raw.extend(colour)
    header = struct.pack(">IIBBBBB", img.width, img.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def read_png(path):
    with open(path, "rb") as f:
        return decode_png(f.read(), path)


def decode_png(data, path="PNG"):
    """Decodes an 8-bit RGBA or RGB PNG (as this generator and most tools write them)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 6
    while pos < len(data):
        length, = struct.unpack(">I", data[pos:pos + 4])
        name, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6) or body[12] != 0:
                raise ValueError(path + ": only 8-bit RGB or RGBA without interlace")
        elif name == b"IDAT":
            idat += body
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    img = Image(width, height)
    prev = bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            upleft = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + left) & 255
            elif filt == 2:
                line[i] = (line[i] + up) & 255
            elif filt == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif filt == 4:
                p = left + up - upleft
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upleft)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else upleft)
                line[i] = (line[i] + pred) & 255
        for x in range(width):
            px = tuple(line[x * channels:(x + 1) * channels])
            img.pixels[y * width + x] = px if channels == 4 else px + (255,)
        prev = line
    return img
