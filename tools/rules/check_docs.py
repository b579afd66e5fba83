#!/usr/bin/env python3
"""Checks that the player's guide and the manual page state the game's rules as the game has them.

The numbers come from the program given (tarnivel-rules), which prints the rules' header, what
follows from it, and the times a newborn left alone reaches each need. Each phrase below names
where a document states a rule; the check fails when a phrase is missing or states another
number. With --write it puts the game's numbers into the documents instead, each written as the
document wrote it (digits as digits, words as words, "a tenth" as a fraction, "twice" as a count
of times), and the noun after it singular or plural to match.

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

# Where each document states a rule. {expression} stands for a number computed from the rules:
# digits (7.5) or words (seven and a half, twenty-one, a); {expression:fraction} for a part
# written "a tenth" or "half"; {expression:times} for "once", "twice" or "three times". A noun
# written "coin(s)" right after a number takes that number.
PHRASES = [
    (GUIDE, "the game takes {stepsPerSecond} step(s) a second"),
    (GUIDE, "shows the food bubble after {hungryAfter} second(s), and "
            "{starvingAfter - hungryAfter} second(s) later it is starving"),
    (GUIDE, "keeps the pet digesting for up to {portionDigests} second(s)"),
    (GUIDE, "up to {largestSize} times its first size"),
    (GUIDE, "After {sleepyAwake} second(s) awake the pet is sleepy, and {fallsAsleepLater} "
            "second(s) later it falls asleep by itself"),
    (GUIDE, "Each second of sleep makes up for {awakePerSecondAsleep} second(s) awake"),
    (GUIDE, "stays awake for at least {awakeAfterWaking} second(s)"),
    (GUIDE, "after {toiletAfter} second(s) of digesting it needs the toilet"),
    (GUIDE, "{dropsWasteLater} second(s) of digesting later, if you have not"),
    (GUIDE, "the pile shows on the grass for {wasteShownFor:fraction} of a second"),
    (GUIDE, "starving makes it ill {starvingVersusWaste:times} as fast as a full waste, and being "
            "worn out {wornOutVersusWaste:times} as fast as a full waste too"),
    (GUIDE, "but {recoverySlower} times slower than starving makes it ill"),
    (GUIDE, "A pet is worn out after {wornOutAfter} second(s) awake"),
    (GUIDE, "some {starvingKillsAfter} second(s) of starving kill a healthy pet"),
    (GUIDE, "shows the food bubble after {hungryAfter} second(s) and starves from "
            "{starvingAfter} second(s); from {sleepyAfter} second(s) it is sleepy"),
    (GUIDE, "until it dies at about {diesAfter} second(s)"),
    (GUIDE, "The shop after one purchase: {startingMoney - foodPrice} coin(s) and "
            "{startingFood} portion(s)"),
    (GUIDE, "you start with {startingMoney} coin(s) and {startingFood} portion(s)"),
    (GUIDE, "the pet was fed one portion, and {foodPrice} coin(s) bought one"),
    (GUIDE, "buys one portion for {foodPrice} coin(s)"),
    (GUIDE, "drawn at random between {foeDrawFrom} and {foeDrawTo} times your pet's"),
    (GUIDE, "so it may hit {foeDrawTo:times} as hard as your pet"),
    (GUIDE, "A pet with legs is {legsQuickness:times} as quick in a fight"),
    (GUIDE, "the opponent is {foeAgainstLegsFrom} to {foeAgainstLegsTo} times as quick"),
    (GUIDE, "takes only {defendedHitShare:fraction} of each hit"),
    (GUIDE, "you earn {wonFightPayLeast} to {wonFightPayMost} coin(s)"),
    (GUIDE, "and you get {lostFightPay} coin(s)"),
    (GUIDE, "some {strikeWaitNewborn} second(s) later for a pet without legs at first, "
            "{legsWaitShare:fraction} that with legs"),
    (MANUAL, "buys a portion of food for {foodPrice} coin(s)"),
    (MANUAL, "a won fight brings {wonFightPayLeast} to {wonFightPayMost} coin(s)"),
    (MANUAL, "brings {lostFightPay} coin(s)"),
]

# Numbers in words, 0 to 99; "a" and "an" state one as well.
UNITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
         "eighteen", "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]
ONE = ["a", "an"]
# Parts: "a half" is 1/2, ... "a twentieth" 1/20.
PARTS = {2: "half", 3: "third", 4: "quarter", 5: "fifth", 6: "sixth", 7: "seventh",
         8: "eighth", 9: "ninth", 10: "tenth", 12: "twelfth", 16: "sixteenth", 20: "twentieth",
         25: "twenty-fifth", 50: "fiftieth", 100: "hundredth"}
TIMES = {1: "once", 2: "twice"}

DIGITS = r"\d+(?:\.\d+)?"
WORD = r"(?:(?:" + "|".join(TENS[2:]) + r")(?:-(?:" + "|".join(UNITS[1:10]) + r"))?|" + \
       "|".join(sorted(UNITS, key=len, reverse=True)) + r")"
# Numbers may be capitalized at the start of a sentence, and wrapped at any blank.
FORMS = {
    "": r"((?i:" + DIGITS + "|" + WORD + r"(?:\s+and\s+a\s+half)?|an?))",
    "fraction": r"((?i:" + DIGITS + r"|(?:an?\s+)?(?:" + "|".join(PARTS.values()) + ")))",
    "times": r"((?i:" + "|".join(TIMES.values()) + "|(?:" + DIGITS + "|" + WORD +
             r"(?:\s+and\s+a\s+half)?)\s+times))",
}
PLACE = re.compile(r"\{([^}:]*)(?::([a-z]+))?\}")


def read_rules(program):
    lines = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    return {name: float(value) for name, value in (line.split() for line in lines.splitlines())}


def pattern(phrase):
    """The phrase as a regular expression, and for each of its numbers the expression, the form
    and whether a noun follows it."""
    places = [(m.group(1), m.group(2) or "", bool(re.match(r"\s+[a-z]+\(s\)", phrase[m.end():])))
              for m in PLACE.finditer(phrase)]
    regex = re.escape(PLACE.sub("\0", phrase)).replace(r"\(s\)", "(?:s)?")
    for _, form, _ in places:
        regex = regex.replace("\0", FORMS[form], 1)
    # Any run of blanks and line ends stands for any other.
    regex = re.sub(r"(?:\\ |\\\n)+", r"\\s+", regex)
    return re.compile(regex), places


def word_value(text):
    if text in UNITS:
        return UNITS.index(text)
    tens, _, unit = text.partition("-")
    return 10 * TENS.index(tens) + (UNITS.index(unit) if unit else 0)


def as_number(text, form):
    text = " ".join(text.lower().split())
    if re.fullmatch(DIGITS, text):
        return float(text)
    if form == "fraction":
        part = text.split()[-1]
        return 1.0 / next(n for n, name in PARTS.items() if name == part)
    if form == "times":
        for count, name in TIMES.items():
            if text == name:
                return float(count)
        return as_number(text[:-len(" times")], "")
    if text in ONE:
        return 1.0
    whole, half, _ = text.partition(" and a half")
    return word_value(whole) + (0.5 if half else 0.0)


def digits(value):
    return str(round(value)) if same(value, round(value)) else f"{value:g}"


def same(a, b):
    """Equal to the six digits that the rules program prints."""
    return abs(a - b) <= 1e-5 * max(1.0, abs(a), abs(b))


def in_words(value):
    """The number in words, or None when it has none (over 99, or not a whole or a half)."""
    whole = int(value)
    half = same(value - whole, 0.5)
    if value < 0 or whole > 99 or not (half or same(value, whole)):
        return None
    if whole < 20:
        words = UNITS[whole]
    else:
        words = TENS[whole // 10] + ("-" + UNITS[whole % 10] if whole % 10 else "")
    return words + (" and a half" if half else "")


def written(value, like, form):
    """The value written as the document wrote the number it replaces."""
    lower = " ".join(like.lower().split())
    if re.fullmatch(DIGITS, lower):
        text = digits(value)
    elif form == "fraction":
        parts = [n for n in PARTS if value > 0 and same(1.0 / value, n)]
        article = "a " if lower.split()[0] in ONE else ""
        if parts:
            text = article + PARTS[parts[0]]
            text = "an " + text[2:] if article and text[2] in "aeiou" else text
        else:
            text = digits(value)
    elif form == "times":
        count = round(value)
        if same(value, count) and count in TIMES:
            text = TIMES[count]
        else:
            text = (in_words(value) or digits(value)) + " times"
    elif lower in ONE and same(value, 1.0):
        text = lower
    else:
        text = in_words(value) or digits(value)
    return text[0].upper() + text[1:] if like[0].isupper() else text


def fix_noun(text, start, value):
    """The noun right after a number that ends at start: singular for one, else plural."""
    match = re.match(r"\s+([a-z]+?)(s?)\b", text[start:])
    if not match:
        return text
    return (text[:start + match.start(2)] + ("" if same(value, 1.0) else "s") +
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
        regex, places = pattern(phrase)
        wanted = [eval(e, {}, dict(rules)) for e, _, _ in places]  # noqa: S307 (our own table)
        match = regex.search(texts[name])
        if not match:
            problems.append(f"{name}: no longer says \"{phrase}\" (update the table in "
                            f"tools/rules/check_docs.py if it was reworded)")
            continue
        found = [as_number(g, form) for g, (_, form, _) in zip(match.groups(), places)]
        if all(same(f, w) for f, w in zip(found, wanted)):
            continue
        if not write:
            values = iter(wanted)
            shown = PLACE.sub(lambda _: digits(next(values)), phrase)
            problems.append(f"{name}: \"{' '.join(match.group(0).split())}\" should say "
                            f"\"{shown}\"")
            continue
        text = texts[name]
        for index in reversed(range(len(found))):
            start, end = match.span(index + 1)
            _, form, noun = places[index]
            number = written(wanted[index], match.group(index + 1), form)
            text = text[:start] + number + text[end:]
            if noun:
                text = fix_noun(text, start + len(number), wanted[index])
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
