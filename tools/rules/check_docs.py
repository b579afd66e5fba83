#!/usr/bin/env python3
"""Checks that the player's guide and the manual page state the game's rules as the game has them.

The numbers come from the program given (tarnivel-rules), which prints the rules' header and the
times a newborn left alone reaches each need. Each phrase below names where a document states a
rule; the check fails when a phrase is missing or states another number. With --write it puts
the game's numbers into the documents instead (written as the document wrote them: a digit as a
digit, a word as a word, and the noun after it singular or plural to match).

Usage: check_docs.py [--write] [--root DIR] RULES_PROGRAM   (DIR: the documents' root, by
                                                            default this repository's)
"""
import re
import subprocess
import sys
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
GUIDE = "docs/HOW-TO-PLAY.md"
MANUAL = "packaging/tarnivel.6"

# Where each document states a rule. {expression} stands for a number (digits or a word),
# computed from the rules; "coin(s)" right after one is the noun that follows that number, and
# takes its number (a number followed by another word, as "2 to", has no noun).
PHRASES = [
    (GUIDE, "you start with {startingMoney} coin(s) and {startingFood} portion(s)"),
    (GUIDE, "of the first {startingMoney} coin(s) and {startingFood} portion(s)"),
    (GUIDE, "after one purchase: {startingMoney - foodPrice} coin(s) and {startingFood} portion(s)"),
    (GUIDE, "and {foodPrice} coin(s) bought one: {startingMoney - foodPrice} coin(s) and "
            "{startingFood} portion(s)"),
    (GUIDE, "buys one portion for {foodPrice} coin(s)"),
    (GUIDE, "you earn {wonFightPayLeast} to {wonFightPayMost} coin(s)"),
    (GUIDE, "and you get {lostFightPay} coin(s)"),
    (GUIDE, "a loss brings {lostFightPay} coin(s)"),
    (GUIDE, "shows the food bubble after {hungryAfter} second(s) and starves from "
            "{starvingAfter} second(s); from {sleepyAfter} second(s) it is sleepy"),
    (GUIDE, "until it dies at about {diesAfter} second(s)"),
    (GUIDE, "shows the food bubble after {hungryAfter} second(s), and "
            "{starvingAfter - hungryAfter} second(s) later it is starving"),
    (MANUAL, "buys a portion of food for {foodPrice} coin(s)"),
    (MANUAL, "a won fight brings {wonFightPayLeast} to {wonFightPayMost} coin(s)"),
    (MANUAL, "brings {lostFightPay} coin(s)"),
]

WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
         "eighteen", "nineteen", "twenty"]
# "a coin" states one as well.
ONE = ["a", "an"]
NUMBER = r"(\d+|" + "|".join(WORDS + ONE) + r")"
PLACE = re.compile(r"\{([^}]*)\}")


def read_rules(program):
    lines = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    return {name: int(value) for name, value in (line.split() for line in lines.splitlines())}


def pattern(phrase):
    """The phrase as a regular expression, the expressions of its numbers in order, and for each
    whether a noun follows it."""
    expressions = PLACE.findall(phrase)
    nouns = [bool(re.match(r"\s+[a-z]+\(s\)", phrase[m.end():])) for m in PLACE.finditer(phrase)]
    regex = re.escape(PLACE.sub("\0", phrase))
    regex = regex.replace("\0", NUMBER).replace(r"\(s\)", "(?:s)?")
    # Any run of blanks and line ends stands for any other.
    regex = re.sub(r"(?:\\ |\\\n)+", r"\\s+", regex)
    return re.compile(regex), expressions, nouns


def as_number(text):
    if text.isdigit():
        return int(text)
    return 1 if text in ONE else WORDS.index(text)


def written(value, like):
    if like in ONE and value == 1:
        return like
    if like.isdigit() or not 0 <= value < len(WORDS):
        return str(value)
    return WORDS[value]


def fix_nouns(text, start, value):
    """The noun right after a number at start: singular for one, else plural."""
    match = re.match(r"\s+([a-z]+?)(s?)\b", text[start:])
    if not match or match.group(1) + match.group(2) in WORDS:
        return text
    return (text[:start + match.start(2)] + ("" if value == 1 else "s") +
            text[start + match.end(2):])


def main(argv):
    write = "--write" in argv
    arguments = [a for a in argv if a != "--write"]
    root = REPOSITORY
    if len(arguments) == 3 and arguments[0] == "--root":
        root = Path(arguments[1])
        arguments = arguments[2:]
    if len(arguments) != 1:
        print(__doc__[__doc__.index("Usage:"):].rstrip(), file=sys.stderr)
        return 2
    rules = read_rules(arguments[0])
    texts = {name: (root / name).read_text() for name in {f for f, _ in PHRASES}}
    problems = []
    for name, phrase in PHRASES:
        regex, expressions, nouns = pattern(phrase)
        wanted = [eval(e, {}, dict(rules)) for e in expressions]  # noqa: S307 (our own table)
        match = regex.search(texts[name])
        if not match:
            problems.append(f"{name}: no longer says \"{phrase}\" (update the table in "
                            f"tools/rules/check_docs.py if it was reworded)")
            continue
        found = [as_number(g) for g in match.groups()]
        if found == wanted:
            continue
        if not write:
            values = iter(wanted)
            shown = PLACE.sub(lambda _: str(next(values)), phrase)
            problems.append(f"{name}: \"{match.group(0)}\" should say \"{shown}\"")
            continue
        text = texts[name]
        for index in reversed(range(len(found))):
            start, end = match.span(index + 1)
            number = written(wanted[index], match.group(index + 1))
            text = text[:start] + number + text[end:]
            if nouns[index]:
                text = fix_nouns(text, start + len(number), wanted[index])
        texts[name] = text
    if write:
        for name, text in texts.items():
            (root / name).write_text(text)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} statement(s) of the rules differ from the game's; "
              "tools/rules/check_docs.py --write RULES_PROGRAM puts the game's numbers in")
        return 1
    print("the documents state the game's rules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
