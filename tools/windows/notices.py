#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt for the Windows packages: the licence texts of every library
that tarnivel.exe carries, taken when the package is made from where they come from, so the
file follows the libraries. The libraries built from Debian's source packages bring their
upstream licence files and Debian's copyright file (kept in LIBRARIES/licenses/<package> when
they were built); the compiler's runtime and glm, whose headers are compiled into the program,
are described by the copyright files of the Debian packages installed here. With --engine, the
notices of the engine's package, which carries the same libraries (and glm's headers) for a
program built on it, and which that program ships beside itself.

Usage: notices.py [--engine] LIBRARIES OUT.txt   (LIBRARIES: the folder tools/build-windows.sh
                                                  built)"""
import os
import re
import subprocess
import sys

# Title, source package, upstream licence files (the first of them that the package has).
BUILT = [
    ("SFML", "libsfml", ["license.md", "license.txt"]),
    ("FreeType", "freetype", ["docs/FTL.TXT", "LICENSE.TXT"]),
    ("Ogg", "libogg", ["COPYING"]),
    ("Vorbis", "libvorbis", ["COPYING"]),
    ("FLAC", "flac", ["COPYING.Xiph"]),
    ("GLEW", "glew", ["LICENSE.txt", "LICENSE"]),
]
# Title, Debian package installed here, what of it is in the program.
INSTALLED = [
    ("glm", "libglm-dev",
     "The vector, matrix and quaternion templates of its headers, compiled into the program."),
    ("GCC runtime (libstdc++, libgcc)", "gcc-mingw-w64-base",
     "The C++ library and the compiler's support library, linked statically; they are under "
     "the GPL version 3 with the GCC Runtime Library Exception, which permits this."),
    ("mingw-w64 runtime and winpthreads", "mingw-w64-x86-64-dev",
     "The C runtime start-up code, its extensions, the POSIX threads library (winpthreads) "
     "and the import libraries of Windows' DLLs."),
]


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().rstrip() + "\n"


def heading(title):
    return f"{title}\n{'-' * len(title)}\n\n"


def freetype_year(copyright_file):
    """The newest year of the copyright of FreeType's files (the stanza "Files: *" of Debian's
    copyright file): the year its licence asks the credit line to name."""
    stanza = re.search(r"^Files: \*\n(?:[ \t].*\n)*Copyright:(.*\n(?:[ \t].*\n)*)",
                       read(copyright_file), re.M)
    years = re.findall(r"\b(?:19|20)\d\d\b", stanza.group(1)) if stanza else []
    if not years:
        sys.exit(f"notices.py: no year of FreeType's copyright in {copyright_file}")
    return max(years)


GAME_INTRO = ("Third-party notices for Tarnivel for Windows\n"
              "============================================\n\n"
              "tarnivel.exe contains code of the libraries below, linked into it. Their licences\n"
              "ask that these notices travel with it. Each follows as the sources it was built\n"
              "from carry it: the library's own licence, then Debian's copyright file for it.\n\n")
ENGINE_INTRO = ("Third-party notices for the Tarnivel engine for Windows\n"
                "=======================================================\n\n"
                "This package carries the libraries below, built for Windows (in lib/, with\n"
                "their headers in include/), and glm's headers. A program built on it contains\n"
                "code of them, and of the compiler's runtime that it links: their licences ask\n"
                "that these notices travel with the program, so ship this file beside it. Each\n"
                "follows as the sources it was built from carry it: the library's own licence,\n"
                "then Debian's copyright file for it.\n\n")


def main():
    arguments = sys.argv[1:]
    engine = arguments[:1] == ["--engine"]
    if engine:
        arguments = arguments[1:]
    if len(arguments) != 2:
        sys.exit("usage: notices.py [--engine] LIBRARIES OUT.txt")
    libraries, out = arguments
    versions = {}
    with open(os.path.join(libraries, "sources")) as f:
        for line in f:
            package, version = line.split()
            versions[package] = version

    text = ((ENGINE_INTRO if engine else GAME_INTRO) +
            "Portions of this software are copyright (c) "
            f"{freetype_year(os.path.join(libraries, 'licenses', 'freetype', 'debian-copyright'))}"
            " The FreeType Project\n(www.freetype.org). All rights reserved.\n\n")
    for title, package, names in BUILT:
        folder = os.path.join(libraries, "licenses", package)
        found = [n for n in names if os.path.isfile(os.path.join(folder, n))]
        if not found:
            sys.exit(f"notices.py: no licence file of {package} in {folder}")
        text += heading(f"{title} (Debian source package {package} {versions[package]})")
        text += read(os.path.join(folder, found[0])) + "\n"
        text += f"Debian's copyright file of {package}:\n\n"
        text += read(os.path.join(folder, "debian-copyright")) + "\n"
    for title, package, what in INSTALLED:
        version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                                 capture_output=True, text=True).stdout
        text += heading(f"{title} (Debian package {package} {version})")
        text += what + "\n\n"
        text += read(f"/usr/share/doc/{package}/copyright") + "\n"
    with open(out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
