#!/usr/bin/env python3
"""Checks the unpacked Windows package as Windows would see it, reading the program's PE
headers and resources directly: tarnivel.exe is a GUI program; it carries the pet's icon (the
pictures the Linux packages install) and version information with the project's version; and
every library the linker took code from, and glm, whose headers are compiled in, has its notice
in THIRD-PARTY-NOTICES.txt: each licence text that tools/windows/notices.py takes for it there
whole and not empty, and every copyright line of those texts in its section.

With --engine, the engine's package: the notices of every library it carries, of glm's headers
and of the compiler's runtime that a program on it links, and the licence. With --program, a
program made by tarnivel_windows_program: a GUI program with the icon and version given.

Usage: check_package.py PACKAGE LINKER_MAP LIBRARIES SOURCE_DIR VERSION
       check_package.py --engine PACKAGE LIBRARIES SOURCE_DIR
       check_package.py --program PROGRAM VERSION PRODUCT PICTURE...
  PACKAGE     the unpacked package's folder (tarnivel/, or the engine's)
  LINKER_MAP  the map the linker wrote for tarnivel.exe (tarnivel.map in the build folder)
  LIBRARIES   the folder of the libraries built for Windows (tools/build-windows.sh --deps-only)
  SOURCE_DIR  the repository
  VERSION     the project's version, or the program's
  PRODUCT     the program's product name
  PICTURE     the PNG pictures its icon is made of"""
import glob
import os
import re
import struct
import sys

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


# --- The PE file: headers, sections and the resource tree -------------------------------------

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


class Program:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            sys.exit(f"{path} is not a PE file")
        sections, = struct.unpack_from("<H", self.data, pe + 6)
        optional_size, = struct.unpack_from("<H", self.data, pe + 20)
        optional = pe + 24
        magic, = struct.unpack_from("<H", self.data, optional)
        self.subsystem, = struct.unpack_from("<H", self.data, optional + 68)
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva, _ = struct.unpack_from("<II", self.data, directories + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"address {rva:#x} is in no section")

    def resources(self):
        """{(type, id): bytes} of every resource, in its first language."""
        if not self.resource_rva:
            return {}
        base = self.offset(self.resource_rva)

        def entries(directory):
            named, ids = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                yield name, target

        found = {}
        for kind, kinds in entries(0):
            for name, names in entries(kinds & 0x7FFFFFFF):
                _, leaf = next(entries(names & 0x7FFFFFFF))
                rva, size = struct.unpack_from("<II", self.data, base + leaf)
                found[(kind, name)] = self.data[self.offset(rva):self.offset(rva) + size]
        return found


