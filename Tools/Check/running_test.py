"""A program whose leak check breaks down by itself runs once more; a leak that it reports fails at once."""

import contextlib
import io
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path
from unittest import mock

import running

BROKE = """\
[  PASSED  ] 12 tests.
Tracer caught signal 11: addr=0x0 pc=0x4f1a2b sp=0x7f00c0de0000
==4242==LeakSanitizer has encountered a fatal error.
==4242==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1
"""
LEAKED = """\
[  PASSED  ] 12 tests.
==4242==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 64 byte(s) in 1 object(s) allocated from:
"""
NAMES = {BROKE: "breakdown", LEAKED: "leak"}
# Prints the output that its run's number picks, and ends as that output says.
PROGRAM = """\
import sys
from pathlib import Path
runs = Path(sys.argv[1])
number = len(runs.read_text()) if runs.exists() else 0
runs.write_text("x" * (number + 1))
outputs = sys.argv[2:]
output = outputs[min(number, len(outputs) - 1)]
print(output, end="")
sys.exit(0 if output.startswith("ok") else 1)
"""


class LeakCheckTest(unittest.TestCase):
    def play(self, *outputs):
        """Runs the program with these outputs for its runs in turn; returns the outcome and how often it ran."""
        with tempfile.TemporaryDirectory() as folder, contextlib.redirect_stdout(io.StringIO()):
            runs = Path(folder) / "runs"
            outcome = running.run([sys.executable, "-c", PROGRAM, runs, *outputs], 60)
            return outcome, len(runs.read_text())

    def test_a_breakdown_runs_once_more(self):
        for outputs, ok, runs, shown in (
            ((BROKE, "ok all passed"), True, 2, "ok all passed"),
            ((BROKE, BROKE), False, 2, "broke down twice in a row"),
            ((BROKE, LEAKED), False, 2, "detected memory leaks"),
            ((BROKE, "a test failed"), False, 2, "a test failed"),
            ((LEAKED, "ok all passed"), False, 1, "detected memory leaks"),
            (("a test failed", "ok all passed"), False, 1, "a test failed"),
            (("ok all passed",), True, 1, "ok all passed"),
        ):
            with self.subTest(outputs=[NAMES.get(output, output) for output in outputs]):
                outcome, ran = self.play(*outputs)
                self.assertEqual((outcome.ok, ran), (ok, runs))
                self.assertIn(shown, outcome.output)

    def test_a_leak_report_is_no_breakdown_even_beside_one(self):
        self.assertTrue(running.leak_check_broke(BROKE))
        self.assertFalse(running.leak_check_broke(LEAKED))
        self.assertFalse(running.leak_check_broke(LEAKED + BROKE))


class RunTest(unittest.TestCase):
    def test_a_run_past_its_time_is_killed_with_what_it_started(self):
        with tempfile.TemporaryDirectory() as folder:
            mark = Path(folder) / "mark"
            # The child outlives its parent and holds the output open: the kill of the group ends both.
            script = f"import subprocess, sys, time\nsubprocess.Popen(['sleep', '30'])\nprint('begun', flush=True)\n" \
                     f"time.sleep(30)\nopen({str(mark)!r}, 'w')\n"
            outcome = running.run([sys.executable, "-c", script], 1)
            self.assertFalse(outcome.ok)
            self.assertIn("begun", outcome.output)
            self.assertIn("timed out after 1 s", outcome.output)
            self.assertFalse(mark.exists())

    def test_each_kind_of_run_counts_its_processor_time(self):
        spin = "import time\nend = time.process_time() + 0.3\nwhile time.process_time() < end: pass\n"
        kind = "spinning"
        with running.counted_as(kind):
            outcome = running.run([sys.executable, "-c", spin + "import sys\nsys.exit(3)"], 60)
        self.assertFalse(outcome.ok)
        count, seconds = running.PROCESSOR_SECONDS[kind]
        self.assertEqual(count, 1)
        self.assertGreaterEqual(seconds, 0.3)


class CostliestFirstTest(unittest.TestCase):
    def test_what_joins_meanwhile_runs_in_its_turn_within_the_room_given(self):
        lock = threading.Lock()
        running_now, most, started = [0], [0], []

        def work(item):
            with lock:
                running_now[0] += 1
                most[0] = max(most[0], running_now[0])
                started.append(item)
            time.sleep(0.05)
            with lock:
                running_now[0] -= 1
            return item * 10

        arrivals = [[], [3, 1], [], [7]]
        ended = list(running.costliest_first(work, [2], lambda item: item,
                                             lambda: arrivals.pop(0) if arrivals else None, lambda: 1))
        self.assertEqual(sorted(ended), [(1, 10), (2, 20), (3, 30), (7, 70)])
        self.assertEqual(most[0], 1)
        # Of those that waited together, the costliest went first.
        self.assertLess(started.index(3), started.index(1))


