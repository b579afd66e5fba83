#!/usr/bin/env python3
"""Turns the player's guide (Markdown) into one HTML page that Windows opens in a browser; its
pictures stay beside it, at the paths the guide names. Usage: guide.py GUIDE.md OUT.html"""
import html
import sys

import markdown


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: guide.py GUIDE.md OUT.html")
    with open(sys.argv[1], encoding="utf-8") as f:
        source = f.read()
    title = next((line.lstrip("# ").strip() for line in source.splitlines()
                  if line.startswith("# ")), "How to play Tarnivel")
    body = markdown.markdown(source, extensions=["tables"], output_format="html")
    page = f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{html.escape(title)}</title>
<style>
body {{ font-family: "Segoe UI", sans-serif; max-width: 50em; margin: 2em auto; padding: 0 1em;
       line-height: 1.5; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #ccc; padding: 0.3em 0.6em; text-align: left; }}
img {{ max-width: 100%; image-rendering: pixelated; }}
code {{ background: #f2f2f2; padding: 0 0.2em; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""
    with open(sys.argv[2], "w", encoding="utf-8", newline="\r\n") as f:
        f.write(page)


main()
