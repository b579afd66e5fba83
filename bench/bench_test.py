#!/usr/bin/env python3
"""Every benchmark run once for a moment, as bench/README.md runs it, so that none rots unseen:
tarnivel-bench-render with one frame a measurement (and without the two slowest, whose code the
others run), bench/pacing.sh and bench/versus.sh with the shortest time that reports every
screen. Their figures mean nothing here; what is checked is that each ran to its end, found no
fault (pictures that must be equal, a screen it could not reach) and reported every row.

Usage: bench_test.py BUILD_DIR [unittest's options]   (BUILD_DIR configured with
       -DTARNIVEL_BENCH=ON; tarnivel-bench-render draws on DISPLAY)
"""
import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = None
NUMBER = r"-?[0-9.]+%?"


def run(command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, stdin=subprocess.DEVNULL)
    return result.returncode, result.stdout


class BenchTest(unittest.TestCase):
    def rows(self, output, heading, names, columns):
        """The rows after the heading line, one for each name, each of that many figures."""
        self.assertIn(heading, output)
        after = output[output.index(heading):].splitlines()[1:]
        for name in names:
            with self.subTest(row=name):
                row = next((line.split() for line in after if line.split()[:1] == [name]), None)
                self.assertIsNotNone(row, f"no row {name}:\n{output}")
                self.assertEqual(len(row), columns + 1, row)
                self.assertTrue(all(re.fullmatch(NUMBER, figure) for figure in row[1:]), row)

    def test_render(self):
        status, output = run([os.path.join(BUILD, "bench/tarnivel-bench-render"), "--frames=1",
                              "--benchmark_filter=-Sprites/20000/.*raster"])
        self.assertEqual(status, 0, output)
        self.assertNotIn("ERROR OCCURRED", output)
        measured = re.findall(r"^(\S+)/iterations:1/manual_time +[0-9.]+ ms", output, re.M)
        self.assertEqual(len(measured), 11, output)
        self.assertRegex(output, r"Picture check .*\n( +[0-9]+ sprites: 0 of.*\n){2}")
        self.assertEqual(output.count("against the flush's picture, 0 of"), 3, output)
        self.assertRegex(output, r"pet-care screen +frame [0-9.]+, pick [0-9.]+")

    def test_pacing(self):
        status, output = run([os.path.join(HERE, "pacing.sh"), BUILD, "1"])
        self.assertEqual(status, 0, output)
        self.rows(output, "screen    stays seconds", ["title", "pet-care", "battle"], 13)

    def test_versus(self):
        status, output = run([os.path.join(HERE, "versus.sh"), BUILD, "1", "1"])
        self.assertEqual(status, 0, output)
        self.assertEqual(len(re.findall(r"^\S+ .*: +0 of +[0-9]+ pixels differ", output, re.M)),
                         4, output)
        self.rows(output, "Medians over 1 rounds", ["title", "pet-care", "shop", "battle"], 8)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