class FillingRoomTest(unittest.TestCase):
    def test_more_runs_go_while_processors_stand_idle_and_fewer_once_they_are_busy(self):
        now = [0.0]
        readings = iter([2.0, 1.0, 3.0, 5.0, 1.5, 0.4, None, 0.7, 0.2, 0.1, 2.0])
        room = running.FillingRoom(lambda: next(readings), lambda: now[0])
        least, most = running.RUNS_AT_ONCE, running.MOST_RUNS_AT_ONCE
        self.assertEqual(room(), least)
        seen = []
        for _ in range(11):
            now[0] += 0.5
            self.assertEqual(room(), seen[-1] if seen else least)  # asked again within the second: as it was
            now[0] += 0.5
            seen.append(room())
        climb = [min(least + step, most) for step in range(1, 6)]
        fall = [max(climb[-1] - step, least) for step in (1, 2, 2, 3, 4)]
        self.assertEqual(seen, climb + fall + [min(fall[-1] + 1, most)])
        # A smaller room, as while a build keeps the cores, grows by as many.
        self.assertEqual(room(2), 2 + seen[-1] - least)

    def test_the_idle_share_counts_only_the_processors_that_the_checks_may_use(self):
        with tempfile.TemporaryDirectory() as folder:
            statistics = Path(folder) / "stat"

            def write(*lines):
                statistics.write_text("cpu  9 9 9 9 9 9 9 9 9 9\n" + "".join(lines) + "intr 123\n")

            # user nice system idle iowait ...: processor 0 half idle, 1 a quarter waiting for the disk, 2 all idle
            write("cpu0 0 0 0 0 0 0 0\n", "cpu1 0 0 0 0 0 0 0\n", "cpu2 0 0 0 0 0 0 0\n")
            with mock.patch.object(running.os, "sched_getaffinity", lambda _: {0, 1}):
                idle = running.IdleCores(statistics, jobs=2)
                # With one job, one of the two processors is left to others.
                one_job = running.IdleCores(statistics, jobs=1)
                write("cpu0 40 0 10 50 0 0 0\n", "cpu1 60 0 15 0 25 0 0\n", "cpu2 0 0 0 100 0 0 0\n")
                self.assertAlmostEqual(idle(), 0.75)
                self.assertEqual(one_job(), 0)
                write("cpu0 40 0 10 150 0 0 0\n", "cpu1 60 0 15 100 25 0 0\n", "cpu2 0 0 0 200 0 0 0\n")
                self.assertAlmostEqual(one_job(), 1.0)
                self.assertAlmostEqual(idle(), 2.0)
                self.assertEqual(idle(), 0)  # nothing counted since
                statistics.unlink()
                self.assertIsNone(idle())


class BuildBesideTest(unittest.TestCase):
    def test_it_tells_which_programs_its_ended_steps_linked(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "scripts").mkdir()
            (root / "build.ninja").write_text(
                "rule make\n  command = sleep 0.2 && touch $out\n  description = $what\n"
                "build lib.so: make\n  what = Linking CXX shared library lib/libgame.so\n"
                "build tests: make lib.so\n  what = Linking CXX executable bin/game-tests\n")
            build = root / "scripts/build"
            build.write_text(f"#!/bin/sh\nexec ninja -C {folder} \"$2\"\n")
            build.chmod(0o755)
            with mock.patch.object(running, "ROOT", root):
                beside = running.BuildBeside("checked", told=True)
                self.assertFalse(beside.has_linked("game-tests"))
                seen = ""
                while not beside.has_linked("game-tests"):
                    seen += beside.new_lines()
                    time.sleep(0.02)
                score = running.Score()
                with contextlib.redirect_stdout(io.StringIO()) as printed:
                    self.assertTrue(beside.finish(score, step=False))
            self.assertEqual(score.passed, 1)
            self.assertFalse(beside.has_linked("libgame.so"))
            self.assertTrue(beside.has_ended_step("Linking CXX shared library lib/libgame.so"))
            # Each line is handed out once, as it comes.
            self.assertEqual(seen + printed.getvalue(), f"ninja: Entering directory `{folder}'\n"
                                                        "[1/2] Linking CXX shared library lib/libgame.so\n"
                                                        "[2/2] Linking CXX executable bin/game-tests\n")



class MemoryFolderTest(unittest.TestCase):
    def test_the_runs_folders_go_to_memory_only_where_it_has_room_for_them(self):
        with tempfile.TemporaryDirectory() as folder:
            for blocks, expected in ((running.MEMORY_FOLDER_ROOM // 4096, folder), ((64 << 20) // 4096, None)):
                with self.subTest(blocks=blocks), mock.patch.object(
                        running.os, "statvfs", return_value=mock.Mock(f_bavail=blocks, f_frsize=4096)):
                    self.assertEqual(running.memory_folder(folder), expected)
            self.assertIsNone(running.memory_folder(str(Path(folder) / "absent")))

if __name__ == "__main__":
    unittest.main()
