#!/usr/bin/env python3
"""The facts the documents share, checked against each other and against the code:
- code a document quotes (a fenced block after "<!-- quote: FILE -->") is the file's: its lines
  appear in the file in the same order, contiguous but where the quote leaves lines out with a
  line of "..." or "// ...";
- the manual page's EXIT STATUS and the developers' table of exit statuses in docs/ENGINE.md
  name the same statuses (the manual page gives 310 as a shell sees it, 54);
- every link between the documents leads to a file that exists, and to a heading it has;
- the README reaches every document;
- no document writes the project's version by hand (NEWS.md, which names each version once,
  aside).

Usage: documents_test.py [unittest's options]
"""
import re
import unittest
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
# The documents: every Markdown file of the repository but the build's.
DOCUMENTS = sorted(p for p in REPOSITORY.rglob("*.md")
                   if "build" not in p.relative_to(REPOSITORY).parts[:1] and
                   ".git" not in p.parts)
QUOTE = re.compile(r"<!-- quote: (\S+) -->\s*\n(\s*)```[a-z]*\n(.*?)\n\s*```", re.DOTALL)
LINK = re.compile(r"\]\(([^)\s]+)\)")
ELISION = {"...", "// ..."}


def segments(block):
    """The quote's runs of lines, split where it leaves lines out, each line stripped."""
    runs, run = [], []
    for line in block.splitlines():
        if line.strip() in ELISION:
            runs.append(run)
            run = []
        else:
            run.append(line.strip())
    return [r for r in runs + [run] if r]


def found_in_order(runs, lines):
    """Whether each run appears as consecutive lines of the file, each after the one before."""
    at = 0
    for run in runs:
        for start in range(at, len(lines) - len(run) + 1):
            if lines[start:start + len(run)] == run:
                at = start + len(run)
                break
        else:
            return False
    return True


def prose(path):
    """The document without its code: fenced blocks and inline code hold no links."""
    text = re.sub(r"```.*?```", "", path.read_text(), flags=re.DOTALL)
    return re.sub(r"`[^`\n]*`", "", text)


def anchor(heading):
    """The anchor of a Markdown heading, as GitHub makes it."""
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    return {anchor(h) for h in re.findall(r"^#+ (.*)$", path.read_text(), re.MULTILINE)}


class DocumentsTest(unittest.TestCase):
    def test_quoted_code_is_the_files(self):
        quotes = 0
        for document in DOCUMENTS:
            for file, _, block in QUOTE.findall(document.read_text()):
                quotes += 1
                source = REPOSITORY / file
                with self.subTest(document=document.name, file=file):
                    self.assertTrue(source.is_file(), f"{file} does not exist")
                    lines = [line.strip() for line in source.read_text().splitlines()]
                    self.assertTrue(found_in_order(segments(block), lines),
                                    f"{document.relative_to(REPOSITORY)} quotes lines that "
                                    f"{file} does not have, in that order:\n{block}")
        self.assertGreater(quotes, 0, "no quotes found")

    def test_the_manual_page_and_the_developers_table_name_the_same_exit_statuses(self):
        manual = (REPOSITORY / "packaging" / "tarnivel.6").read_text()
        section = manual[manual.index(".SH EXIT STATUS"):]
        section = section[:section.index(".SH", 4)]
        players = set(re.findall(r"^\.TP\n\.B (\d+)$", section, re.MULTILINE))
        guide = (REPOSITORY / "docs" / "ENGINE.md").read_text()
        table = guide[guide.index("### Exit statuses"):]
        table = table[:table.index("\n### ")]
        developers = {"54" if n == "310" else n
                      for n in re.findall(r"^\| (\d+) \|", table, re.MULTILINE)}
        self.assertTrue(players, "no statuses in the manual page's EXIT STATUS")
        self.assertEqual(players, developers)

    def test_links_between_documents_lead_somewhere(self):
        for document in DOCUMENTS:
            for target in LINK.findall(prose(document)):
                if re.match(r"[a-z]+:", target):
                    continue
                file, _, heading = target.partition("#")
                path = (document.parent / file).resolve() if file else document
                with self.subTest(document=str(document.relative_to(REPOSITORY)), link=target):
                    self.assertTrue(path.exists(), f"{file} does not exist")
                    if heading and path.suffix == ".md":
                        self.assertIn(heading, anchors(path))

    def test_the_readme_reaches_every_document(self):
        reached, queue = set(), [REPOSITORY / "README.md"]
        while queue:
            document = queue.pop()
            if document in reached:
                continue
            reached.add(document)
            for target in LINK.findall(prose(document)):
                path = (document.parent / target.partition("#")[0]).resolve()
                if path.is_dir():
                    path = path / "README.md"
                if path.suffix == ".md" and path.is_file():
                    queue.append(path)
        unreached = [str(d.relative_to(REPOSITORY)) for d in DOCUMENTS if d not in reached]
        self.assertEqual(unreached, [])

    def test_no_document_writes_the_version_by_hand(self):
        version = re.search(r"project\(Tarnivel VERSION ([0-9.]+)",
                            (REPOSITORY / "CMakeLists.txt").read_text()).group(1)
        for document in DOCUMENTS:
            if document.name == "NEWS.md":
                continue
            with self.subTest(document=str(document.relative_to(REPOSITORY))):
                self.assertNotIn(version, document.read_text())


if __name__ == "__main__":
    unittest.main()
