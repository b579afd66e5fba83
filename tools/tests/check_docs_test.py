#!/usr/bin/env python3
"""The rules' check of the documents (tools/rules/check_docs.py), on a small guide and manual page
of its own and a stand-in for tarnivel-rules: the check finds numbers that differ, and --write
puts the rules' numbers in, each written as the document wrote it (a digit, a word, "a") with
its noun in the right number, after which the check passes.

Usage: check_docs_test.py [unittest's options]
"""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[1] / "rules" / "check_docs.py"
GUIDE = "docs/HOW-TO-PLAY.md"
MANUAL = "packaging/tarnivel.6"

# Each statement the check looks for, once, with the rules of RULES.
DOCUMENTS = {
    GUIDE: """Start: you start with 10 coins and 5 portions.
The shop shows the last of the first 10 coins and 5 portions; the picture is taken
after one purchase: 9 coins and 5 portions. Five portions, and one coin bought one: 9 coins
and 5 portions. Left buys one portion for one coin.
Won: you earn 2 to 4 coins. Lost: and you get 1 coin. A dead pet's fight: a loss brings 1 coin.
A newborn left alone shows the food bubble after 5 seconds and starves from 15
seconds; from 30 seconds it is sleepy, until it dies at about 36 seconds.
Food: a pet shows the food bubble after five seconds, and ten seconds later it is starving.
""",
    MANUAL: """Left buys a portion of food for a coin.
Right attacks; a won fight brings 2 to 4 coins, a lost one kills the pet and brings 1 coin.
""",
}
RULES = {"startingMoney": 10, "startingFood": 5, "foodPrice": 1, "lostFightPay": 1,
         "wonFightPayLeast": 2, "wonFightPayMost": 4, "hungryAfter": 5, "starvingAfter": 15,
         "sleepyAfter": 30, "diesAfter": 36}


class CheckDocsTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="tarnivel-check-docs-"))
        self.addCleanup(shutil.rmtree, self.root)
        for name, text in DOCUMENTS.items():
            (self.root / name).parent.mkdir(parents=True, exist_ok=True)
            (self.root / name).write_text(text)

    def rules_program(self, **changes):
        """A program that prints the game's rules with the changes, as tarnivel-rules does."""
        rules = dict(RULES, **changes)
        program = self.root / "rules"
        program.write_text("#!/bin/sh\ncat <<'END'\n" +
                           "".join(f"{name} {value}\n" for name, value in rules.items()) + "END\n")
        program.chmod(0o755)
        return str(program)

    def check(self, program, *options):
        return subprocess.run([sys.executable, str(CHECK), *options, "--root", str(self.root),
                               program], capture_output=True, text=True)

    def text(self, document):
        return " ".join((self.root / document).read_text().split())

    def test_the_rules_the_documents_state_pass(self):
        run = self.check(self.rules_program())
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

    def test_written_numbers_pass_the_check_and_read_as_the_documents_wrote_them(self):
        changed = self.rules_program(startingMoney=20, foodPrice=2, lostFightPay=2,
                                     wonFightPayMost=5, hungryAfter=6, sleepyAfter=27)
        run = self.check(changed)
        self.assertEqual(run.returncode, 1)
        self.assertIn('"you earn 2 to 4 coins" should say "you earn 2 to 5 coin(s)"', run.stdout)
        run = self.check(changed, "--write")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertEqual(self.check(changed).returncode, 0)
        guide, manual = self.text(GUIDE), self.text(MANUAL)
        for expected in ["you start with 20 coins", "after one purchase: 18 coins",
                         "and two coins bought one: 18 coins", "buys one portion for two coins",
                         "you earn 2 to 5 coins", "and you get 2 coins", "a loss brings 2 coins",
                         "after 6 seconds and starves from 15 seconds; from 27 seconds",
                         "after six seconds, and nine seconds later"]:
            self.assertIn(expected, guide)
        for expected in ["a portion of food for two coins", "brings 2 to 5 coins",
                         "and brings 2 coins"]:
            self.assertIn(expected, manual)

        # And back to one coin: the noun is singular again, the number written as the document
        # writes it now.
        run = self.check(self.rules_program(), "--write")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        guide, manual = self.text(GUIDE), self.text(MANUAL)
        for expected in ["buys one portion for one coin", "a loss brings 1 coin",
                         "you earn 2 to 4 coins"]:
            self.assertIn(expected, guide)
        self.assertIn("a portion of food for one coin", manual)

if __name__ == "__main__":
    unittest.main()
