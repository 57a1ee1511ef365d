"""Runs a build's GoogleTest programs, in batches spread over the cores."""

import functools
import math
import re

from running import JOBS, ROOT, announce, in_parallel, program, run

LARGEST_BATCH = 40
# In the pool that the tests share with the journeys and the pages, those fill the cores, and each batch's process
# costs what every start costs (its libraries, the sanitizers' memory, the first game's database and pictures: some 0.8
# processor-seconds of a batch of the game's tests, beside some 6 for 80 of its tests): there a batch holds up to four
# times as many, still far shorter than a journey, and a program of few tests is one batch.
POOLED_BATCH = 160
BATCH_SECONDS = 600
# From the line that starts a test to the line that ends it, or to the end of the output if the program died in it.
TEST_RUN = re.compile(r"\[ RUN      \] (\S+)\n(.*?)(?:\[ +(OK|FAILED|SKIPPED) +\] \1\b|\Z)", re.DOTALL)


def programs_of(preset):
    """Asks the build, since bin/ may hold programs that are no longer made."""
    targets = run(["ninja", "-C", ROOT / "build" / preset, "-t", "targets", "all"], 60).output
    return sorted(set(re.findall(r"^bin/([\w-]+-tests):", targets, re.MULTILINE)))


def parse_listing(listing):
    suite = ""
    for line in listing.splitlines():
        name = line.split("#")[0].strip()
        if not line.startswith("  "):
            suite = name
        elif "DISABLED_" not in suite + name:
            yield suite + name


def run_batch(path, tests):
    """Returns (name, verdict, output) for every test. Those that a crash kept from running get a new process."""
    results = []
    while tests:
        outcome = run([path, "--gtest_color=no", "--gtest_filter=" + ":".join(tests)], BATCH_SECONDS)
        ran = [(name, verdict or "FAILED", output) for name, output, verdict in TEST_RUN.findall(outcome.output)]
        if not ran:
            return results + [(name, "FAILED", outcome.output) for name in tests]
        if not outcome.ok and all(verdict != "FAILED" for _, verdict, _ in ran):  # a leak report, for one
            results.append((f"on exit after {ran[-1][0]}", "FAILED", outcome.output.rpartition("[==========]")[2]))
        results += ran
        done = {name for name, _, _ in ran}
        tests = [name for name in tests if name not in done]
    return results


def batch_runs(score, preset, names=None, pooled=False):
    """(label, work, timeout, scoring) for batches of the build's tests, in the form of the other runs of the checks:
    at least one for each core, or, `pooled` with the others, as few as POOLED_BATCH allows."""
    names = programs_of(preset) if names is None else names
    if not names:
        score.add(f"test {preset}", False, "the build defines no test program")
    runs = []
    for name in names:
        path = program(preset, name)
        listing = run([path, "--gtest_list_tests"], 60)
        tests = list(parse_listing(listing.output))
        if not listing.ok or not tests:
            score.add(f"{preset} {name}", False, listing.output or "it has no tests")
            continue
        if pooled:
            count = math.ceil(len(tests) / POOLED_BATCH)
        else:
            count = min(len(tests), max(JOBS, math.ceil(len(tests) / LARGEST_BATCH)))
        for first in range(count):
            work = functools.partial(lambda path, tests, _timeout: run_batch(path, tests), path, tests[first::count])
            runs.append((f"test {preset} {name} {first + 1}/{count}", work, BATCH_SECONDS,
                         functools.partial(score_batch, preset, name)))
    return runs


def score_batch(preset, name, score, results):
    for test, verdict, output in results:
        if verdict == "SKIPPED":
            print(f"skipped {preset} {name} {test}")
        else:
            score.add(f"{preset} {name} {test}", verdict == "OK", output)


def run_all(score, preset):
    names = programs_of(preset)
    announce(f"test {preset}: {' '.join(names)}")
    runs = batch_runs(score, preset, names)
    for (_, _, _, scoring), results in in_parallel(lambda entry: entry[1](entry[2]), runs):
        scoring(score, results)
