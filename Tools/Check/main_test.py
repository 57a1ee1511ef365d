"""A journey with a line in batches runs as one program for each batch; any other journey runs whole."""

import tempfile
import unittest
from pathlib import Path
from unittest import mock

import main


class JourneyRunsTest(unittest.TestCase):
    def runs(self, scripts):
        with tempfile.TemporaryDirectory() as folder, mock.patch.object(main, "JOURNEYS", Path(folder)):
            for name, script in scripts.items():
                (Path(folder) / f"{name}.journey").write_text(script)
            return [(label, [str(word) for word in command[1:]]) for label, command, _, _ in main.journey_runs([])]

    def test_each_batch_is_a_run_of_its_own(self):
        runs = self.runs({
            "cycles": "# every hosted screen\nstart game developed\ncycle hosted 50 in 3 batches\n",
            "plain": "start game\ncycle hosted 50\n",
            "unsplit": "start game\ncycle hosted 50 in 0 batches\n",
        })
        labels = [label for label, _ in runs]
        self.assertEqual(labels, ["journey cycles 1/3", "journey cycles 2/3", "journey cycles 3/3", "journey plain",
                                  "journey unsplit"])
        self.assertEqual(runs[1][1][:2], ["--batch", "2"])
        self.assertTrue(runs[1][1][2].endswith("cycles.journey"))
        self.assertEqual(len(runs[3][1]), 1)
        # The program itself refuses a split into no batches.
        self.assertEqual(len(runs[4][1]), 1)

    def test_a_commented_line_is_no_split(self):
        self.assertEqual([label for label, _ in self.runs({"note": "# cycle hosted 50 in 3 batches\n"})],
                         ["journey note"])


if __name__ == "__main__":
    unittest.main()
