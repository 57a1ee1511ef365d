"""The checks of what the game and the local server read of each other beyond the reads of replies: the parameters of
the game's requests, both ways, and the values of the server's frames. Each journey's run writes its record to
build/params/ (Tests/Runner/RequestReads.cpp)."""

import re

from running import ROOT

PARAMS = ROOT / "build/params"
JOURNEYS = ROOT / "Tests/Journeys"
# What the checks let pass, each line with its reason, and what they found that the local server does not do right yet:
# open work, which passes, while a line whose fault is gone fails until it goes.
EXCEPTIONS = JOURNEYS / "params-exceptions.txt"
PENDING = JOURNEYS / "params-pending.txt"
# The kinds of finding, as the files name them.
UNREAD, UNSENT, REFUSED, CONSTANT, UNKNOWN = "unread", "unsent", "refused", "constant", "unknown"
KINDS = (UNREAD, UNSENT, REFUSED, CONSTANT, UNKNOWN)
SAID = {
    UNREAD: "the game sends {0}, which the server never reads",
    UNSENT: "the server reads {0}, which the game never sends",
    REFUSED: "the server refused a request that lacked {0}, which it reads and other requests of the game hold",
    CONSTANT: "the game reads {0}, a value that held in every frame",
    UNKNOWN: "the game's reader met {0}, which is none of the kinds that it tells apart",
}
# The members of every frame that the game's base handlers read, whatever its command: held by the reads check.
ENVELOPE = {"cmd", "timestamp", "response_status", "response_c", "error_data_array", "_cc_logs"}
# A number that ends a member's name.
SLOT = re.compile(r"(?<=[A-Za-z_])\d+(?=$|[.\[])")
# The frames that answer the login are read as their commands.
LOGIN = "login:"


def lines_of(file, alternatives=True):
    """(kind, pattern, line) for each line of the file: a kind of finding, then what it names, several at once between
    commas where `alternatives` (not in the pending list, whose values may hold commas), a "*" standing for any run
    of characters, and the reason. A blank in a name is written "_"."""
    found = []
    if not file.exists():
        return found
    for line in file.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split(maxsplit=2)
        if len(words) < 2 or words[0] not in KINDS:
            raise ValueError(f"{file.name}: \"{line}\" names no kind of finding and path")
        if alternatives and len(words) < 3:
            raise ValueError(f"{file.name}: \"{line}\" gives no reason")
        names = words[1].split(",") if alternatives else [words[1]]
        patterns = "|".join(".*".join(map(re.escape, name.split("*"))) for name in names)
        found.append((words[0], re.compile(patterns), line))
    return found


class Lines:
    """The lines of a file, found by a finding's kind and name: those that name it whole at once, the others by their
    patterns."""

    def __init__(self, lines, alternatives=True):
        self.all = [line for _, _, line in lines]
        self.whole, self.patterns = {}, []
        for kind, pattern, line in lines:
            words = line.split(maxsplit=2)
            if "*" in words[1] or alternatives and "," in words[1]:
                self.patterns.append((kind, pattern, line))
            else:
                self.whole.setdefault((kind, words[1]), line)

    def matching(self, kind, name):
        """The line that names the finding, or None."""
        line = self.whole.get((kind, name))
        if line is not None:
            return line
        return next((line for line_kind, pattern, line in self.patterns
                     if line_kind == kind and pattern.fullmatch(name)), None)


def merged(records):
    """What the records hold together: the game's requests' paths, what the server looked for in them and whether it
    was ever there, the values of the server's frames (the first and whether it moved), the paths that the game found
    in them, and the values that its readers told from none of their kinds."""
    requested, looked, refused, values, found, unknown = {}, {}, {}, {}, {}, {}
    for record in records:
        for command, paths in record.get("refused_without", {}).items():
            refused.setdefault(command, set()).update(paths)
        for command, paths in record["requested"].items():
            requested.setdefault(command, set()).update(paths)
        for command, paths in record["looked"].items():
            kept = looked.setdefault(command, {})
            for path, held in paths.items():
                kept[path] = kept.get(path, False) or held
        for command, paths in record["values"].items():
            kept = values.setdefault(command, {})
            for path, (first, varied, frames) in paths.items():
                known = kept.get(path)
                kept[path] = (first, varied, frames) if known is None else (
                    known[0], known[1] or varied or known[0] != first, known[2] + frames)
        for kind, paths in record["found"].items():
            found.setdefault(kind.removeprefix(LOGIN), set()).update(path.removeprefix(LOGIN) for path in paths)
        for kind, paths in record["unknown"].items():
            unknown.setdefault(kind.removeprefix(LOGIN), set()).update(path.removeprefix(LOGIN) for path in paths)
    return requested, looked, refused, values, found, unknown


def named(text):
    """A finding's name as the files write it, without blanks."""
    return re.sub(r"\s", "_", text)


def without_items(path):
    """A list's items are read where the list is."""
    while path.endswith("[]"):
        path = path[:-2]
    return path


def parent_of(path):
    """The path of the member or list that holds the path's member or items, or None at the top."""
    if path.endswith("[]"):
        return path[:-2]
    cut = path.rfind(".")
    return path[:cut] if cut > 0 else None


def slots_folded(path):
    """The path with the numbers that end its members' names folded into "#": the slots of one kind, as "pos1.gem2",
    are weighed together."""
    return SLOT.sub("#", path)


