#!/usr/bin/env python3
"""The stages of tools/test.sh (tools/stage.sh), run as the test run runs them: in a terminal
(a pseudo-terminal, typed into and sent ^C), and without one, as CI runs them.

Usage: stage_test.py [unittest's options]   (TARNIVEL_STAGE_SH: the file to try, by default
                                            tools/stage.sh of this clone)
"""
import os
import pty
import select
import signal
import subprocess
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
STAGE_SH = os.path.abspath(
    os.environ.get("TARNIVEL_STAGE_SH", os.path.join(HERE, "../../tools/stage.sh")))

# A run of stages as tools/test.sh makes one: each argument pair is a limit and a command for
# bash; "run done" comes after the last.
DRIVER = r"""
set -euo pipefail
logs=$1
shift
stage_grace=${STAGE_GRACE:-2}
source "$STAGE_SH"
n=0
while [ $# -gt 0 ]; do
    n=$((n + 1))
    stage "stage $n" "$1" bash -c "$2"
    shift 2
done
echo "run done"
"""

# Leaves behind, in the file pids, the process ids of three children: one in the background,
# one that ignores SIGINT and SIGTERM, and one that ignores SIGHUP and calls no attention.
CHILDREN = r"""
sleep 1000 & echo $! >>pids
(trap '' INT TERM; exec sleep 1001) & echo $! >>pids
(trap '' HUP; exec sleep 1002) & echo $! >>pids
echo children started
"""

# Long enough for a stage that works; a stage that fails waits it out.
DEADLINE = 60

# What a test run's stage prints when tests fail: CTest running GoogleTest programs, two of them
# failing (one with two failed cases, one with a parameterised case), as the test presets show it.
CTEST_FAILURE_LOG = os.path.join(HERE, "stage/ctest-failure.log")


def running(pid):
    """Whether a process still runs (a zombie that its new parent has not reaped yet is gone)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def command(pid):
    """A process's command line, as a list."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().decode().split("\0")[:-1]
    except FileNotFoundError:
        return []


class Run:
    """A run of stages in a folder of its own, in a pseudo-terminal or without a terminal."""

    def __init__(self, folder, stages, terminal, grace=None):
        self.folder = folder
        self.output = b""
        args = ["bash", "-c", DRIVER, "driver", os.path.join(folder, "logs")]
        for limit, command in stages:
            args += [str(limit), command]
        os.mkdir(os.path.join(folder, "logs"))
        env = dict(os.environ, STAGE_SH=STAGE_SH)
        if grace is not None:
            env["STAGE_GRACE"] = str(grace)
        if terminal:
            self.pid, self.fd = pty.fork()
            if self.pid == 0:
                os.chdir(folder)
                os.execvpe("bash", args, env)
            self.process = None
        else:
            # Its own session: no terminal at all, as under CI.
            self.process = subprocess.Popen(args, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                            start_new_session=True)
            self.pid, self.fd = self.process.pid, self.process.stdout.fileno()
        self.status = None

    def text(self):
        return self.output.decode(errors="replace")

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the terminal's other end is gone
            data = b""
        self.output += data
        return bool(data)

    def wait_for(self, text):
        deadline = time.monotonic() + DEADLINE
        while text not in self.text():
            if time.monotonic() > deadline or not self.read(deadline - time.monotonic()):
                return False
        return True

    def type(self, data):
        os.write(self.fd, data)

    def finish(self):
        """Reads all the run writes and returns how it ended: ("exit", N) or ("signal", N)."""
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline and self.read(deadline - time.monotonic()):
            pass
        for _ in range(DEADLINE * 10):
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                break
            time.sleep(0.1)
        else:
            os.killpg(self.pid, signal.SIGKILL)
            _, status = os.waitpid(self.pid, 0)
        if self.process:
            self.process.returncode = 0  # reaped above
            self.process.stdout.close()
        else:
            os.close(self.fd)
        if os.WIFSIGNALED(status):
            return ("signal", os.WTERMSIG(status))
        return ("exit", os.WEXITSTATUS(status))

    def children(self):
        path = os.path.join(self.folder, "pids")
        if not os.path.exists(path):
            return []
        with open(path) as pids:
            return [int(line) for line in pids if line.strip()]

    def log(self, n):
        with open(os.path.join(self.folder, "logs", f"stage-{n}.log")) as log:
            return log.read()


class StageTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tarnivel-stage-")
        self.runs = []

    def tearDown(self):
        # Whatever a failing case left running goes.
        for run in self.runs:
            for pid in run.children():
                if running(pid):
                    os.kill(pid, signal.SIGKILL)
        subprocess.run(["rm", "-rf", self.folder], check=True)

    def start(self, stages, terminal, grace=None):
        run = Run(self.folder, stages, terminal, grace)
        self.runs.append(run)
        return run

    def assertNoneLeft(self, run):
        pids = run.children()
        self.assertEqual(len(pids), 3, run.text())
        deadline = time.monotonic() + 5
        while any(running(pid) for pid in pids) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual([pid for pid in pids if running(pid)], [], "still running")

    def test_a_stage_reads_what_is_typed_in_the_terminal(self):
        # What sudo does: a prompt on the terminal and a line read from it, with and without
        # echo; and a line read from standard input.
        run = self.start([(60, 'read -r -p "name: " name; echo "got $name";'
                                'stty -echo </dev/tty; echo -n "password: ";'
                                'read -r word </dev/tty; stty echo </dev/tty; echo;'
                                'echo "password of ${#word} letters"'),
                          (60, "echo second stage")], terminal=True)
        self.assertTrue(run.wait_for("name: "), run.text())
        run.type(b"pet\n")
        self.assertTrue(run.wait_for("password: "), run.text())
        run.type(b"secret\n")
        self.assertTrue(run.wait_for("run done"), run.text())
        self.assertEqual(run.finish(), ("exit", 0), run.text())
        self.assertIn("password of 6 letters", run.text())
        self.assertNotIn("secret", run.text())
        self.assertIn("got pet", run.log(1))
        self.assertIn("second stage", run.log(2))

    def test_control_c_ends_the_run_and_all_the_stage_started(self):
        run = self.start([(600, CHILDREN + "sleep 1003"), (60, "echo second stage")],
                         terminal=True)
        self.assertTrue(run.wait_for("children started"), run.text())
        run.type(b"\x03")
        self.assertEqual(run.finish(), ("signal", signal.SIGINT), run.text())
        self.assertIn("stopped by SIGINT in stage 'stage 1'", run.text())
        self.assertNotIn("== stage 2", run.text())
        self.assertNoneLeft(run)

    def test_the_run_takes_the_terminal_back_before_it_ends_an_interrupted_stage(self):
        # The stage's children that ignore SIGTERM outlive the run's SIGTERM until its SIGKILL,
        # a long grace away: by the time the others are gone, the terminal must be the run's.
        for how in ["^C typed", "the run terminated"]:
            with self.subTest(how=how):
                self.tearDown()
                self.setUp()
                run = self.start([(600, CHILDREN + "sleep 1003")], terminal=True, grace=600)
                self.assertTrue(run.wait_for("children started"), run.text())
                background, stubborn, _ = run.children()
                # Until the stubborn one has set its traps: it runs sleep once it has.
                deadline = time.monotonic() + DEADLINE
                while command(stubborn) != ["sleep", "1001"] and time.monotonic() < deadline:
                    time.sleep(0.01)
                self.assertNotEqual(os.tcgetpgrp(run.fd), run.pid, "the stage has the terminal")
                if how == "^C typed":
                    run.type(b"\x03")
                else:
                    os.kill(run.pid, signal.SIGTERM)
                # The run's SIGTERM to the stage's group ends the child in the background.
                deadline = time.monotonic() + DEADLINE
                while running(background) and time.monotonic() < deadline:
                    time.sleep(0.01)
                self.assertFalse(running(background), run.text())
                self.assertTrue(running(stubborn))
                self.assertEqual(os.tcgetpgrp(run.fd), run.pid, "the stage kept the terminal")
                os.kill(stubborn, signal.SIGKILL)
                ended = signal.SIGINT if how == "^C typed" else signal.SIGTERM
                self.assertEqual(run.finish(), ("signal", ended), run.text())
                self.assertNoneLeft(run)

    def test_a_run_hung_up_or_terminated_ends_the_stage_and_all_it_started(self):
        for terminal, sig in [(True, signal.SIGHUP), (False, signal.SIGTERM),
                              (False, signal.SIGINT)]:
            with self.subTest(terminal=terminal, signal=sig.name):
                self.tearDown()
                self.setUp()
                run = self.start([(600, CHILDREN + "sleep 1003")], terminal)
                self.assertTrue(run.wait_for("children started"), run.text())
                os.kill(run.pid, sig)
                self.assertEqual(run.finish(), ("signal", sig), run.text())
                self.assertIn(f"stopped by {sig.name} in stage 'stage 1'", run.text())
                self.assertNoneLeft(run)

    def test_a_stage_s_end_is_told_in_one_line(self):
        cases = [
            # The time limit ends the stage and everything it started.
            (1, CHILDREN + "sleep 1003", ("exit", 1),
             "tools/test.sh: FAILED: stage 'stage 1' ran out of its 1 s (at: children started)"),
            # Killed with time left, as the kernel kills for want of memory.
            (600, CHILDREN + "echo using memory; kill -KILL $$", ("exit", 1),
             "tools/test.sh: FAILED: stage 'stage 1' was killed (SIGKILL) with time left, most "
             "likely by the kernel for want of memory (at: using memory)"),
            # Failed tests are named, each with its failed cases, from CTest's own log.
            (600, CHILDREN + f"cat '{CTEST_FAILURE_LOG}'; exit 8", ("exit", 1),
             "tools/test.sh: FAILED: stage 'stage 1': gui (Failed): GTextTest.WrapsLongLines, "
             "GFormTest.AddsChildren; render (Failed): Layers/LayerTest.ClearsDepth/1"),
            # A failure names its first compiler error; what the stage left running goes.
            (600, CHILDREN + "echo 'a.cpp:1:2: error: no pet'; exit 2", ("exit", 1),
             "tools/test.sh: FAILED: stage 'stage 1': a.cpp:1:2: error: no pet"),
            # Without a terminal, standard input is empty and the stages run.
            (600, CHILDREN + "read -r line || echo no input", ("exit", 0), "run done"),
        ]
        for limit, command, end, line in cases:
            for terminal in (False, True):
                with self.subTest(command=command, terminal=terminal):
                    self.tearDown()
                    self.setUp()
                    run = self.start([(limit, command)], terminal)
                    if terminal and end == ("exit", 0):
                        self.assertTrue(run.wait_for("children started"), run.text())
                        run.type(b"\x04")  # end of input, typed
                    self.assertEqual(run.finish(), end, run.text())
                    self.assertIn(line, run.text().replace("\r\n", "\n").splitlines())
                    self.assertIn("children started", run.log(1))
                    self.assertNoneLeft(run)


if __name__ == "__main__":
    unittest.main()
