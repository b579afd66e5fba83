#!/usr/bin/env python3
"""Makes the engine tour's own files in tour/files/: the model it turns and the sounds it plays.

    python3 tools/tour-assets/make_tour_assets.py           # writes the files
    python3 tools/tour-assets/make_tour_assets.py --check   # fails when a file does not match

Standard library only; the same code always gives the same bytes.
"""
import io
import math
import struct
import sys
import wave
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "tour" / "files"
RATE = 22050


def gem_model():
    """A cut gem, 8 facets round: a flat table on top, a crown, a girdle and a pointed pavilion.

    One vertex per line: position x y z, texture u v layer (-1 -1 0: untextured), colour r g b a.
    Triangles are wound counter-clockwise seen from outside, so that back faces are culled and
    the face normals the model loader computes point outward.
    """
    sides = 8
    table = [(0.55 * math.cos(a), 0.6, 0.55 * math.sin(a))
             for a in (2 * math.pi * (i + 0.5) / sides for i in range(sides))]
    girdle = [(math.cos(a), 0.1, math.sin(a))
              for a in (2 * math.pi * i / sides for i in range(sides))]
    top, apex = (0.0, 0.6, 0.0), (0.0, -1.2, 0.0)
    light, dark = (0.45, 0.85, 1.0, 1.0), (0.6, 0.45, 1.0, 1.0)

    faces = []
    for i in range(sides):
        j = (i + 1) % sides
        shade = light if i % 2 == 0 else dark
        faces.append(((top, table[i], table[j]), (0.8, 0.95, 1.0, 1.0)))
        faces.append(((table[i], girdle[i], girdle[j]), shade))
        faces.append(((table[i], girdle[j], table[j]), shade))
        faces.append(((girdle[i], apex, girdle[j]), dark if i % 2 == 0 else light))

    lines = ["# The engine tour's gem: made by tools/tour-assets/make_tour_assets.py",
             "# x y z  u v layer  r g b a, one vertex a line, three a triangle"]
    for (a, b, c), colour in faces:
        # Wind each face so that its normal points away from the gem's centre.
        ab = [b[k] - a[k] for k in range(3)]
        ac = [c[k] - a[k] for k in range(3)]
        normal = (ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                  ab[0] * ac[1] - ab[1] * ac[0])
        centre = [(a[k] + b[k] + c[k]) / 3 for k in range(3)]
        if sum(normal[k] * centre[k] for k in range(3)) < 0:
            b, c = c, b
        for p in (a, b, c):
            numbers = list(p) + [-1, -1, 0] + list(colour)
            lines.append(" ".join(f"{n:.4f}".rstrip("0").rstrip(".") if n != int(n) else
                                  str(int(n)) for n in numbers))
    return ("\n".join(lines) + "\n").encode()


def wav(samples):
    """Mono 16-bit samples (floats from -1 to 1) as a WAV file."""
    out = io.BytesIO()
    with wave.open(out, "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(b"".join(struct.pack("<h", round(32000 * max(-1.0, min(1.0, s))))
                                  for s in samples))
    return out.getvalue()


def chime():
    """A bell-like ping of 0.4 s: two partials that die away."""
    n = int(0.4 * RATE)
    return wav(math.exp(-7 * t / RATE) * (0.6 * math.sin(2 * math.pi * 880 * t / RATE) +
                                          0.3 * math.sin(2 * math.pi * 2640 * t / RATE))
               for t in range(n))


def tune():
    """Two seconds of a plucked melody that loops cleanly (every note ends in silence)."""
    notes = [523.25, 659.25, 783.99, 659.25, 587.33, 698.46, 880.0, 698.46]
    length = int(0.25 * RATE)
    samples = []
    for frequency in notes:
        for t in range(length):
            envelope = math.exp(-6 * t / RATE) * min(1.0, (length - t) / 200)
            samples.append(0.5 * envelope * math.sin(2 * math.pi * frequency * t / RATE))
    return wav(samples)


FILES = {"Gem.model": gem_model, "Chime.wav": chime, "Tune.wav": tune}


def main():
    check = "--check" in sys.argv[1:]
    wrong = []
    for name, make in FILES.items():
        data = make()
        path = OUT / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                wrong.append(name)
        else:
            OUT.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if wrong:
        print("tour/files does not match tools/tour-assets (run make_tour_assets.py):",
              ", ".join(wrong))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
