#!/usr/bin/env python3
"""The Windows package's notices: tools/windows/notices.py writes them from a folder of built
libraries, and the package check (game/tests/windows/check_package.py) finds what they lack. Run
on a small folder of libraries made here, with licence texts of a few lines, and a linker map
that names their archives.

Usage: windows_notices_test.py [unittest's options]   (TARNIVEL_CHECK_PACKAGE: the check to try,
                                                      by default the one of this clone)
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
CHECK = os.environ.get("TARNIVEL_CHECK_PACKAGE",
                       os.path.join(SOURCE_DIR, "game/tests/windows/check_package.py"))
NOTICES = os.path.join(SOURCE_DIR, "tools/windows/notices.py")

# Source package, its upstream licence file, and the archive of it that the map names.
LIBRARIES = [("libsfml", "license.md", "libsfml-system-s.a"),
             ("freetype", "docs/FTL.TXT", "libfreetype.a"),
             ("libogg", "COPYING", "libogg.a"),
             ("libvorbis", "COPYING", "libvorbis.a"),
             ("flac", "COPYING.Xiph", "libFLAC.a"),
             ("glew", "LICENSE.txt", "glew32s.lib")]


def debian_copyright(package):
    return (f"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
            f"Upstream-Name: {package}\n\n"
            f"Files: *\nCopyright: 1996-2022 The authors of {package}\n"
            f"           2019 Another author of {package}\nLicense: Zlib\n\n"
            f"Files: debian/*\nCopyright: 2020 A packager of {package}\nLicense: Zlib\n\n"
            f"License: Zlib\n The licence's text, for {package}.\n")


def upstream_licence(package):
    return f"The licence of {package}\n\nCopyright (c) 2007-2021 The authors of {package}\n"


class NoticesTest(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="tarnivel-notices-")
        self.addCleanup(shutil.rmtree, self.top)
        self.libraries = os.path.join(self.top, "libraries")
        self.package = os.path.join(self.top, "package")
        os.makedirs(self.package)
        os.makedirs(self.libraries)
        with open(os.path.join(self.libraries, "sources"), "w") as sources:
            for package, _, _ in LIBRARIES:
                sources.write(f"{package} 1.0-1\n")
        for package, licence, _ in LIBRARIES:
            self.write(f"licenses/{package}/{licence}", upstream_licence(package))
            self.write(f"licenses/{package}/debian-copyright", debian_copyright(package))
        self.map = os.path.join(self.top, "tarnivel.map")
        with open(self.map, "w") as linker_map:
            for _, _, archive in LIBRARIES:
                linker_map.write(f"{self.libraries}/lib/{archive}(member.o)\n")
            linker_map.write("/usr/lib/gcc/x86_64-w64-mingw32/12/libstdc++.a(ios.o)\n"
                             "/usr/x86_64-w64-mingw32/lib/libmingw32.a(crt.o)\n")
        with open(os.path.join(SOURCE_DIR, "LICENSE")) as source, \
                open(os.path.join(self.package, "LICENSE.txt"), "w", newline="") as copy:
            copy.write(source.read().replace("\n", "\r\n"))

    def write(self, name, text):
        path = os.path.join(self.libraries, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def notices(self):
        subprocess.run([sys.executable, NOTICES, self.libraries,
                        os.path.join(self.package, "THIRD-PARTY-NOTICES.txt")], check=True)
        with open(os.path.join(self.package, "THIRD-PARTY-NOTICES.txt"), newline="") as f:
            return f.read()

    def failures(self):
        module = importlib.util.spec_from_file_location("check_package", CHECK)
        check = importlib.util.module_from_spec(module)
        module.loader.exec_module(check)
        check.check_notices(self.package, self.map, self.libraries, SOURCE_DIR)
        return check.failures

    def test_whole_notices_pass_and_carry_glm_and_freetypes_year(self):
        text = self.notices().replace("\r\n", "\n")
        self.assertEqual(self.failures(), [])
        self.assertIn("Portions of this software are copyright (c) 2022 The FreeType Project\n"
                      "(www.freetype.org). All rights reserved.", text)
        with open("/usr/share/doc/libglm-dev/copyright") as glm:
            self.assertIn(glm.read().rstrip(), text)

    def test_an_empty_or_cut_licence_text_fails_the_check(self):
        cases = [
            ("an empty upstream licence", {"licenses/libogg/COPYING": ""},
             "licenses/libogg/COPYING is empty"),
            ("an empty copyright file", {"licenses/glew/debian-copyright": ""},
             "licenses/glew/debian-copyright is empty"),
            ("texts without a copyright",
             {"licenses/flac/debian-copyright": "Format: x\n\nFiles: *\nLicense: Zlib\n",
              "licenses/flac/COPYING.Xiph": "The licence of flac, unsigned\n"},
             "the licence texts of FLAC name no copyright"),
        ]
        for what, files, failure in cases:
            with self.subTest(what):
                self.setUp()
                for name, text in files.items():
                    self.write(name, text)
                self.notices()
                failures = self.failures()
                self.assertTrue(any(failure in f for f in failures), failures)

    def test_a_section_without_its_copyright_lines_or_glm_fails_the_check(self):
        text = self.notices()
        cases = [
            ("a copyright line cut from its section",
             "           2019 Another author of libvorbis\r\n", "",
             "the notice of Vorbis lacks the copyright line '2019 Another author of libvorbis'"),
            ("no glm", "\r\nglm (Debian package", "\r\nsomething else (Debian package",
             "no notice for glm"),
        ]
        for what, old, new, failure in cases:
            with self.subTest(what):
                self.assertIn(old, text)
                with open(os.path.join(self.package, "THIRD-PARTY-NOTICES.txt"), "w",
                          newline="") as f:
                    f.write(text.replace(old, new))
                failures = self.failures()
                self.assertTrue(any(failure in f for f in failures), failures)

    def test_the_engine_packages_notices_cover_every_archive_it_carries(self):
        # The engine's package: the libraries' archives, the import library of openal32.dll,
        # the engine's own library and glm's headers.
        lib = os.path.join(self.package, "lib")
        os.makedirs(lib)
        os.makedirs(os.path.join(self.package, "include", "glm"))
        for name in [archive for _, _, archive in LIBRARIES] + ["libopenal32.a",
                                                                 "libtarnivel_engine.a",
                                                                 "include/glm/glm.hpp"]:
            path = os.path.join(lib if "/" not in name else self.package, name)
            open(path, "w").close()
        subprocess.run([sys.executable, NOTICES, "--engine", self.libraries,
                        os.path.join(self.package, "THIRD-PARTY-NOTICES.txt")], check=True)
        with open(os.path.join(self.package, "THIRD-PARTY-NOTICES.txt")) as f:
            text = f.read()
        self.assertTrue(text.startswith("Third-party notices for the Tarnivel engine for Windows"))
        # A program on the engine links the compiler's runtime: its notices travel with it.
        self.assertIn("GCC runtime (libstdc++, libgcc) (Debian package", text)
        self.assertIn("mingw-w64 runtime and winpthreads (Debian package", text)

        module = importlib.util.spec_from_file_location("check_package", CHECK)
        check = importlib.util.module_from_spec(module)
        module.loader.exec_module(check)
        check.check_engine_notices(self.package, self.libraries, SOURCE_DIR)
        self.assertEqual(check.failures, [])
        # An archive of no known library fails the check.
        open(os.path.join(lib, "libsomething.a"), "w").close()
        check.check_engine_notices(self.package, self.libraries, SOURCE_DIR)
        self.assertTrue(any("no notice for something unknown" in f for f in check.failures),
                        check.failures)


if __name__ == "__main__":
    unittest.main()
