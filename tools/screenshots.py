#!/usr/bin/env python3
"""Plays a short round of the real game on the current X display and takes a picture of each
screen for the player's guide; see screenshots.sh, which starts it.

    screenshots.py PROGRAM DATA_DIR OUT_DIR

The game is driven with X input (xdotool) and watched through screenshots (ImageMagick's
import): every step waits until the window shows what it needs (an icon on an arrow, the
pet's bubble), so a slow machine only makes the run longer.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "art"))

from pixels import Image, png_bytes, read_png  # noqa: E402

WIDTH, HEIGHT = 800, 400
# where the screens draw the doubled icons on the two arrows
LEFT_ICON, RIGHT_ICON = (120, 295), (612, 295)
# the icons the guide explains
GUIDE_ICONS = ["Food", "RedFood", "Dolla", "RedDolla", "Sword", "Shield", "Door", "Sleep",
               "Toilet", "Dead", "Waste"]


def load_icons(data):
    sheet = read_png(os.path.join(data, "Icons.png"))
    with open(os.path.join(data, "Icons.sprt")) as f:
        lines = [l.strip() for l in f if l.strip()]
    icons = {}
    for i in range(3, len(lines) - 4, 5):
        name = lines[i]
        x0, y0, x1, y1 = (int(v) for v in lines[i + 1:i + 5])
        icon = [[sheet.get(x, y) for x in range(x0, x1)] for y in range(y0, y1)]
        icons[name] = icon
    return icons


class Game:
    def __init__(self, program, folder):
        self.folder = folder
        for attempt in range(5):
            # a fresh Xvfb can turn the game's first connection away: start it again
            self.process = subprocess.Popen(
                [program], cwd=folder, stdout=open(os.path.join(folder, "out.txt"), "w"),
                stderr=open(os.path.join(folder, "err.txt"), "w"),
                env=dict(os.environ, TARNIVEL_FRAME_COUNT_FILE=self.frame_count_file()))
            self.window = self.wait_for_window()
            if self.window:
                break
            self.process.wait()
            time.sleep(0.5)
        else:
            sys.exit("the game did not open its window:\n" + open(folder + "/err.txt").read())
        self.point_at(790, 390)

    def frame_count_file(self):
        return os.path.join(self.folder, "frames.txt")

    def frames(self):
        """The frames the game has presented so far."""
        try:
            with open(self.frame_count_file()) as f:
                return int(f.read().strip() or 0)
        except FileNotFoundError:
            return 0

    def wait_frames(self, count=2):
        """Until the game has presented count more frames: with 2, one wholly made after the
        call, which shows what the input given before it changed."""
        wanted = self.frames() + count
        end = time.time() + 60
        while self.frames() < wanted:
            if self.process.poll() is not None or time.time() > end:
                sys.exit("the game stopped presenting frames")
            time.sleep(0.005)

    def wait_for_window(self):
        for _ in range(200):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname",
                                    "^tarnivel$"], capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            if self.process.poll() is not None:
                return None
            time.sleep(0.1)
        return None

    def xdotool(self, *words):
        subprocess.run(["xdotool", *words], check=True)

    def point_at(self, x, y):
        # key presses go to the window under the pointer: there is no window manager
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))

    def key(self, name):
        self.xdotool("key", name)
        self.wait_frames()

    def pixels(self):
        """The window's pixels, 3 bytes each, row by row."""
        raw = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"],
                             capture_output=True, check=True).stdout
        if len(raw) != WIDTH * HEIGHT * 3:
            sys.exit("the window is not %d by %d" % (WIDTH, HEIGHT))
        return raw

    def save(self, path):
        self.wait_frames()
        subprocess.run(["import", "-window", self.window, "-strip", "-define",
                        "png:compression-level=9", "png:" + path], check=True)

    def wait_for(self, what, seen, seconds=600):
        end = time.time() + seconds
        while time.time() < end:
            if self.process.poll() is not None:
                sys.exit("the game ended while waiting for " + what)
            if seen(self.pixels()):
                return
            time.sleep(0.1)
        sys.exit("the window never showed " + what)

    def stop(self):
        self.process.kill()
        self.process.wait()


def shows(raw, icon, at, scale=2):
    """Whether the window shows the icon (enlarged by scale) with its top-left corner at at."""
    opaque = matched = 0
    for j, row in enumerate(icon):
        for i, (r, g, b, a) in enumerate(row):
            if a < 255:
                continue
            opaque += 1
            x, y = at[0] + i * scale, at[1] + j * scale
            p = (y * WIDTH + x) * 3
            if abs(raw[p] - r) + abs(raw[p + 1] - g) + abs(raw[p + 2] - b) < 24:
                matched += 1
    return matched > 0.9 * opaque