def version_blocks(data, at=0):
    """One block of a VS_VERSIONINFO tree: (key, value, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = data.index(b"\0\0", at + 6)
    while (end - at - 6) % 2:
        end = data.index(b"\0\0", end + 1)
    key = data[at + 6:end].decode("utf-16-le")
    cursor = (end + 2 + 3) & ~3
    if kind == 1:
        value = data[cursor:cursor + 2 * value_length].decode("utf-16-le").rstrip("\0")
        cursor += 2 * value_length
    else:
        value = data[cursor:cursor + value_length]
        cursor += value_length
    children = []
    cursor = (cursor + 3) & ~3
    while cursor < at + length:
        child = version_blocks(data, cursor)
        children.append(child[:3])
        cursor = (child[3] + 3) & ~3
    return key, value, children, at + length


def strings(version):
    _, _, children, _ = version_blocks(version)
    table = {}
    for key, _, blocks in children:
        if key == "StringFileInfo":
            for _, _, values in blocks:
                table.update({name: value for name, value, _ in values})
    return table


# --- The checks ---------------------------------------------------------------------------------

def check_program(path, pictures, version, product):
    name = os.path.basename(path)
    program = Program(path)
    check(program.subsystem == 2,
          f"{name}'s subsystem is {program.subsystem}, not 2 (a GUI program)")
    resources = program.resources()

    groups = [data for (kind, _), data in resources.items() if kind == RT_GROUP_ICON]
    if check(len(groups) == 1, f"{name} has {len(groups)} icons, not one"):
        _, _, count = struct.unpack_from("<HHH", groups[0], 0)
        images = []
        for i in range(count):
            image_id, = struct.unpack_from("<H", groups[0], 6 + 14 * i + 12)
            images.append(resources.get((RT_ICON, image_id)))
        check(count == len(pictures), f"the icon of {name} has {count} pictures")
        for picture in pictures:
            with open(picture, "rb") as f:
                check(f.read() in images, f"the icon of {name} lacks {os.path.basename(picture)}")

    versions = [data for (kind, _), data in resources.items() if kind == RT_VERSION]
    if check(len(versions) == 1, f"{name} has no version information"):
        fixed = version_blocks(versions[0])[1]
        signature, _, ms, ls = struct.unpack_from("<IIII", fixed, 0)
        check(signature == 0xFEEF04BD, "the version information has no fixed part")
        numbers = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}"
        check(numbers == version, f"the file version is {numbers}, the project's {version}")
        table = strings(versions[0])
        for key, wanted in (("ProductName", product), ("ProductVersion", version),
                            ("FileVersion", version), ("OriginalFilename", name)):
            check(table.get(key) == wanted, f"{key} is {table.get(key)!r}, not {wanted!r}")
        check(table.get("FileDescription"), "the version information has no description")


# Where each library linked into the program comes from, by the file the linker read, and the
# title of its notice.
def library_of(path, libraries):
    name = os.path.basename(path)
    if path.startswith(libraries):
        for pattern, title in ((r"libsfml-(\w+-s|main)\.a", "SFML"),
                               (r"libfreetype\.a", "FreeType"), (r"libogg\.a", "Ogg"),
                               (r"libvorbis(file|enc)?\.a", "Vorbis"), (r"libFLAC\.a", "FLAC"),
                               (r"glew32s\.lib", "GLEW")):
            if re.fullmatch(pattern, name):
                return title
        # Made here from the names of OpenAL's functions: the DLL itself is not shipped.
        if name == "libopenal32.a":
            return None
    elif "/gcc/x86_64-w64-mingw32/" in path:
        return "GCC runtime (libstdc++, libgcc)"
    elif path.startswith("/usr/x86_64-w64-mingw32/lib/"):
        return "mingw-w64 runtime and winpthreads"
    return f"something unknown, from {os.path.dirname(path)}"


def copyright_lines(text):
    """The copyright lines of a licence text: the lines of the fields "Copyright:" of a Debian
    copyright file, and every line elsewhere that gives a copyright with a year or (c)."""
    lines = []
    field = False
    for line in text.splitlines():
        if re.match(r"Copyright:", line):
            field = True
            line = line[len("Copyright:"):]
        elif not re.match(r"[ \t]", line):
            field = False
        if field or re.search(r"copyright\s*(\(c\)|©|\d{4})", line, re.I):
            if line.strip() and line.strip() != ".":
                lines.append(" ".join(line.split()))
    return lines


def licence_texts(libraries, source_dir):
    """{title: [files]}: the texts of which notices.py makes each library's section."""
    sys.path.insert(0, os.path.join(source_dir, "tools", "windows"))
    import notices
    texts = {}
    for title, package, names in notices.BUILT:
        folder = os.path.join(libraries, "licenses", package)
        found = [n for n in names if os.path.isfile(os.path.join(folder, n))]
        texts[title] = [os.path.join(folder, n) for n in found[:1] + ["debian-copyright"]]
    for title, package, _ in notices.INSTALLED:
        texts[title] = [f"/usr/share/doc/{package}/copyright"]
    return texts


def notice_sections(package):
    """{title: text} of the sections of the package's THIRD-PARTY-NOTICES.txt, and its text."""
    with open(os.path.join(package, "THIRD-PARTY-NOTICES.txt"), encoding="utf-8") as f:
        notices = f.read().replace("\r\n", "\n")
    # Headings: "Title (Debian [source ]package NAME VERSION)" over a line of dashes.
    heading = r"\n([^\n]+?) \(Debian (?:source )?package [^\n]*\)\n-+\n"
    sections = dict(re.findall(heading + r"(.*?)(?=" + heading.replace("([", "(?:[", 1) +
                               r"|\Z)", notices, re.S))
    return sections, notices


