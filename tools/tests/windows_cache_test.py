#!/usr/bin/env python3
"""The pruning of the Windows libraries' cache (tools/windows-cache.sh) in a cache folder shared
with other programs: only the cache's own entries go, the three used last stay, and no link is
followed.

Usage: windows_cache_test.py [unittest's options]   (TARNIVEL_WINDOWS_CACHE_SH: the file to try,
                                                    by default tools/windows-cache.sh of this clone)
"""
import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CACHE_SH = os.path.abspath(os.environ.get(
    "TARNIVEL_WINDOWS_CACHE_SH", os.path.join(HERE, "../../tools/windows-cache.sh")))


def entry(n):
    return f"libs-{n:012x}-{n * 7:012x}"


class PruneTest(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="tarnivel-windows-cache-")
        self.addCleanup(shutil.rmtree, self.top)
        self.cache = os.path.join(self.top, "cache")
        os.mkdir(self.cache)

    def make(self, name, age, link_to=None):
        """A folder in the cache (or a link to one elsewhere), holding a file, AGE days old."""
        path = os.path.join(self.cache, name)
        if link_to:
            os.makedirs(link_to, exist_ok=True)
            os.symlink(link_to, path)
        else:
            os.mkdir(path)
        with open(os.path.join(path, "kept"), "w") as kept:
            kept.write(name)
        when = 1_700_000_000 - age * 86400
        os.utime(path, (when, when), follow_symlinks=False)

    def prune(self, folder):
        subprocess.run(["bash", "-c", 'set -euo pipefail; source "$0"; prune_windows_cache "$1"',
                        CACHE_SH, folder], check=True, capture_output=True)

    def test_only_the_caches_old_entries_go(self):
        # Five entries of ours, from the newest (0 days) to the oldest (4 days).
        for age in range(5):
            self.make(entry(age + 1), age)
        # Other programs' folders, all older than every entry, and files beside them.
        for name in ["pip", "fontconfig", "mesa_shader_cache", "libs-not-ours", "libs-1-2"]:
            self.make(name, 30)
        with open(os.path.join(self.cache, "lock"), "w"):
            pass
        # Links, old, with an entry's name and not: what they lead to is another's.
        outside = os.path.join(self.top, "outside")
        self.make(entry(100), 40, link_to=os.path.join(outside, "a"))
        self.make("shared", 40, link_to=os.path.join(outside, "b"))

        self.prune(self.cache)

        self.assertEqual(sorted(os.listdir(self.cache)), sorted(
            [entry(1), entry(2), entry(3), entry(100), "pip", "fontconfig",
             "mesa_shader_cache", "libs-not-ours", "libs-1-2", "lock", "shared"]))
        for name in ["pip", "fontconfig", "mesa_shader_cache", entry(1)]:
            self.assertTrue(os.path.exists(os.path.join(self.cache, name, "kept")), name)
        self.assertEqual(sorted(os.listdir(outside)), ["a", "b"])
        for name in ["a", "b"]:
            self.assertTrue(os.path.exists(os.path.join(outside, name, "kept")), name)

    def test_a_cache_folder_reached_through_a_link_is_pruned(self):
        for age in range(4):
            self.make(entry(age + 1), age)
        link = os.path.join(self.top, "cache-link")
        os.symlink(self.cache, link)
        self.prune(link)
        self.assertEqual(sorted(os.listdir(self.cache)), [entry(1), entry(2), entry(3)])

    def test_few_entries_are_all_kept(self):
        for age in range(3):
            self.make(entry(age + 1), age)
        self.prune(self.cache)
        self.assertEqual(len(os.listdir(self.cache)), 3)


if __name__ == "__main__":
    unittest.main()
