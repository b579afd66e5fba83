#!/usr/bin/env python3
"""Makes the sound example's two sounds in data/: the chime that Space rings and the tune that M
starts and stops.

    python3 examples/sound/make_sound_files.py           # writes the files
    python3 examples/sound/make_sound_files.py --check   # fails when a file does not match

Standard library only; the same code always gives the same bytes.
"""
import io
import math
import struct
import sys
import wave
from pathlib import Path

OUT = Path(__file__).resolve().parent / "data"
RATE = 22050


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
    """A short ping of 0.3 s: a 1320 Hz partial over a 660 Hz one, dying away."""
    n = int(0.3 * RATE)
    return wav(math.exp(-9 * t / RATE) * (0.6 * math.sin(2 * math.pi * 660 * t / RATE) +
                                          0.3 * math.sin(2 * math.pi * 1320 * t / RATE))
               for t in range(n))


def tune():
    """Two seconds of a soft melody that loops cleanly (every note ends in silence)."""
    notes = [392.0, 440.0, 493.88, 587.33, 493.88, 440.0, 392.0, 329.63]
    length = int(0.25 * RATE)
    samples = []
    for frequency in notes:
        for t in range(length):
            envelope = math.exp(-4 * t / RATE) * min(1.0, t / 100, (length - t) / 200)
            samples.append(0.4 * envelope * math.sin(2 * math.pi * frequency * t / RATE))
    return wav(samples)


FILES = {"Chime.wav": chime, "Tune.wav": tune}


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
        print("examples/sound/data does not match make_sound_files.py (run it):", ", ".join(wrong))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
