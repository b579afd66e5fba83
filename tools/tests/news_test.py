#!/usr/bin/env python3
"""What the packages carry of NEWS.md, made by packaging/news.py from a small NEWS.md of the
test's own: the Debian changelog and the "What is new" text, compared whole.

Usage: news_test.py [unittest's options]
"""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
NEWS_PY = os.path.join(HERE, "../../packaging/news.py")

# Items wrapped as an editor wraps them, one word to a line where a join would show, and an
# introduction whose "- " lines belong to no version.
NEWS = """\
# What is new

Made into the packages:
- not an item of any version

## 1.1.0, 2027-03-04

- Feed the pet, then send
  it to fight.
- A long item that goes on past the changelog's eighty columns, so that its words are wrapped
  again where the changelog wants them, and also past the text's ninety-two columns.

## 1.0.0, 2026-12-17

- The first
  release.
"""

CHANGELOG = """\
tarnivel (1.1.0) unstable; urgency=medium

  * Feed the pet, then send it to fight.
  * A long item that goes on past the changelog's eighty columns, so that its
    words are wrapped again where the changelog wants them, and also past the
    text's ninety-two columns.

 -- Pet Keeper <keeper@example.org>  Thu, 04 Mar 2027 12:00:00 +0000

tarnivel (1.0.0) unstable; urgency=medium

  * The first release.

 -- Pet Keeper <keeper@example.org>  Thu, 17 Dec 2026 12:00:00 +0000
"""

WHAT_IS_NEW = """\
What is new
-----------
1.1.0, 2027-03-04
- Feed the pet, then send it to fight.
- A long item that goes on past the changelog's eighty columns, so that its words are
  wrapped again where the changelog wants them, and also past the text's ninety-two columns.

1.0.0, 2026-12-17
- The first release.
"""


class NewsTest(unittest.TestCase):
    def test_the_packages_notes_hold_every_version_s_items_whole(self):
        with tempfile.TemporaryDirectory(prefix="tarnivel-news-") as folder:
            news = os.path.join(folder, "NEWS.md")
            with open(news, "w", encoding="utf-8") as out:
                out.write(NEWS)
            for what, extra, expected in [
                    ("debian-changelog", ["Pet Keeper <keeper@example.org>"], CHANGELOG),
                    ("text", [], WHAT_IS_NEW)]:
                with self.subTest(what=what):
                    made = os.path.join(folder, what)
                    subprocess.run([sys.executable, NEWS_PY, news, what, "1.1.0"] + extra + [made],
                                   check=True)
                    with open(made, encoding="utf-8") as result:
                        self.assertEqual(result.read(), expected)


if __name__ == "__main__":
    unittest.main()
