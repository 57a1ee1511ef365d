"""A program whose leak check breaks down by itself runs once more; a leak that it reports fails at once."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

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


if __name__ == "__main__":
    unittest.main()
