"""A program's tests run in batches: at least one for each core when they run alone, as few as a batch's size allows
in the pool that they share with the other runs; each test in one batch."""

import unittest
from unittest import mock

import googletest
from running import Outcome, Score


def listing(count):
    """What a GoogleTest program with so many tests, in suites of ten, prints for --gtest_list_tests."""
    lines = []
    for index in range(count):
        if index % 10 == 0:
            lines.append(f"Suite{index // 10}.")
        lines.append(f"  Case{index}")
    return "\n".join(lines) + "\n"


class BatchRunsTest(unittest.TestCase):
    def batches(self, count, pooled):
        with mock.patch.object(googletest, "run", lambda command, timeout: Outcome(True, listing(count))):
            runs = googletest.batch_runs(Score(), "checked", ["game-tests"], pooled=pooled)
        return [work.args[1] for _, work, _, _ in runs], [label for label, *_ in runs]

    def test_pooled_batches_are_as_few_as_their_size_allows_and_alone_one_for_each_core(self):
        for count, pooled, batches in ((330, True, 3), (170, True, 2), (12, True, 1), (170, False, max(googletest.JOBS, 5)),
                                       (3, False, 3)):
            with self.subTest(count=count, pooled=pooled):
                groups, labels = self.batches(count, pooled)
                self.assertEqual(len(groups), batches)
                self.assertEqual(sorted(sum(groups, []), key=lambda name: int(name.split("Case")[1])),
                                 [f"Suite{index // 10}.Case{index}" for index in range(count)])
                self.assertEqual(labels[-1], f"test checked game-tests {batches}/{batches}")


if __name__ == "__main__":
    unittest.main()