def constant_fields(values, found):
    """(path, value) for each field that the game found in the server's frames and that held that one value in every
    frame, over two frames at least. A field is weighed over the frames of every command that carry it at the same
    path, as a lord's march queue in the join's reply, the reload's and the push of his marches, named "*" and the
    path, and named by that path; the numbers that end its members' names are folded ("pos#.gem#")."""
    held = {}
    for command, paths in values.items():
        for path, (first, varied, frames) in paths.items():
            tail = slots_folded(path[len(command):])
            known = held.get(tail)
            if known is None:
                held[tail] = [first, varied, frames]
            else:
                known[1] = known[1] or varied or known[0] != first
                known[2] += frames
    read = {slots_folded(path[len(command):]) for command, paths in found.items() for path in paths}
    return sorted((tail, held[tail][0]) for tail in read
                  if tail in held and not held[tail][1] and held[tail][2] > 1
                  and re.split(r"[.\[]", tail, maxsplit=2)[1] not in ENVELOPE)


def findings(records):
    """Each finding as (kind, name, value shown), of the records together."""
    requested, looked, refused, values, found, unknown = merged(records)
    said = []
    for command, paths in requested.items():
        read = looked.get(command, {})
        # What holds members of which some are looked up one by one: the handler reads it member by member. One of
        # which none is, it takes whole, as a preset that it keeps as it came.
        searched = {without_items(parent) for path in read if (parent := parent_of(path))}

        def is_read(path):
            return without_items(path) in read

        for path in sorted(paths):
            parent = parent_of(path)
            # What an unread member holds is named by the member alone.
            if not is_read(path) and (parent is None or (is_read(parent) and without_items(parent) in searched)):
                said.append((UNREAD, named(f"{command}.{path}"), ""))
    for command, paths in looked.items():
        for path, held in sorted(paths.items()):
            parent = parent_of(path)
            # A member of what was never sent is named by what holds it.
            if not held and (parent is None or paths.get(parent, True)):
                said.append((UNSENT, named(f"{command}.{path}"), ""))
    for command, paths in refused.items():
        held = looked.get(command, {})
        said += [(REFUSED, named(f"{command}.{path}"), "") for path in sorted(paths) if held.get(path)]
    said += [(CONSTANT, named(f"{tail.removeprefix('.')}={value}"), value) for tail, value in constant_fields(values, found)]
    for command, paths in unknown.items():
        said += [(UNKNOWN, path, "") for path in sorted(paths)]
    return said


def verdict(records, everything, monkey):
    """Whether the findings of the records are all excused or pending, and what to say: the figures, each finding that
    fails, and each line of the files that excuses or waits for nothing. What only the monkey's runs find is told and
    not held: its taps, drawn from its seeds, take each run's own turns (`monkey(label)`). Lines that nothing matches
    are held only where every journey ran (`everything`) and wrote its record."""
    silent = sorted(label for label, record in records.items() if record is None)
    written = {label: record for label, record in records.items() if record is not None}
    every = findings(written.values())
    scripted = findings(record for label, record in written.items() if not monkey(label))
    exceptions, pending = Lines(lines_of(EXCEPTIONS)), Lines(lines_of(PENDING, alternatives=False), alternatives=False)
    used = set()

    def matching(kind, name, lines):
        line = lines.matching(kind, name)
        if line is not None:
            used.add(line)
        return line is not None

    names = {(kind, name) for kind, name, _ in scripted}
    held, waiting = [], []
    for kind, name, value in scripted:
        if matching(kind, name, exceptions):
            continue
        (waiting if matching(kind, name, pending) else held).append((kind, name, value))
    told = [(kind, name, value) for kind, name, value in every
            if (kind, name) not in names and not matching(kind, name, exceptions) and not matching(kind, name, pending)]
    counts = {kind: len([finding for finding in scripted if finding[0] == kind]) for kind in KINDS}
    lines = [f"the journeys' requests: {counts[UNREAD]} parameters sent and never read, {counts[UNSENT]} read and never "
             f"sent, {counts[REFUSED]} lacking in a request that was refused; the frames: {counts[CONSTANT]} fields "
             f"that the game reads and that held one value in every frame, {counts[UNKNOWN]} values that a reader told "
             f"from none of its kinds; {len(waiting)} of them pending"]
    whole = everything and not silent
    if silent:
        lines.append(f"no record of what {', '.join(silent)} sent and read")
    lines += [SAID[kind].format(name, value) for kind, name, value in held]
    lines += [SAID[kind].format(name, value) + " (the monkey alone, told, not held)" for kind, name, value in told
              if kind != CONSTANT]
    if constants_told := len([finding for finding in told if finding[0] == CONSTANT]):
        lines.append(f"{constants_told} fields more held one value in every frame of the monkey's plays (told, not "
                     f"held)")
    gone = [line for line in pending.all if line not in used]
    if whole:
        lines += [f"{EXCEPTIONS.name} excuses nothing with: {line}" for line in exceptions.all if line not in used]
        lines += [f"{PENDING.name} waits for what is no longer found: take its line out: {line}" for line in gone]
    # A value that a reader tells from none of its kinds fails wherever it is met.
    failing = [finding for finding in held if whole or finding[0] == UNKNOWN]
    if held and not whole:
        lines.append(f"not held, since not every journey ran: {len(held) - len(failing)} findings")
    idle = [line for line in exceptions.all if line not in used]
    return not (failing or (whole and (gone or idle))), "\n".join(lines)
