#!/usr/bin/env python3
"""The helper scripts as a reader runs them, on a build of the test run's own:

- tools/virtual-display.sh, sourced: a server that does not start leaves the shell open with
  status 1, and the scripts that source it stop there; a started one says, at a prompt, how to
  stop it, and stop_virtual_display stops it;
- tools/run-game.sh passes its arguments to the game, and tools/run-tour.sh starts a tour that
  finds its own files;
- tools/tour-screenshots.sh makes every picture of the tour;
- tools/deps.sh game installs what configure needs: a configure of a build like
  tools/run-game.sh's, with a fresh machine's PATH, runs no program and reads no package file
  that the game group (with what it depends on, and what every Debian system has) leaves out.

Usage: helper_scripts_test.py BUILD_DIR [unittest's options]   (BUILD_DIR: a build of this
       clone; run-tour.sh draws on DISPLAY)
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
BUILD = None
# A fresh Debian machine's PATH: no /usr/local, no tools of the user's own.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"


def script(*arguments, env=None, **options):
    return subprocess.run(list(arguments), cwd=ROOT, env=env, text=True,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, **options)


class VirtualDisplayTest(unittest.TestCase):
    def test_a_server_that_does_not_start_leaves_the_shell_open_and_stops_the_scripts(self):
        env = dict(os.environ, TARNIVEL_SCREEN="no-such-screen")
        env.pop("TARNIVEL_USE_DISPLAY", None)
        shell = script("bash", "-c", 'source tools/virtual-display.sh; '
                       'echo "status $?, xvfb_pid [$xvfb_pid]"', env=env)
        self.assertEqual(shell.stdout, "status 1, xvfb_pid []\n", shell.stderr)
        self.assertIn("virtual display: Xvfb did not start", shell.stderr)

        scripts = [["tools/screenshots.sh", BUILD], ["tools/tour-screenshots.sh", BUILD]]
        if os.path.exists(os.path.join(BUILD, "bench/tarnivel-bench-pacing")):
            scripts += [["bench/pacing.sh", BUILD, "1"], ["bench/versus.sh", BUILD, "1", "1"]]
        for command in scripts:
            with self.subTest(script=command[0]):
                ended = script(*command, env=env)
                self.assertEqual(ended.returncode, 1, ended.stdout + ended.stderr)
                self.assertIn("virtual display: Xvfb did not start", ended.stderr)
                self.assertNotIn("s a screen", ended.stdout)
                self.assertNotIn("pictures against", ended.stdout)

    def test_a_started_server_says_how_to_stop_it_and_stop_virtual_display_stops_it(self):
        env = dict(os.environ)
        env.pop("TARNIVEL_USE_DISPLAY", None)
        # The shell waits for its server to end; one left running holds it until the guard.
        try:
            shell = script("bash", "--norc", "--noprofile", "-i", "-c",
                           'source tools/virtual-display.sh || exit; server=$xvfb_pid;'
                           'xdpyinfo >/dev/null && echo "display $DISPLAY answers";'
                           'stop_virtual_display && echo "left [$xvfb_pid]" &&'
                           '[ -z "$xvfb_pid" ] && wait "$server"; echo "server $server ended"',
                           env=env, timeout=300)
        except subprocess.TimeoutExpired:
            self.fail("stop_virtual_display left the server running")
        server = re.search(r"server (\d+)", shell.stdout)
        if server and not shell.stdout.endswith("left []\nserver %s ended\n" % server.group(1)):
            subprocess.run(["kill", server.group(1)], stderr=subprocess.DEVNULL)
        self.assertRegex(shell.stdout, r"^display :\d+ answers\nleft \[\]\nserver \d+ ended\n$")
        self.assertIn(f"(Xvfb, process {server.group(1)}): stop it with stop_virtual_display",
                      shell.stderr)


class RunScriptsTest(unittest.TestCase):
    def env(self):
        return dict(os.environ, TARNIVEL_BUILD_DIR=BUILD)

    def test_run_game_passes_its_arguments_to_the_game(self):
        # No display: the game's start would fail, so only the arguments can make it succeed.
        env = self.env()
        env.pop("DISPLAY", None)
        for arguments, status, output in [
                (["--version"], 0, r"\Atarnivel \d+\.\d+\.\d+\n\Z"),
                (["--bogus"], 2, r"tarnivel: unknown argument --bogus\nusage: tarnivel")]:
            with self.subTest(arguments=arguments):
                game = script("tools/run-game.sh", *arguments, env=env)
                self.assertEqual(game.returncode, status, game.stdout + game.stderr)
                self.assertRegex(game.stdout if status == 0 else game.stderr, output)

    def test_run_tour_starts_a_tour_that_finds_its_files(self):
        self.assertTrue(os.environ.get("DISPLAY"), "the tour needs an X display")
        tour = subprocess.Popen(["tools/run-tour.sh", "--port", "0"], cwd=ROOT,
                                env=dict(self.env(), ALSOFT_DRIVERS="null"), text=True,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        lines = []
        try:
            # Every page is made before the first is shown: what a page could not read is said.
            for line in tour.stdout:
                lines.append(line)
                if line.startswith("page 1:"):
                    break
        finally:
            tour.terminate()
            tour.communicate()
        self.assertTrue(lines and lines[-1].startswith("page 1:"), "".join(lines))
        self.assertEqual([line for line in lines
                          if re.match(r"caption: .*(is missing|cannot read|holds no)", line)], [])


class TourScreenshotsTest(unittest.TestCase):
    def test_every_picture_of_the_tour_is_made(self):
        with tempfile.TemporaryDirectory(prefix="tarnivel-tour-pictures-") as out:
            made = script("tools/tour-screenshots.sh", BUILD, out)
            self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
            self.assertEqual(sorted(os.listdir(out)),
                             sorted(os.listdir(os.path.join(ROOT, "docs/tour"))))


class GamePackagesTest(unittest.TestCase):
    def test_the_game_group_holds_what_configure_needs(self):
        listed = script("tools/deps.sh", "--list", "game", check=True).stdout.split()
        # What installing them brings, and what every Debian system has.
        closure = set()
        for line in script("apt-cache", "depends", "--recurse", "--no-recommends",
                           "--no-suggests", "--no-conflicts", "--no-breaks", "--no-replaces",
                           "--no-enhances", *listed, check=True).stdout.splitlines():
            if line and not line.startswith(" "):
                closure.add(line.strip())
        for line in script("dpkg-query", "-W", "-f=${Package} ${Essential} ${Priority}\n",
                           check=True).stdout.splitlines():
            package, essential, priority = (line.split() + ["", ""])[:3]
            if essential == "yes" or priority == "required":
                closure.add(package)

        with tempfile.TemporaryDirectory(prefix="tarnivel-configure-") as folder:
            trace = os.path.join(folder, "trace.json")
            configure = script("cmake", "-S", ROOT, "-B", os.path.join(folder, "build"),
                               "-DCMAKE_BUILD_TYPE=Release", "-DTARNIVEL_TESTS=OFF",
                               "--trace-expand", "--trace-format=json-v1",
                               f"--trace-redirect={trace}",
                               env=dict(os.environ, PATH=SYSTEM_PATH))
            self.assertEqual(configure.returncode, 0, configure.stdout + configure.stderr)
            used = set()
            with open(trace) as lines:
                for line in lines:
                    entry = json.loads(line)
                    # The files configure runs commands from (modules, packages' CMake files)...
                    used.add(entry.get("file", ""))
                    # ... and the programs it runs.
                    arguments = entry.get("args", [])
                    if entry.get("cmd", "").lower() == "execute_process" and "COMMAND" in arguments:
                        used.add(arguments[arguments.index("COMMAND") + 1])
            with open(os.path.join(folder, "build/CMakeCache.txt")) as cache:
                for line in cache:
                    found = re.match(r"CMAKE_(C|CXX)_COMPILER:FILEPATH=(.*)|"
                                     r"CMAKE_MAKE_PROGRAM:FILEPATH=(.*)", line.strip())
                    if found:
                        used.add(next(value for value in found.groups()[1:] if value))

        owners = {}
        for path in sorted(path for path in used if path.startswith("/usr/")):
            real = os.path.realpath(path)
            for candidate in (real, re.sub(r"^/usr/", "/", real)):
                owner = script("dpkg-query", "-S", candidate)
                if owner.returncode == 0:
                    owners[path] = owner.stdout.split(":")[0].split(", ")
                    break
            else:
                self.fail(f"configure uses {path}, which no package holds")
        missing = {path: packages for path, packages in owners.items()
                   if not closure.intersection(packages)}
        self.assertEqual(missing, {}, f"tools/deps.sh game installs {listed}")


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