def check_sections(package, titles, libraries, source_dir):
    """Every library of titles ({title: [files]}) and glm has its notice, whole, in the package,
    with the FreeType credit; the package's LICENSE.txt is the repository's."""
    sections, notices = notice_sections(package)
    for title, files in sorted(titles.items()):
        check(title in sections, f"no notice for {title} ({', '.join(files[:5])})")
    # glm is in the program through its headers, which no map shows.
    check("glm" in sections, "no notice for glm")
    # Each section holds its licence texts whole, and so every copyright line of them.
    for title, files in licence_texts(libraries, source_dir).items():
        if title not in sections:
            continue
        section = " ".join(sections[title].split())
        lines = []
        for path in files:
            if not check(os.path.isfile(path), f"no licence text {path} for {title}"):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read().rstrip()
            check(text.strip(), f"the licence text {path} is empty")
            check(text in sections[title], f"the notice of {title} lacks {path} whole")
            lines += copyright_lines(text)
        check(lines, f"the licence texts of {title} name no copyright")
        for line in lines:
            check(line in section, f"the notice of {title} lacks the copyright line {line!r}")
    credit = re.search(r"Portions of this software are copyright \(c\) (\d{4}) The FreeType",
                       notices)
    check("FreeType" not in titles or credit, "the FreeType credit line, with its year, is missing")

    with open(os.path.join(source_dir, "LICENSE")) as f:
        licence = f.read()
    with open(os.path.join(package, "LICENSE.txt"), newline="") as f:
        check(f.read() == licence.replace("\n", "\r\n"),
              "LICENSE.txt is not the repository's LICENSE")


def check_notices(package, linker_map, libraries, source_dir):
    with open(linker_map) as f:
        text = f.read()
    # The archives the linker took members from, and the objects it loaded.
    inputs = set(re.findall(r"^(/\S+?\.(?:a|lib))\(", text, re.M))
    inputs |= set(re.findall(r"^LOAD (/\S+\.o)$", text, re.M))
    libraries = os.path.realpath(libraries) + "/"
    titles = {}
    for path in sorted(inputs):
        real = os.path.realpath(path)
        if real.startswith(os.path.realpath(source_dir) + "/"):
            continue
        title = library_of(real, libraries)
        if title:
            titles.setdefault(title, []).append(os.path.basename(path))
    # What every build of the game links: a map read wrong shows here.
    always = {"SFML", "GLEW", "GCC runtime (libstdc++, libgcc)",
              "mingw-w64 runtime and winpthreads"}
    check(always <= set(titles), f"the map names only {sorted(titles)}")
    check_sections(package, titles, libraries, source_dir)


def check_engine_notices(package, libraries, source_dir):
    """The engine's package: every library archive it carries in lib/ (but the engine's own)
    has its notice, and so do glm, whose headers it carries, and the compiler's runtime, which
    a program built on it links."""
    libraries = os.path.realpath(libraries) + "/"
    titles = {"GCC runtime (libstdc++, libgcc)": ["libstdc++.a"],
              "mingw-w64 runtime and winpthreads": ["libmingw32.a"]}
    archives = sorted(f for f in os.listdir(os.path.join(package, "lib"))
                      if f.endswith((".a", ".lib")) and f != "libtarnivel_engine.a")
    for archive in archives:
        title = library_of(libraries + archive, libraries)
        if title:
            titles.setdefault(title, []).append(archive)
    # What a program on the engine links: a folder read wrong shows here.
    check({"SFML", "GLEW"} <= set(titles), f"the package's lib/ holds only {archives}")
    check(os.path.isfile(os.path.join(package, "include", "glm", "glm.hpp")),
          "the package lacks glm's headers")
    check_sections(package, titles, libraries, source_dir)


def check_guide(package):
    with open(os.path.join(package, "HOW-TO-PLAY.html"), encoding="utf-8") as f:
        page = f.read()
    pictures = re.findall(r'<img [^>]*src="([^"]+)"', page)
    check(len(pictures) >= 5, f"the guide shows {len(pictures)} pictures")
    for picture in pictures:
        check(os.path.isfile(os.path.join(package, picture)), f"the guide's {picture} is missing")
    check("<h2>" in page and "<table>" in page, "the guide has no headings or tables")


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["--engine"] and len(arguments) == 4:
        package, libraries, source_dir = arguments[1:]
        check_engine_notices(package, libraries, source_dir)
        done = "notices and licence"
    elif arguments[:1] == ["--program"] and len(arguments) >= 5:
        program, version, product = arguments[1:4]
        check_program(program, arguments[4:], version, product)
        done = "GUI program, icon and version"
    elif len(arguments) == 5:
        package, linker_map, libraries, source_dir, version = arguments
        check_program(os.path.join(package, "data", "tarnivel.exe"),
                      sorted(glob.glob(os.path.join(source_dir, "packaging/icons/*.png"))),
                      version, "Tarnivel")
        check_notices(package, linker_map, libraries, source_dir)
        check_guide(package)
        done = "GUI program, icon, version, notices, licence and guide"
    else:
        sys.exit(__doc__)
    for failure in failures:
        print(f"check_package: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"check_package: {done} as expected")


if __name__ == "__main__":
    main()
