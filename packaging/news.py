#!/usr/bin/env python3
"""Reads NEWS.md (one section a version: "## VERSION, YYYY-MM-DD", then "- " items) and writes
what the packages carry of it.

    news.py NEWS.md debian-changelog VERSION CONTACT OUT   Debian's changelog, every version
    news.py NEWS.md text VERSION OUT                        "What is new" for a text file
    news.py NEWS.md epoch VERSION                           prints the release's time in seconds

Each fails when the newest section is not VERSION: the notes name the version they describe.
Dates are the release's, at noon UTC, so that two builds of one source are alike.
"""

import calendar
import re
import sys
import textwrap
import time

HEADING = re.compile(r"^## (\d+\.\d+\.\d+), (\d{4})-(\d{2})-(\d{2})\s*$")


def sections(path):
    """[(version, seconds, [item, ...])], newest first, as the file has them."""
    found = []
    with open(path, encoding="utf-8") as news:
        for line in news:
            line = line.rstrip("\n")
            heading = HEADING.match(line)
            if heading:
                year, month, day = (int(part) for part in heading.group(2, 3, 4))
                seconds = calendar.timegm((year, month, day, 12, 0, 0))
                found.append((heading.group(1), seconds, []))
            elif line.startswith("## "):
                sys.exit(f"{path}: a version heading reads \"## 1.2.3, YYYY-MM-DD\": {line}")
            elif found and line.startswith("- "):
                found[-1][2].append(line[2:].strip())
            elif found and line.startswith("  ") and found[-1][2]:
                found[-1][2][-1] += " " + line.strip()
    return found


def check(found, version, path):
    if not found:
        sys.exit(f"{path} has no version section")
    if found[0][0] != version:
        sys.exit(f"{path}: its newest section is {found[0][0]}, the project's version {version}")


def debian_changelog(found, contact):
    out = []
    for version, seconds, items in found:
        out.append(f"tarnivel ({version}) unstable; urgency=medium\n\n")
        for item in items:
            out.append(textwrap.fill(item, 80, initial_indent="  * ",
                                     subsequent_indent="    ") + "\n")
        date = time.strftime("%a, %d %b %Y %H:%M:%S +0000", time.gmtime(seconds))
        out.append(f"\n -- {contact}  {date}\n\n")
    return "".join(out).rstrip("\n") + "\n"


def text(found):
    out = ["What is new\n", "-----------\n"]
    for version, seconds, items in found:
        out.append(f"{version}, {time.strftime('%Y-%m-%d', time.gmtime(seconds))}\n")
        for item in items:
            out.append(textwrap.fill(item, 92, initial_indent="- ",
                                     subsequent_indent="  ") + "\n")
        out.append("\n")
    return "".join(out).rstrip("\n") + "\n"


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    path, what, version = argv[1:4]
    found = sections(path)
    check(found, version, path)
    if what == "epoch" and len(argv) == 4:
        print(found[0][1])
    elif what == "debian-changelog" and len(argv) == 6:
        with open(argv[5], "w", encoding="utf-8", newline="\n") as out:
            out.write(debian_changelog(found, argv[4]))
    elif what == "text" and len(argv) == 5:
        with open(argv[4], "w", encoding="utf-8", newline="\n") as out:
            out.write(text(found))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
