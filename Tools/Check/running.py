"""Runs programs and keeps the score."""

import contextlib
import os
import re
import signal
import subprocess
import tempfile
import threading
import time
from collections import defaultdict
from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
JOBS = int(os.environ.get("VOZ_JOBS") or len(os.sched_getaffinity(0)))
# The runs that share the cores: a game waits for its sandbox's answers, and a sandbox for the game's requests, for a
# part of each run, which a quarter more runs than cores fill, mostly. Some runs wait longer than that, the monkey's
# parts a fifth of their time, so that ten runs on eight cores left two of them idle for minutes: where the cores stand
# idle, more runs go, up to half as many again as the cores (FillingRoom); each of the monkey's holds a gigabyte.
RUNS_AT_ONCE = JOBS + max(1, JOBS // 4)
MOST_RUNS_AT_ONCE = JOBS + max(1, JOBS // 2)
SHOWN_LINES = 150
ENVIRONMENT = {
    "SDL_AUDIODRIVER": "dummy",
    # Clang 14 guesses the extent of a loaded library's thread-local block from its address. With today's glibc the
    # guess is sometimes wrong, and the leak check then crashes on exit. Every allocation's stack is kept for the
    # reports: five frames of it, rather than thirty, tell where it came from and cost a tenth less of every run.
    "ASAN_OPTIONS": "intercept_tls_get_addr=0:malloc_context_size=5",
    "LSAN_OPTIONS": f"suppressions={ROOT / 'Tools/Check/leaks.supp'}:print_suppressions=0",
    "UBSAN_OPTIONS": "print_stacktrace=1",
    "TSAN_OPTIONS": f"halt_on_error=1:suppressions={ROOT / 'Tools/Check/races.supp'}:print_suppressions=0",
    # The software renderer draws on one thread of each program: the runs go side by side on every core already, and a
    # renderer thread per core in each of them costs more than it gives. The pictures are the same either way.
    "LP_NUM_THREADS": "0",
}
# The runs' games keep their folders (the player's databases and caches, the sandbox's store) in memory where the
# machine has room for them: each game waits for the disk on every commit, some 1,800 times in a batch of the gallery's
# cycles, which wrote 165 MB (25 MB so), and a whole check wrote 31.9 GB (19.5 GB so); the database's fuzzer opens and
# closes the store of preferences on every input, and the disk's making and deleting of its side files took more than
# half of each run. A game's folder holds a few megabytes; a machine whose memory folder is small (a container's often
# holds 64 MB) keeps them on the disk.
MEMORY_FOLDER_ROOM = 2 << 30


def memory_folder(path="/dev/shm"):
    """The folder in memory for the runs' temporary folders, or None where there is none with room for them."""
    try:
        free = os.statvfs(path)
    except OSError:
        return None
    return path if os.path.isdir(path) and free.f_bavail * free.f_frsize >= MEMORY_FOLDER_ROOM else None


if memory_folder():
    ENVIRONMENT["TMPDIR"] = memory_folder()


@dataclass
class Outcome:
    """How a program ended, and what it wrote."""

    ok: bool
    output: str


class Score:
    """Counts the checks, and shows each failure as it comes."""

    def __init__(self):
        self.passed = 0
        self.failures = []

    def add(self, name, ok, output=""):
        if ok:
            self.passed += 1
            return
        self.failures.append(name)
        lines = output.rstrip().splitlines()
        if len(lines) > SHOWN_LINES:
            lines = [*lines[: SHOWN_LINES // 2], "[...]", *lines[-SHOWN_LINES // 2 :]]
        print(f"FAILED {name}", *lines, sep="\n    ", flush=True)

    def finish(self):
        """Prints the summary and returns the exit code."""
        print()
        for step, wall, cpu in step_times():
            print(f"{wall:7.0f} s {cpu:8.0f} CPU-s  {step}")
        print()
        for kind, (count, cpu) in sorted(PROCESSOR_SECONDS.items()):
            print(f"{count:7} runs {cpu:8.0f} CPU-s  {kind}")
        print()
        for name in self.failures:
            print(f"FAILED {name}")
        print(f"{self.passed} passed, {len(self.failures)} failed")
        return 0 if self.passed and not self.failures else 1


# Each step that was announced: its name, and the wall clock and the finished programs' processor time at its start.
STEPS = []


def clocks():
    times = os.times()
    return time.monotonic(), times.children_user + times.children_system


def announce(step):
    STEPS.append((step, *clocks()))
    print(f"== {step}", flush=True)


# The processor seconds of the programs that ran, by the kind of their run: each build, and the first word of each
# run's label (test, journey, pages, cycles, counts). A run's thread names its kind; a program that runs outside any
# named run counts as "other".
PROCESSOR_SECONDS = defaultdict(lambda: [0, 0.0])
_KIND = threading.local()
_TALLY = threading.Lock()


@contextlib.contextmanager
def counted_as(kind):
    """Counts the processor time of the programs that this thread runs meanwhile as `kind`'s."""
    before = getattr(_KIND, "name", None)
    _KIND.name = kind
    try:
        yield
    finally:
        _KIND.name = before


def reap(process, kind=None):
    """Waits for the process, counts its processor time (with that of all that it waited for) and returns its exit
    code."""
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    with _TALLY:
        tally = PROCESSOR_SECONDS[kind or getattr(_KIND, "name", None) or "other"]
        tally[0] += 1
        tally[1] += usage.ru_utime + usage.ru_stime
    return process.returncode


def step_times():
    """Yields (step, wall seconds, processor seconds of the programs it ran) for each step announced."""
    ends = [start for _, *start in STEPS[1:]] + [list(clocks())]
    for (step, wall, cpu), (end_wall, end_cpu) in zip(STEPS, ends):
        yield step, end_wall - wall, end_cpu - cpu


# The leak check stops every thread to scan their memory. On a loaded computer the thread that does so sometimes dies
# itself, and the check then ends the program with this line and no report: its own fault, not the program's.
LEAK_CHECK_BROKE = "LeakSanitizer has encountered a fatal error"
LEAKS_FOUND = "LeakSanitizer: detected memory leaks"


def leak_check_broke(output):
    """Whether the leak check failed by itself, with no leak to report."""
    return LEAK_CHECK_BROKE in output and LEAKS_FOUND not in output


def run(command, timeout):
    """Runs a command from the root, once more if the leak check broke down in it; it fails if that comes again."""
    outcome = run_once(command, timeout)
    if outcome.ok or not leak_check_broke(outcome.output):
        return outcome
    print(f"the leak check broke down in {Path(str(command[0])).name}: running it once more", flush=True)
    again = run_once(command, timeout)
    if again.ok or not leak_check_broke(again.output):
        return again
    return Outcome(False, f"{again.output}\nthe leak check broke down twice in a row")


def run_once(command, timeout):
    """Runs a command from the root. After `timeout` seconds it is killed, with all that it started."""
    try:
        process = subprocess.Popen(
            [str(word) for word in command],
            cwd=ROOT,
            env=ENVIRONMENT | os.environ,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
            errors="replace",
            start_new_session=True,
        )
    except OSError as error:
        return Outcome(False, str(error))
    expired = threading.Event()

    def expire():
        expired.set()
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)

    # The output is read to its end, which the kill of the whole group brings on time; the process is reaped after, so
    # that its processor time can be counted.
    timer = threading.Timer(timeout, expire)
    timer.start()
    with process.stdout:
        output = process.stdout.read()
    timer.cancel()
    returncode = reap(process)
    if expired.is_set():
        return Outcome(False, f"{output}\ntimed out after {timeout} s")
    if returncode < 0:
        output += f"\nkilled by signal {-returncode}"
    return Outcome(returncode == 0, output)


def in_parallel(work, items):
    """Yields each item with what `work` gives for it, in order."""
    pool = ThreadPoolExecutor(JOBS)
    try:
        yield from zip(items, pool.map(work, items))
    finally:
        pool.shutdown(cancel_futures=True)


class IdleCores:
    """How much of the processors that this program may use stood idle since it was last asked, in whole processors;
    None where the system does not say. Where it may use more processors than its `jobs`, as many as it has beyond them
    are left to others: their idle share does not count."""

    def __init__(self, statistics="/proc/stat", jobs=JOBS):
        self.statistics = statistics
        self.processors = os.sched_getaffinity(0)
        self.others = max(0, len(self.processors) - jobs)
        self.last = self.read()

    def read(self):
        """(all, idle) ticks of each processor that this program may use, by its number."""
        ticks = {}
        try:
            with open(self.statistics) as lines:
                for line in lines:
                    name, *counts = line.split()
                    if name.startswith("cpu") and name[3:].isdigit() and int(name[3:]) in self.processors:
                        counts = [int(count) for count in counts]
                        ticks[int(name[3:])] = (sum(counts), counts[3] + counts[4])  # idle, and waiting for the disk
        except (OSError, ValueError, IndexError):
            return None
        return ticks or None

    def __call__(self):
        now = self.read()
        before, self.last = self.last, now
        if now is None or before is None:
            return None
        idle = sum((now[cpu][1] - before[cpu][1]) / (now[cpu][0] - before[cpu][0])
                   for cpu in now.keys() & before.keys() if now[cpu][0] > before[cpu][0])
        return max(0.0, idle - self.others)


class FillingRoom:
    """How many runs may go at once: `least` (RUNS_AT_ONCE), and one more each second while a whole processor stood idle
    beside them over the last, up to MOST_RUNS_AT_ONCE - RUNS_AT_ONCE more; one fewer each second while less than half
    of one did, down to `least` again. Where the other work of the computer keeps the processors busy, no more go."""

    def __init__(self, idle=None, clock=time.monotonic):
        self.idle = idle or IdleCores()
        self.clock = clock
        self.asked = clock()
        self.more = 0

    def __call__(self, least=RUNS_AT_ONCE):
        if self.clock() - self.asked >= 1:
            self.asked = self.clock()
            idle = self.idle()
            if idle is not None and idle >= 1:
                self.more = min(self.more + 1, MOST_RUNS_AT_ONCE - RUNS_AT_ONCE)
            elif idle is None or idle < 0.5:
                self.more = max(self.more - 1, 0)
        return least + self.more


def costliest_first(work, items, cost, joining=None, room=None):
    """Yields each item with what `work` gives for it, as each ends, at most `room()` at a time (a FillingRoom if none
    is given), the costliest of those waiting first. `joining`, if given, is asked between ends for the items that have
    become ready meanwhile, which join those waiting, so that work which becomes ready fills the cores that the others
    leave: a list, empty while none has, and None once no more will come."""
    waiting = sorted(items, key=cost)
    running = set()
    room = room or FillingRoom()
    with ThreadPoolExecutor(MOST_RUNS_AT_ONCE) as pool:
        while waiting or running or joining:
            while waiting and len(running) < min(room(), MOST_RUNS_AT_ONCE):
                item = waiting.pop()
                running.add(pool.submit(lambda item=item: (item, work(item))))
            if not running:  # waiting for what joins
                time.sleep(1)
            ended, running = wait(running, timeout=1, return_when=FIRST_COMPLETED)
            for future in ended:
                yield future.result()
            if joining:
                more = joining()
                if more is None:
                    joining = None
                elif more:
                    waiting = sorted(waiting + list(more), key=cost)


def program(preset, name):
    return ROOT / "build" / preset / "bin" / name


# The kernel shares the processors out among sessions before it shares a session's among its processes. Each run is a
# session of its own (see run_once), so that a build beside the runs would get one run's share for all its jobs, and
# what waits for it would wait long: with this set, each of its compilations is a session of its own (cmake/compile).
BUILD_ENVIRONMENT = {"VOZ_COMPILE_SESSIONS": "1"}


def build(score, preset, *targets):
    """Builds the targets, or everything, in plain sight. Returns whether that worked."""
    name = " ".join(["build", preset, *targets])
    announce(name)
    command = [ROOT / "scripts/build", preset, f"-j{JOBS}", *targets]
    ok = reap(subprocess.Popen(command, env=os.environ | BUILD_ENVIRONMENT), name) == 0
    score.add(name, ok)
    return ok


# What ninja prints as each step ends, when its output is not a terminal.
STEP_ENDED = re.compile(r"^\[\d+/\d+\] (.*)$")
LINKED = re.compile(r"^Linking CXX executable bin/(\S+)$")


class BuildBeside:
    """A build that starts now, beside the steps in the foreground, sharing the cores with them, so that what waits
    for it can join their pool well before its end. Its output is kept until it ends, or, if it is `told`, handed out
    line by line as it comes (`new_lines`); either way, what its steps have made so far can be asked meanwhile. The
    `environment` is added to the build's."""

    def __init__(self, preset, jobs=JOBS, told=False, environment=None):
        self.preset = preset
        self.ended_steps = set()
        self.linked = set()
        self.lines = []
        self.lock = threading.Lock()
        command = [ROOT / "scripts/build", preset, f"-j{jobs}"]
        self.output = subprocess.PIPE if told else tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, stdout=self.output, stderr=subprocess.STDOUT,
                                        env=os.environ | BUILD_ENVIRONMENT | (environment or {}))
        self.reader = threading.Thread(target=self.read, daemon=True) if told else None
        if self.reader:
            self.reader.start()

    def read(self):
        for line in iter(self.process.stdout.readline, b""):
            text = line.decode(errors="replace")
            with self.lock:
                self.lines.append(text)
                self.note(text.rstrip("\n"))

    def note(self, line):
        """Keeps what a line of the build says has been made."""
        if step := STEP_ENDED.match(line):
            self.ended_steps.add(step[1])
            if program := LINKED.match(step[1]):
                self.linked.add(program[1])

    def new_lines(self):
        """What the build has written since the last call."""
        with self.lock:
            lines, self.lines = self.lines, []
        return "".join(lines)

    def has_linked(self, program):
        with self.lock:
            return program in self.linked

    def has_ended_step(self, description):
        with self.lock:
            return description in self.ended_steps

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.process.returncode is None:  # the foreground broke off
            if not self.has_ended():
                self.process.kill()
            reap(self.process, f"build {self.preset}")

    def has_ended(self):
        # Asked without reaping it, so that its processor time can be counted when it is.
        if self.process.returncode is not None:
            return True
        return os.waitid(os.P_PID, self.process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None

    def finish(self, score, step=True):
        """Waits for it, shows what it wrote and returns whether it worked; as a step of its own unless it ended within
        another."""
        name = f"build {self.preset}"
        if step:
            announce(f"{name}, begun beside the tests")
        ok = reap(self.process, f"build {self.preset}") == 0
        if self.reader:
            self.reader.join()
            self.process.stdout.close()
            print(self.new_lines(), end="", flush=True)
        else:
            self.output.seek(0)
            print(self.output.read().decode(errors="replace"), end="", flush=True)
        score.add(name, ok)
        return ok
