#!/usr/bin/env python3
"""The folders a build puts together from listed files (the game's run folder, the tour's files
beside it), repaired by the next build: in the build's own folder, a listed file is deleted,
another emptied (as the engine leaves a missing shader), a third changed, and a file and a
folder that no list names are added; after building the folder's target, the folder holds
exactly the listed files, each with its source's bytes. A folder left damaged is put back as it
was before the test.

Usage: run_folder_test.py CMAKE BUILD_DIR FOLDER:TARGET FILE... [FOLDER:TARGET FILE...]...
       (FOLDER relative to BUILD_DIR; FILE the sources the target copies)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CMAKE = BUILD = None
FOLDERS = []  # (folder, target, [source, ...])


def read(path):
    with open(path, "rb") as file:
        return file.read()


class RunFolderTest(unittest.TestCase):
    def test_a_build_brings_each_folder_back_to_its_listed_files(self):
        for folder, target, sources in FOLDERS:
            with self.subTest(folder=folder):
                path = os.path.join(BUILD, folder)
                self.assertGreaterEqual(len(sources), 3, "three files to damage")
                kept = tempfile.mkdtemp(prefix="tarnivel-run-folder-")
                shutil.copytree(path, kept, dirs_exist_ok=True)
                repaired = False
                try:
                    deleted, emptied, changed = (os.path.join(path, os.path.basename(source))
                                                 for source in sources[:3])
                    os.remove(deleted)
                    open(emptied, "wb").close()
                    # The same size, one byte other: only the bytes tell.
                    data = bytearray(read(changed))
                    data[0] ^= 0xFF
                    with open(changed, "wb") as file:
                        file.write(data)
                    with open(os.path.join(path, "Stray.sprt"), "w") as file:
                        file.write("a file no list names\n")
                    os.mkdir(os.path.join(path, "stray"))

                    subprocess.run([CMAKE, "--build", BUILD, "--target", target], check=True,
                                   stdout=subprocess.DEVNULL)

                    self.assertEqual(sorted(os.listdir(path)),
                                     sorted(os.path.basename(source) for source in sources))
                    for source in sources:
                        name = os.path.basename(source)
                        self.assertEqual(read(os.path.join(path, name)), read(source),
                                         f"{folder}/{name} is not its source's bytes")
                    repaired = True
                finally:
                    if not repaired:
                        shutil.rmtree(path)
                        shutil.copytree(kept, path)
                    shutil.rmtree(kept)


if __name__ == "__main__":
    CMAKE, BUILD = sys.argv[1:3]
    for argument in sys.argv[3:]:
        if ":" in argument and not os.path.isabs(argument):
            folder, target = argument.split(":", 1)
            FOLDERS.append((folder, target, []))
        else:
            FOLDERS[-1][2].append(argument)
    unittest.main(argv=sys.argv[:1])
