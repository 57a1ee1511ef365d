"""Lists the functions of the game's code that a start and a visit of every hosted screen run, for the release link.

usage: python3 Tools/Check/running_code.py [BUILD] [LIST]   (defaults: build/release, Desktop/running-code.txt)

The release programs lay the listed functions out together at the front of their code (cmake/Helpers.cmake,
voz_whole_program). The system maps a program's code into memory some pages around each one that runs, so that code
spread among functions that never run holds nearly every page of the program; laid out together, the game holds the
pages of what it runs. The list comes from a run of voz-bench-host as the bench starts it, on a profile that a first
start filled, under valgrind's callgrind, which names every function that ran, from the start to the last screen's
close. A run adds what it ran to the list, as the paths of a start differ from run to run with what comes first
from the network and the timers; the functions that the program no longer has leave it. A function added since the
list was made lies among the others, as every function did before.
"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PROGRAM = "voz-bench-host"
PATIENCE_SECONDS = 3600


def executed_functions(profile_text):
    """The names of the functions of voz-bench-host with a cost in a callgrind profile, as callgrind wrote them.

    A name may be given once and then referred to by its number. Where the program's code is already laid out with
    the functions of a list ahead, callgrind names their functions but not the program they lie in ("???")."""
    objects, functions, executed = {}, {}, set()
    current_object = None

    def named(table, key, name):
        if name:
            table[key] = name
        return table.get(key, key)

    for line in profile_text.splitlines():
        match = re.match(r"(c?ob|c?fn)=(?:\((\d+)\))? ?(.*)$", line)
        if not match:
            continue
        kind, key, name = match.groups()
        key = key or name
        if kind.endswith("ob"):
            name = named(objects, key, name)
            if kind == "ob":
                current_object = name
        else:
            name = named(functions, key, name)
            if kind == "fn" and current_object is not None and (current_object == "???" or
                                                                current_object.endswith("/" + PROGRAM)):
                executed.add(name)
    return executed


def plain(name):
    """A callgrind name without the mark that it adds to a function's recursive or further calls ("f()'2")."""
    return re.sub(r"'\d+$", "", name)


def section_names(executed, symbols, listed=()):
    """The code sections of the executed functions and of those LISTED before, in the order of their addresses.

    SYMBOLS holds (address, mangled name, demangled name) of the program's code. A function's section is named after
    its mangled name; a local alias lies in its function's section, and a function's cold part in the cold sections,
    which the linker already keeps apart."""
    wanted = {plain(name) for name in executed}
    listed = set(listed)
    sections = {}
    for address, mangled, demangled in symbols:
        section = ".text." + re.sub(r"\.localalias$", "", mangled)
        if mangled.endswith(".cold") or not ({demangled, mangled} & wanted or section in listed):
            continue
        sections.setdefault(section, address)
    return [name for name, _ in sorted(sections.items(), key=lambda item: (item[1], item[0]))]


def program_symbols(program):
    def listing(*options):
        output = subprocess.run(["nm", "--defined-only", *options, program], check=True, capture_output=True,
                                text=True).stdout
        return output.splitlines()

    symbols = []
    for mangled, demangled in zip(listing(), listing("-C")):
        address, kind, name = mangled.split(" ", 2)
        if kind in "tTwW":
            symbols.append((int(address, 16), name, demangled.split(" ", 2)[2]))
    return symbols


def await_line(path, text, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if path.exists() and text in path.read_text(errors="replace"):
            return True
        time.sleep(0.2)
    return False


def profile_visit(programs, folder):
    """Runs a first start to fill a profile, then the visit of every screen under callgrind; returns its profile."""
    display = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1000x1400x24", "-noreset"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    started = []
    try:
        environment = dict(os.environ, DISPLAY=":" + display.stdout.readline().strip(), SDL_VIDEODRIVER="x11",
                           SDL_AUDIODRIVER="dummy")
        sandbox_log = folder / "sandbox.log"
        started.append(subprocess.Popen(
            [programs / "voz-sandbox", "--content", programs.parent / "content", "--state", folder / "state",
             "--developed"], stdout=sandbox_log.open("w"), stderr=subprocess.STDOUT))
        if not await_line(sandbox_log, "listening on ", 30):
            sys.exit("the sandbox did not start")
        server = re.search(r"listening on (\S+)", sandbox_log.read_text()).group(1)
        host = [programs / PROGRAM, folder / "profile", server]

        first_log = folder / "first.log"
        first = subprocess.Popen(host, env=environment, stdout=first_log.open("w"), stderr=subprocess.STDOUT)
        shown = await_line(first_log, "city shown", 120)
        first.terminate()
        first.wait()
        if not shown:
            sys.exit("the first start did not reach the city")

        visit_log = folder / "visit.log"
        visit = subprocess.Popen(
            ["valgrind", "--tool=callgrind", "--smc-check=all-non-file", f"--callgrind-out-file={folder}/profile.%p",
             *host, "--every-screen"], env=dict(environment, LP_NUM_THREADS="0"), stdout=visit_log.open("w"),
            stderr=subprocess.STDOUT)
        started.append(visit)
        if not await_line(visit_log, "screens closed", PATIENCE_SECONDS):
            sys.exit("the visit did not close every screen")
        # Dumped here, so that the end of the program adds nothing. The dump is written after the command returns, and
        # is whole once it ends with its totals.
        subprocess.run(["callgrind_control", "--dump", str(visit.pid)], check=True, capture_output=True)
        dump = folder / f"profile.{visit.pid}.1"
        deadline = time.monotonic() + 600
        while not (dump.exists() and "\ntotals:" in dump.read_text(errors="replace")):
            if time.monotonic() > deadline:
                sys.exit("callgrind did not write its profile")
            time.sleep(1)
        visit.send_signal(signal.SIGKILL)
        visit.wait()
        return dump.read_text(errors="replace")
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.kill()
                process.wait()
        display.kill()
        display.wait()


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/release")
    listing = Path(sys.argv[2] if len(sys.argv) > 2 else ROOT / "Desktop/running-code.txt")
    programs = build.resolve() / "bin"
    with tempfile.TemporaryDirectory() as folder:
        executed = executed_functions(profile_visit(programs, Path(folder)))
    listed = listing.read_text().split() if listing.exists() else []
    sections = section_names(executed, program_symbols(programs / PROGRAM), listed)
    listing.write_text("".join(name + "\n" for name in sections))
    print(f"{len(sections)} functions of {len(executed)} run written to {listing}")


if __name__ == "__main__":
    main()