def bubble_shown(raw):
    """The pet's bubble: a white balloon above the pet, where the backdrop has no pure white."""
    white = 0
    for y in range(120, 200):
        row = raw[(y * WIDTH + 250) * 3:(y * WIDTH + 550) * 3]
        white += sum(1 for x in range(0, len(row), 3) if row[x:x + 3] == b"\xff\xff\xff")
    return white > 150


def title_shown(raw):
    """The Start button's face, (0, 170, 0), at its top-left corner (200, 150)."""
    p = (150 * WIDTH + 200) * 3
    return abs(raw[p] - 0) + abs(raw[p + 1] - 170) + abs(raw[p + 2] - 0) < 12


def dead_pet(program, data, out, icons):
    """care-dead.png: a pet left alone starves to death in some half a minute; Left then brings
    a newborn and leaves a grave, and the newborn left alone dies beside it."""
    def icon_at(name, at):
        return lambda raw: shows(raw, icons[name], at)

    folder = tempfile.mkdtemp(prefix="tarnivel-screenshots-")
    shutil.copytree(data, folder, dirs_exist_ok=True)
    game = Game(program, folder)
    try:
        game.wait_for("the title's buttons", title_shown)
        game.point_at(400, 162)
        game.xdotool("click", "1")
        game.point_at(790, 390)
        game.wait_for("the pet-care screen", icon_at("Sword", RIGHT_ICON))
        game.wait_for("the dead icon", icon_at("Dead", LEFT_ICON), 600)
        game.key("Left")
        game.wait_for("the newborn", icon_at("Food", LEFT_ICON))
        game.wait_for("the dead icon", icon_at("Dead", LEFT_ICON), 600)
        game.save(os.path.join(out, "care-dead.png"))
    finally:
        game.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program, data, out = sys.argv[1:4]
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    icons = load_icons(data)

    def icon_at(name, at):
        return lambda raw: shows(raw, icons[name], at)

    folder = tempfile.mkdtemp(prefix="tarnivel-screenshots-")
    shutil.copytree(data, folder, dirs_exist_ok=True)
    game = Game(program, folder)
    try:
        game.wait_for("the title's buttons", title_shown)
        game.save(os.path.join(out, "title.png"))
        game.point_at(400, 162)
        game.xdotool("click", "1")
        game.point_at(790, 390)
        game.wait_for("the pet-care screen", icon_at("Sword", RIGHT_ICON))
        # some five seconds after its birth the newborn is hungry and asks for food
        game.wait_for("the pet's bubble", bubble_shown)
        game.save(os.path.join(out, "care.png"))
        game.key("Left")
        # at some thirty seconds awake the pet is sleepy
        game.wait_for("the sleep icon", icon_at("Sleep", LEFT_ICON))
        game.wait_for("the pet's bubble", bubble_shown)
        game.save(os.path.join(out, "care-sleepy.png"))
        game.key("Left")
        game.wait_for("the coin icon", icon_at("Dolla", RIGHT_ICON))
        game.save(os.path.join(out, "care-asleep.png"))
        game.key("Right")
        game.wait_for("the shop", icon_at("Door", RIGHT_ICON))
        game.key("Left")
        game.save(os.path.join(out, "shop.png"))
        game.key("Right")
        game.wait_for("the pet-care screen", icon_at("Dolla", RIGHT_ICON))
        # food wakes the pet, and an awake pet goes to fight
        game.key("Left")
        game.wait_for("the sword icon", icon_at("Sword", RIGHT_ICON))
        game.key("Right")
        game.wait_for("the battle", icon_at("Shield", LEFT_ICON))
        # three seconds of the game's own time into the fight
        game.wait_frames(180)
        game.save(os.path.join(out, "battle.png"))
    finally:
        game.stop()
        shutil.rmtree(folder, ignore_errors=True)

    dead_pet(program, data, out, icons)
    for name in ("title", "care", "care-sleepy", "care-asleep", "shop", "battle", "care-dead"):
        print(os.path.join(out, name + ".png"))

    for name in GUIDE_ICONS:
        icon = icons[name]
        img = Image(len(icon[0]), len(icon))
        img.pixels = [p for row in icon for p in row]
        with open(os.path.join(out, "icons", name + ".png"), "wb") as f:
            f.write(png_bytes(img.scaled(2)))
    print(os.path.join(out, "icons", "*.png"))


if __name__ == "__main__":
    main()
