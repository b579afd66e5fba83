#!/usr/bin/env python3
"""The rules' check of the documents (tools/rules/check_docs.py), on copies of the player's guide
and the manual page:
- every rule of game/rules/GameRules.h, changed alone in a copy of the header, gives a rules
  program (built from the copy, as tarnivel-rules is built from the header) whose numbers the
  documents no longer state: the check fails, and --write makes the documents pass again;
- --write writes each number as the document wrote it (digits, words, halves, parts of a whole,
  counts of times, capitals) with its noun in the right number, and writing the game's own rules
  back gives the guide it started from.

Usage: check_docs_test.py COMPILER [unittest's options]
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
CHECK = REPOSITORY / "tools" / "rules" / "check_docs.py"
HEADER = REPOSITORY / "game" / "rules" / "GameRules.h"
GUIDE = "docs/HOW-TO-PLAY.md"
MANUAL = "packaging/tarnivel.6"
COMPILER = None  # the first argument


def build_rules_program(header_text, folder):
    """tarnivel-rules built with a rules header of the given text; its output, parsed."""
    folder.mkdir(parents=True)
    (folder / "GameRules.h").write_text(header_text)
    program = folder / "rules"
    subprocess.run([COMPILER, "-std=c++17", "-DGLM_FORCE_CTOR_INIT", f"-I{folder}",
                    f"-I{REPOSITORY / 'game'}", f"-I{REPOSITORY / 'engine'}", "-o", str(program),
                    str(REPOSITORY / "tools" / "rules" / "RulesReport.cpp"),
                    str(REPOSITORY / "game" / "creature" / "CreatureStats.cpp")],
                   check=True, capture_output=True, text=True)
    return program


def header_rules():
    """Each rule of the header: its name, its value as written, and the line that states it."""
    found = re.findall(r"^(constexpr (?:int|float) (\w+) = ([0-9.]+)f?;)$", HEADER.read_text(),
                       re.MULTILINE)
    return [(name, value, line) for line, name, value in found]


def changed(value):
    """Another value for a rule, written as the header wrote it: one more for a count or a whole
    number above one, else a quarter more (a rate of one doubled would starve a newborn before it
    is sleepy, and the guide's story of a newborn would no longer hold)."""
    if "." not in value:
        return str(int(value) + 1)
    number = float(value)
    return repr(number + 1 if number.is_integer() and number > 1 else number * 1.25)


class CheckDocsTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="tarnivel-check-docs-"))
        self.addCleanup(shutil.rmtree, self.root)
        self.copy_documents(self.root)

    @staticmethod
    def copy_documents(root):
        for name in (GUIDE, MANUAL):
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(REPOSITORY / name, root / name)

    @staticmethod
    def check(program, root, *options):
        return subprocess.run([sys.executable, str(CHECK), *options, "--root", str(root),
                               str(program)], capture_output=True, text=True)

    def test_each_rule_of_the_header_changed_alone_fails_the_check_until_written(self):
        rules = header_rules()
        self.assertGreater(len(rules), 20, "the header's rules were not found")
        text = HEADER.read_text()

        def try_rule(rule):
            name, value, line = rule
            folder = self.root / name
            program = build_rules_program(
                text.replace(line, line.replace(f"= {value}", f"= {changed(value)}")),
                folder / "build")
            self.copy_documents(folder)
            before = self.check(program, folder)
            written = self.check(program, folder, "--write")
            after = self.check(program, folder)
            return name, before, written, after

        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            for name, before, written, after in pool.map(try_rule, rules):
                with self.subTest(rule=name):
                    self.assertEqual(before.returncode, 1,
                                     f"{name} changed alone, and the documents still pass:\n" +
                                     before.stdout)
                    self.assertEqual(written.returncode, 0, written.stdout)
                    self.assertEqual(after.returncode, 0, after.stdout)

    def test_written_numbers_read_as_the_documents_wrote_them(self):
        game = build_rules_program(HEADER.read_text(), self.root / "build")
        self.assertEqual(self.check(game, self.root).returncode, 0)
        rules = dict(line.split() for line in
                     subprocess.run([game], capture_output=True, text=True).stdout.splitlines())
        guide_before = (self.root / GUIDE).read_text()

        def stand_in(**changes):
            program = self.root / "rules"
            program.write_text("#!/bin/sh\ncat <<'END'\n" + "".join(
                f"{name} {changes.get(name, value)}\n" for name, value in rules.items()) +
                "END\n")
            program.chmod(0o755)
            return program

        changes = stand_in(lostFightPay="0", foodPrice="2", portionDigests="8.5",
                           wasteShownFor="0.125", legsQuickness="3", dropsWasteLater="6",
                           starvingKillsAfter="33", starvingVersusWaste="1", foeDrawFrom="0.5")
        run = self.check(changes, self.root)
        self.assertEqual(run.returncode, 1)
        self.assertIn('"and you get 1 coin" should say "and you get 0 coin(s)"', run.stdout)
        run = self.check(changes, self.root, "--write")
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertEqual(self.check(changes, self.root).returncode, 0)

        guide = " ".join((self.root / GUIDE).read_text().split())
        manual = " ".join((self.root / MANUAL).read_text().split())
        for expected in ["and you get 0 coins", "buys one portion for two coins",
                         "digesting for up to eight and a half seconds",
                         "for an eighth of a second", "with legs is three times as quick",
                         "Six seconds of digesting later", "some thirty-three seconds of starving",
                         "makes it ill once as fast",
                         "between 0.5 and 2 times"]:
            self.assertIn(expected, guide)
        for expected in ["a portion of food for two coins", "and brings 0 coins"]:
            self.assertIn(expected, manual)

        # The game's own rules written back: the guide as it was.
        run = self.check(game, self.root, "--write")
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertEqual((self.root / GUIDE).read_text(), guide_before)
        self.assertIn("a portion of food for one coin", (self.root / MANUAL).read_text())

        # A number that words cannot say is written in digits.
        self.check(stand_in(recoverySlower="16.6667"), self.root, "--write")
        self.assertIn("but 16.6667 times slower", (self.root / GUIDE).read_text())


if __name__ == "__main__":
    COMPILER = sys.argv.pop(1)
    unittest.main()
