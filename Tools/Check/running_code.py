"""Lists the functions of the game's code that a start and a visit of every hosted screen run, for the release link.

usage: python3 Tools/Check/running_code.py [BUILD] [LIST]   (defaults: build/release, Desktop/running-code.txt)

The release programs lay the listed functions out together at the front of their code (cmake/Helpers.cmake,
voz_whole_program). The system maps a program's code into memory some pages around each one that runs, so that code
spread among functions that never run holds nearly every page of the program; laid out together, the game holds the
pages of what it runs. The list comes from a run of voz-bench-host as the bench starts it, on a profile that a first
start filled, under valgrind's callgrind, which names every function that ran, from the start to the last screen's
close. A run adds what it ran to the list, as the paths of a start differ from run to run with what comes first
from the network and the timers; the functions that the program no longer has leave it. A function added since the
list was made lies among the others, as every function did before. The archives that the program takes code from
were built without a section for each function: the list names their members whose code runs ("libname.a:member.o"),
which are laid out whole with the rest.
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


# A thunk that adjusts `this` before it jumps to a virtual function ("non-virtual thunk to ..."), or a covariant one;
# the mangled name of the function that it jumps to follows its offsets.
THUNK = re.compile(r"^_ZT(?:c(?:hn?\d+_|vn?\d+_n?\d+_){2}|hn?\d+_|vn?\d+_n?\d+_)(.+)$")


def section_names(executed, symbols, listed=()):
    """The code sections of the executed functions and of those LISTED before, in the order of their addresses.

    SYMBOLS holds (address, mangled name, demangled name) of the program's code. A function's section is named after
    its mangled name, a local alias's after its function's; a thunk lies in a section of its own, or in the one of the
    function that it jumps to where that is defined in the class. Names at one address are one body, in the section of
    one of them: functions that the compiler found identical, or a constructor's or destructor's variants; they are
    all listed. A function's cold part lies in the cold sections, which the linker already keeps apart."""
    wanted = {plain(name) for name in executed}
    listed = set(listed)
    names_at, address_of = {}, {}
    for address, mangled, _ in symbols:
        if not mangled.endswith(".cold"):
            mangled = re.sub(r"\.localalias$", "", mangled)
            names_at.setdefault(address, []).append(mangled)
            address_of.setdefault(mangled, address)
    sections = {}
    for address, mangled, demangled in symbols:
        if mangled.endswith(".cold"):
            continue
        if not ({demangled, mangled} & wanted or any(".text." + name in listed for name in names_at[address])):
            continue
        bodies = [address]
        if (thunk := THUNK.match(mangled)) and "_Z" + thunk.group(1) in address_of:
            bodies.append(address_of["_Z" + thunk.group(1)])
        for body in bodies:
            for name in names_at[body]:
                sections.setdefault(".text." + name, body)
    return [name for name, _ in sorted(sections.items(), key=lambda item: (item[1], item[0]))]


def archive_members(executed, archives, symbols, listed=()):
    """The members of the ARCHIVES whose code runs, and of those LISTED before, as "libname.a:member.o".

    ARCHIVES maps an archive's name to its functions, (member, mangled name, demangled name, whether it is local),
    that lie in the member's one code section: an archive built without a section for each function. A member whose
    function ran is laid out whole among the running code. A local function whose name the program holds more than
    once may be any of them, as callgrind names them alike; it is no sign. SYMBOLS are the program's, as for
    section_names."""
    wanted = {plain(name) for name in executed}
    held = {}
    for _, mangled, demangled in symbols:
        held[demangled] = held.get(demangled, 0) + 1
    listed = set(listed)
    members = set()
    for archive, functions in archives.items():
        for member, mangled, demangled, local in functions:
            name = f"{archive}:{member}"
            if name in listed or ({mangled, demangled} & wanted and not (local and held.get(demangled, 0) > 1)):
                members.add(name)
    return sorted(members)


def archive_functions(archive):
    """The functions of an archive's members that lie in their code section, for archive_members."""

    def listing(*options):
        output = subprocess.run(["nm", "--defined-only", "-A", *options, archive], check=True, capture_output=True,
                                text=True).stdout
        return output.splitlines()

    functions = []
    for mangled, demangled in zip(listing(), listing("-C")):
        place, kind, name = mangled.split(" ", 2)
        # Weak functions lie in sections of their own, a static constructor or a cold part among the start's or the
        # cold code.
        if kind in "tT" and not (name.startswith("_GLOBAL__sub_I") or name.endswith(".cold")):
            functions.append((place.split(":")[-2], name, demangled.split(" ", 2)[2], kind == "t"))
    return functions


def linked_archives(build):
    """The archives that the release programs take code from, as the build's cache names them (cmake/Helpers.cmake)."""
    cache = (build / "CMakeCache.txt").read_text()
    return [Path(path) for path in re.findall(r"^VOZ_\w+_ARCHIVE:FILEPATH=(.+)$", cache, re.MULTILINE)]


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
    symbols = program_symbols(programs / PROGRAM)
    sections = section_names(executed, symbols, listed)
    archives = {path.name: archive_functions(path) for path in linked_archives(build)}
    members = archive_members(executed, archives, symbols, listed)
    listing.write_text("".join(name + "\n" for name in sections + members))
    print(f"{len(sections)} functions and {len(members)} archive members of {len(executed)} run written to {listing}")


if __name__ == "__main__":
    main()
