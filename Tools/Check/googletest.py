"""Runs a build's GoogleTest programs, in batches spread over the cores."""

import math
import re

from running import JOBS, ROOT, announce, in_parallel, program, run

LARGEST_BATCH = 40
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


def run_all(score, preset):
    names = programs_of(preset)
    announce(f"test {preset}: {' '.join(names)}")
    if not names:
        score.add(f"test {preset}", False, "the build defines no test program")
    batches = []
    for name in names:
        path = program(preset, name)
        listing = run([path, "--gtest_list_tests"], 60)
        tests = list(parse_listing(listing.output))
        if not listing.ok or not tests:
            score.add(f"{preset} {name}", False, listing.output or "it has no tests")
            continue
        count = min(len(tests), max(JOBS, math.ceil(len(tests) / LARGEST_BATCH)))
        batches += [(path, tests[first::count]) for first in range(count)]
    for (path, _), results in in_parallel(lambda batch: run_batch(*batch), batches):
        for test, verdict, output in results:
            if verdict == "SKIPPED":
                print(f"skipped {preset} {path.name} {test}")
            else:
                score.add(f"{preset} {path.name} {test}", verdict == "OK", output)
