"""Without a command: format, walls, names, content, both builds, tests, journeys, gallery and the benchmarks' counts. VOZ_JOBS sets the job count."""

import argparse
import functools
import json
import math
import os
import re
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

import batches
import content_names
import downloads
import googletest
import kept_widgets
import names as shared_names
import request_reads
import shared_keys
import walls
from running import (ENVIRONMENT, JOBS, ROOT, RUNS_AT_ONCE, BuildBeside, FillingRoom, Outcome, Score, announce, build,
                     costliest_first, counted_as, in_parallel, program, run)

JOURNEYS = ROOT / "Tests/Journeys"
# The reasoned exceptions of the journeys' replays of what spends.
SPENDING_EXCEPTIONS = JOURNEYS / "spending-exceptions.txt"
# The rows of the spending table that no journey judges yet: open work, which passes, while a row that a journey
# now judges fails until its line goes.
SPENDING_PENDING = JOURNEYS / "spending-pending.txt"
# What the journeys' games looked for in the server's frames and did not find, what their sandboxes sent, and the
# reasoned exceptions of the check that weighs them.
READS = ROOT / "build/reads"
READS_EXCEPTIONS = JOURNEYS / "reads-exceptions.txt"
# What the check of the game's reads found that the local server does not send yet: open work, not excused. A path or
# push found anew fails; one of this list that the sandboxes now send fails too, until its line goes.
READS_PENDING = JOURNEYS / "reads-pending.txt"
# The members of every frame that the game's base handlers read of each, whatever its command: the status and its code,
# the words of a refusal, the time, the store's attribution events. Each is held to what the frames of any command sent.
ENVELOPE = ("cmd", "timestamp", "response_status", "response_c", "error_data_array", "_cc_logs")
FUZZERS = ROOT / "Tests/Fuzz"
JOURNEY_SECONDS = 600
# A journey's line that runs in batches, each of which a run of its own plays.
BATCHED_LINE = re.compile(r"^cycle hosted \d+ in (\d+) batches\s*$", re.MULTILINE)
LONG_SECONDS = 1800
# Each page of the gallery is opened a few times under the sanitizers, and drawn at three sizes, then opened and closed
# many times, in the optimised build, each time in a game of its own. Neighbouring pages share a run: the start of a
# program (its libraries, the sanitizers' memory, the pictures that it decodes and prepares for the card and keeps,
# which pages of one family share) is paid once for them all. Sixteen to a run cost some 4 % less than eight, and still
# leave some forty runs to spread over the cores.
PAGES_PER_RUN = 16
# The pages on one contact sheet: the gallery puts twelve pictures on a sheet, a page's three sizes each.
PAGES_PER_SHEET = 4
GALLERY_SECONDS = 1800
# The optimised gallery's heap on huge pages, which spares it a tenth of its time. Not the benchmarks': they weigh the
# game's memory as a player's computer holds it.
ON_HUGE_PAGES = ["env", "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"]
RUN_COSTS = ROOT / "build/run-costs.json"
# What each run took at the last measuring, for the order of the runs in a tree that has not yet run them itself.
MEASURED_COSTS = ROOT / "Tools/Check/run-costs.json"
GALLERY_ROW = r"^(?P<verdict>ok|FAILED) +(?P<what>.+)$"
# A frame row adds its share of a frame at 60 Hz after the verdict, a figure and no limit.
BENCH_ROW = r"^(?P<what>.+?) +\S+ +\S+  (?P<verdict>ok|MISSED)(?:   \d+ % of a 60 Hz frame)?$"
# The restless player plays in parts, `monkey-1` and on, each a seed of its own. Together they open at least so many
# distinct screens and windows, as each part prints them.
MONKEY = "monkey"
MONKEY_LEAST_SCREENS = 200
MONKEY_SCREENS = re.compile(r"^monkey: seed \d+ opened \d+ screens: (.*)$", re.MULTILINE)
# Of them, the main scene's hosted screens, out of all that it hosts.
MONKEY_HOSTED = re.compile(r"^monkey: seed \d+ reached \d+ of the (\d+) hosted screens:(.*)$", re.MULTILINE)
# And those that it did not reach; a hosted screen that no part reached is named.
MONKEY_MISSED = re.compile(r"^monkey: seed \d+ missed \d+ hosted screens:(.*)$", re.MULTILINE)
FUZZ_INPUT_SECONDS = 20
# The reply fuzzer runs much of the game on each input, so it hits more features than the entropic schedule can weigh
# quickly: without it, it makes about twice the runs and reaches as far. Its one game keeps what replies bring, so
# nearly every input ends holding more memory than before, which has the fuzzer hunt a leak after it: the input is run
# again, and then the whole heap of the game is scanned, for the first thousand such inputs: with that, it made a fifth
# of the runs. Its leaks are looked for once, when the run ends and the game has gone.
FUZZ_FLAGS = {"ReplyFuzz": ["-entropic=0", "-detect_leaks=0"]}
# The page's reader takes and lets go of memory for nearly every word and rule of a page, and the address sanitizer
# keeps where each was taken: two frames of it rather than five give the page fuzzer a twelfth more runs. The fuzzer's
# program run on a finding's input alone, under the checks' usual options, shows five.
FUZZ_SANITIZER_OPTIONS = {"WebPageFuzz": "malloc_context_size=2"}
RECORDED_SEEDS = ROOT / "build/fuzz/seeds"
# The builds keep the large pictures that their runs prepare for the card, as files named by their bytes' digest, for
# the runs after them. A picture that changed leaves its old file behind, and over many checks the files grow without
# bound (some 14 GB in a tree of a few weeks); a file that no run has read for so many days goes.
PREPARED_FOLDERS = "build/*/prepared"
PREPARED_DAYS_KEPT = 3


def score_rows(score, name, outcome, row_pattern):
    """Scores a program that prints one row for each of its checks."""
    print(outcome.output.rstrip())
    rows = list(re.finditer(row_pattern, outcome.output, re.MULTILINE))
    for row in rows:
        score.add(f"{name} {row['what']}", row["verdict"] == "ok")
    # A program that failed rows ends with an error of its own; one that timed out or was killed also left the rows
    # after its last unrun, whatever the ones it printed said.
    cut_short = re.search(r"(timed out after \S+ s|killed by signal \d+)\s*$", outcome.output)
    if cut_short or (all(row["verdict"] == "ok" for row in rows) and not (rows and outcome.ok)):
        score.add(name, False, f"it did not run to a clean end{': ' + cut_short[1] if cut_short else ''}")


def source_checks():
    """(name, ok, output) for each check of the sources themselves: their format, walls and names, and the checks'
    own tests."""
    outcome = run([ROOT / "scripts/format", "--check"], LONG_SECONDS)
    yield "format (scripts/format mends it)", outcome.ok, outcome.output
    breaches = list(walls.breaches())
    yield "walls", not breaches, "\n".join(breaches)
    clashes = list(batches.clashes())
    yield ("batches (a name that one source brings in means the same in any other of its batch, and none is defined "
           "twice)"), not clashes, "\n".join(clashes)
    kept = list(kept_widgets.breaches())
    yield ("kept widgets (one made once is placed on every fill, kept by a holder that the refill check fills "
           "elsewhere, or excused)"), not kept, "\n".join(kept)
    shared = list(shared_names.breaches())
    yield "names (a notification name of two files is a constant)", not shared, "\n".join(shared)
    missing = list(shared_names.undefined_keys())
    yield "names (every text key of the code has its text)", not missing, "\n".join(missing)
    listed = list(shared_keys.breaches())
    yield "names (every text key shown from several files is listed with its uses)", not listed, "\n".join(listed)
    outcome = run([sys.executable, "-m", "unittest", "discover", "-s", ROOT / "Tools/Check", "-p", "*_test.py"],
                  JOURNEY_SECONDS)
    yield "checks of the checks (Tools/Check/*_test.py)", outcome.ok, outcome.output


def journey_parts(name):
    """The scripts of a journey played in parts, NAME-1 and on, in order; none if it has a script of its own."""
    if (JOURNEYS / f"{name}.journey").exists():
        return []
    parts = [script for script in JOURNEYS.glob(f"{name}-*.journey") if script.stem[len(name) + 1:].isdigit()]
    return sorted(parts, key=lambda script: int(script.stem[len(name) + 1:]))


def journey_runs(names):
    """(label, command, timeout, scoring) for each journey, all of them if none is named; a journey with a line in
    batches has a run for each batch, and one played in parts a run for each part."""
    names = names or sorted(script.stem for script in JOURNEYS.glob("*.journey"))
    # A name without a script of its own stands for the family of its scripts, as `reach` for `reach-*`; numbered parts
    # come in their numbers' order.
    names = [found for name in names for found in
             ([name] if (JOURNEYS / f"{name}.journey").exists() else
              [part.stem for part in journey_parts(name)] or
              sorted(script.stem for script in JOURNEYS.glob(f"{name}-*.journey")) or [name])]

    def scored(label):
        return lambda score, outcome: score.add(label, outcome.ok, outcome.output)

    journey = program("checked", "voz-journey")
    runs = []
    for name in names:
        script = JOURNEYS / f"{name}.journey"
        batches = journey_batches(script)
        if not batches:
            runs.append((f"journey {name}", [journey, script], JOURNEY_SECONDS, scored(f"journey {name}")))
        for batch in range(1, batches + 1):
            label = f"journey {name} {batch}/{batches}"
            runs.append((label, [journey, "--batch", batch, script], JOURNEY_SECONDS, scored(label)))
    return runs


def monkey_screens(outputs):
    """Whether the monkey's parts together opened enough screens, and what to say of it. `outputs` holds what each part
    that ran printed, by its name; None if not every part ran, as when only some are named."""
    parts = [part.stem for part in journey_parts(MONKEY)]
    if not parts or any(part not in outputs for part in parts):
        return None
    union, hosted, missed, silent = set(), set(), set(), []
    hosted_count = 0
    for part in parts:
        printed = MONKEY_SCREENS.findall(outputs[part])
        if not printed:
            silent.append(part)
        for line in printed:
            union.update(line.split())
        for count, line in MONKEY_HOSTED.findall(outputs[part]):
            hosted_count = max(hosted_count, int(count))
            hosted.update(line.split())
        for line in MONKEY_MISSED.findall(outputs[part]):
            missed.update(line.split())
    said = f"the monkey's {len(parts)} parts opened {len(union)} distinct screens, of at least {MONKEY_LEAST_SCREENS}"
    if hosted_count:
        said += f", and reached {len(hosted)} of the {hosted_count} hosted screens"
    if missed - hosted:
        said += f" (not {' '.join(sorted(missed - hosted))})"
    if silent:
        said += f"; {', '.join(silent)} did not say which (failed before the end)"
    return len(union) >= MONKEY_LEAST_SCREENS and not silent, f"{said}:\n{' '.join(sorted(union))}"


def score_monkey(score, outcomes):
    """Holds the monkey's parts to their least number of screens, when all of them ran."""
    outputs = {label.removeprefix("journey "): outcome.output for label, outcome in outcomes
               if label.startswith(f"journey {MONKEY}-")}
    verdict = monkey_screens(outputs)
    if verdict is None:
        return
    ok, said = verdict
    print(said.splitlines()[0], flush=True)
    score.add(f"journey {MONKEY}: at least {MONKEY_LEAST_SCREENS} distinct screens", ok, said)


def journey_records(labels, folder):
    """What each journey that ran wrote in the folder (NAME[.K].json, K its batch), by label; None where a journey that
    ran wrote none."""
    records = {}
    for label in labels:
        words = label.removeprefix("journey ").split()
        name = words[0] + (f".{words[1].split('/')[0]}" if len(words) > 1 else "")
        try:
            records[label] = json.loads((folder / f"{name}.json").read_text())
        except (OSError, ValueError):
            records[label] = None
    return records


def replay_records(labels):
    """What the sandboxes of the journeys that ran played twice (build/replays/NAME[.K].json, written by each run), by
    label; None where a journey that ran wrote none."""
    return journey_records(labels, ROOT / "build/replays")


def spending_exceptions():
    """The reasoned lines of the exceptions file, by what they name: a command, a row, or a row's parameter."""
    return {line.split()[0]: line.split(None, 1)[1] if len(line.split()) > 1 else ""
            for line in SPENDING_EXCEPTIONS.read_text().splitlines() if line.strip() and not line.startswith("#")}


def spending_pending():
    """The rows of the spending table that no journey judges yet, one a line."""
    if not SPENDING_PENDING.exists():
        return set()
    return {line.split()[0] for line in SPENDING_PENDING.read_text().splitlines()
            if line.strip() and not line.startswith("#")}


def replay_verdict(records, everything, exceptions=None, pending=None):
    """Whether every row of the spending table was judged by what the journeys' sandboxes played twice, and what to
    say of it: the figures, the rows that no journey recorded or saw take something, the target parameters that the
    game's requests do not send, and the rows whose second request changed nothing that the player holds and was not
    refused. A row is held to what was played only where every journey ran (`everything`) and wrote its record; a
    reasoned line of the exceptions file spares a row or a parameter."""
    exceptions = spending_exceptions() if exceptions is None else exceptions
    pending = spending_pending() if pending is None else pending
    commands, rows, requests, plays, seconds = {}, set(), 0, 0, 0.0
    # The rows that a scripted journey saw take something: the monkey's turns differ from run to run.
    scripted_takes, scripted_sends = set(), set()
    # The rows that sell goods in a count, and those that a scripted journey bought more than one of.
    goods, scripted_many, weighed = set(), set(), 0
    # The rows whose amounts are worked out, and those whose amounts a scripted journey's play was weighed against.
    worked, scripted_worked, worked_plays = set(), set(), 0
    for label, record in records.items():
        if record is None:
            continue
        if not is_monkey(label):
            scripted_sends.update(record["commands"])
            scripted_takes.update(name for name, command in record["commands"].items() if command.get("spends", 0))
            scripted_many.update(name for name, command in record["commands"].items()
                                 if command.get("weighed_many", 0))
            scripted_worked.update(name for name, command in record["commands"].items() if command.get("worked", 0))
        goods.update(record.get("goods", []))
        worked.update(record.get("worked", []))
        weighed += sum(command.get("weighed", 0) for command in record["commands"].values())
        worked_plays += sum(command.get("worked", 0) for command in record["commands"].values())
        requests += record["requests"]
        seconds += record["seconds"]
        rows.update(record.get("rows", []))
        for name, command in record["commands"].items():
            seen = commands.setdefault(name, {"row": command["row"], "target": command["target"], "plays": 0,
                                              "spends": 0, "gives": 0, "spends_again": 0, "second_refused": 0,
                                              "parameters": set()})
            for key in ("plays", "spends", "gives", "spends_again", "second_refused"):
                seen[key] += command.get(key, 0)
            seen["parameters"].update(command["parameters"])
            plays += command["plays"]
    silent = sorted(label for label, record in records.items() if record is None)
    held = everything and not silent
    # A row is judged by the scripted journeys, whose turns are the same at every run.
    unrecorded = sorted(row for row in rows
                        if row not in scripted_sends and row not in exceptions and row not in pending)
    untaken = sorted(row for row in rows if row in scripted_sends and row not in scripted_takes
                     and row not in exceptions and row not in pending)
    done = sorted(row for row in pending if row in scripted_takes)
    judged = sum(1 for row in rows if row in commands and commands[row]["spends"])
    unweighed = sorted(row for row in goods if row not in scripted_many and row not in exceptions)
    unworked = sorted(row for row in worked if row not in scripted_worked and row not in exceptions)
    said = (f"the sandboxes played {plays} of the {requests} requests that the journeys sent twice, of "
            f"{len(commands)} commands, in {seconds:.1f} s; {judged} of the {len(rows)} rows of the spending table "
            f"were seen to take something, {weighed} purchases of goods weighed against their price lists, and "
            f"{worked_plays} plays whose amounts are worked out weighed against their tables")
    unsent = [f"{name} names {parameter}, which none of its {seen['plays']} requests played sends"
              for name, seen in sorted(commands.items()) if seen["row"]
              for parameter in seen["target"]
              if parameter not in seen["parameters"] and f"{name}.{parameter}" not in exceptions
              ] if held else []
    idle = sorted(name for name, seen in commands.items()
                  if seen["row"] and not seen["spends_again"] and not seen["second_refused"])
    lines = [said]
    if silent:
        lines.append(f"no record of what {', '.join(silent)} played")
    lines += [f"the spending table's target of {line}" for line in unsent]
    if held and unrecorded:
        lines.append(f"rows that no journey sent: {' '.join(unrecorded)}")
    if held and untaken:
        lines.append(f"rows that no journey's request was seen to take something at: {' '.join(untaken)}")
    if held and unweighed:
        lines.append(f"rows that sell goods in a count that no journey bought more than one of: {' '.join(unweighed)}")
    if held and unworked:
        lines.append(f"rows whose amounts are worked out that no journey's play was weighed of: {' '.join(unworked)}")
    if pending:
        lines.append(f"{len(pending)} rows of {SPENDING_PENDING.name} wait for a journey that judges them")
    if held and done:
        lines.append(f"{SPENDING_PENDING.name} lists rows that a journey now judges, whose lines must go: "
                     f"{' '.join(done)}")
    if idle:
        lines.append(f"rows whose second request changed nothing that the player holds and was not refused: "
                     f"{' '.join(idle)}")
    return not (unsent or (held and (unrecorded or untaken or done or unweighed or unworked))), "\n".join(lines)


def score_replays(score, outcomes, everything):
    """Holds the spending table to what the journeys' sandboxes played twice."""
    labels = [label for label, _ in outcomes if label.startswith("journey ")]
    if not labels:
        return
    ok, said = replay_verdict(replay_records(labels), everything)
    print(said, flush=True)
    score.add("journeys: every row of the spending table is judged, and its targets are the game's", ok, said)


def reads_pending(file):
    """The paths and pushes that the check found and the local server does not send yet, one a line."""
    if not file.exists():
        return set()
    return {line.split()[0] for line in file.read_text().splitlines() if line.strip() and not line.startswith("#")}


def reads_exceptions(file):
    """The reasoned exceptions of the check of the game's reads: (pattern, line) for each, where the pattern matches a
    path or a push's command whole, and a "*" in the line stands for any run of characters."""
    exceptions = []
    for line in file.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split(maxsplit=1)
        if len(words) < 2:
            raise ValueError(f"{file.name}: \"{line}\" gives no reason")
        exceptions.append((re.compile(".*".join(map(re.escape, words[0].split("*")))), line))
    return exceptions


# The kind of a frame that answers a login, before its command: the game and the runner tell such frames apart from
# the rest (sandbox::answersLogin, value_reads::expect), and each kind is held to what frames of its own kind sent.
LOGIN = "login:"


def command_of(kind):
    """The command of a kind of frame: "pmui" for "login:pmui"."""
    return kind.removeprefix(LOGIN)


def is_push(command):
    """Whether a frame of the command is one that the server sends of itself: every reply's command begins with "e"."""
    return command_of(command).startswith("p")


def is_monkey(label):
    """Whether a journey's run is one of the monkey's parts."""
    return label.removeprefix("journey ").startswith(MONKEY + "-")


def reads_verdict(records, everything):
    """Whether every member that the journeys' games looked for in a frame and did not find, some journey's sandbox
    sent in a frame of the same kind, and every push that the game handles came in some journey, and what to say of
    it: the figures, and each path and push that failed. A frame's kind is its command, or for the frames that answer
    a login, "login:" and its command: what a push sends later does not stand for what the login's lacked. A frame of
    a kind may leave out what another of the same kind holds. Held only where every journey ran (`everything`) and
    wrote its record."""
    sent, read, handled = {}, {}, set()
    # What the scripted journeys read and their sandboxes sent: the monkey's taps drawn from its seeds take each run's
    # own turns, so what it alone finds is told and held against nothing, lest a run fail at random.
    scripted_sent, scripted_read = {}, {}
    for label, record in records.items():
        if record is None:
            continue
        scripted = not is_monkey(label)
        for command, paths in record["sent"].items():
            sent.setdefault(command, set()).update(paths)
            if scripted:
                scripted_sent.setdefault(command, set()).update(paths)
        for command, paths in record["read"].items():
            read.setdefault(command, set()).update(paths)
            if scripted:
                scripted_read.setdefault(command, set()).update(paths)
        handled.update(record["handled"])
    silent = sorted(label for label, record in records.items() if record is None)
    exceptions = reads_exceptions(READS_EXCEPTIONS)
    used = set()

    def excused(text):
        for pattern, line in exceptions:
            if pattern.fullmatch(text):
                used.add(line)
                return True
        return False

    def anywhere_in(frames):
        return {"*" + path[len(command):] for command, paths in frames.items() for path in paths}

    anywhere, scripted_anywhere = anywhere_in(sent), anywhere_in(scripted_sent)

    def unsent_as(command, path, frames=sent, everywhere=anywhere):
        """The path as the check names it, or None if it was sent. A member of the envelope is held to the frames of
        every kind, and named for all at once."""
        if path in frames.get(command, ()):
            return None
        if path.removeprefix(command + ".") in ENVELOPE:
            path = "*" + path[len(command):]
        return None if path in everywhere else path

    every_unsent = {named for command, paths in read.items() for path in paths
                    if (named := unsent_as(command, path)) and not excused(named)}
    unsent = sorted({named for command, paths in scripted_read.items() for path in paths
                     if (named := unsent_as(command, path)) and not excused(named)})
    monkey_alone = sorted(every_unsent - set(unsent))
    sent_commands = {command_of(kind) for kind in sent}
    pushes = sorted(command for command in handled
                    if is_push(command) and command not in sent_commands and not excused(command))
    pending = reads_pending(READS_PENDING)

    def now_sent(line):
        """Whether the sandbox of a scripted journey sends the path or push of a pending line: work done, whose line
        must go."""
        if "." not in line:
            return line in {command_of(kind) for kind in scripted_sent}
        command = line.split(".", 1)[0]
        if command == "*":
            return line in scripted_anywhere
        return unsent_as(command, line, scripted_sent, scripted_anywhere) is None

    done = sorted(line for line in pending if now_sent(line))
    waiting = len([path for path in sorted(every_unsent) + pushes if path in pending])
    unsent = [path for path in unsent if path not in pending]
    monkey_alone = [path for path in monkey_alone if path not in pending]
    pushes = [command for command in pushes if command not in pending]
    lines = [f"the games looked for {sum(map(len, read.values()))} members that a frame lacked, in frames of "
             f"{len(read)} kinds; the sandboxes sent {sum(map(len, sent.values()))} paths in frames of {len(sent)} "
             f"kinds, of which {len({command_of(kind) for kind in sent if is_push(kind)})} pushes of the "
             f"{len([command for command in handled if is_push(command)])} that the game handles"]
    held = everything and not silent
    if silent:
        lines.append(f"no record of what {', '.join(silent)} read")
    if pending:
        lines.append(f"{waiting} of the {len(pending)} paths and pushes of {READS_PENDING.name} are still unsent")
    if held:
        lines += [f"the game reads {path}, which no sandbox sent" for path in unsent]
        lines += [f"the game handles the push {command}, which no sandbox sent" for command in pushes]
        lines += [f"the monkey alone read {path}, which no sandbox sent (told, not held)" for path in monkey_alone]
        lines += [f"{READS_EXCEPTIONS.name} excuses nothing with: {line}" for _, line in exceptions if line not in used]
        lines += [f"{READS_PENDING.name} lists {line}, which a sandbox now sends: take its line out" for line in done]
    elif unsent or pushes:
        lines.append(f"not held, since not every journey ran: {len(unsent)} paths and {len(pushes)} pushes unsent "
                     f"in these runs")
    return not (held and (unsent or pushes or done)), "\n".join(lines)


def score_reads(score, outcomes, everything):
    """Holds what the game reads of the server's frames to what the journeys' sandboxes sent."""
    labels = [label for label, _ in outcomes if label.startswith("journey ")]
    if not labels:
        return
    ok, said = reads_verdict(journey_records(labels, READS), everything)
    print(said, flush=True)
    score.add("journeys: every field that the game reads of the server, some sandbox sent", ok, said)


def score_request_reads(score, outcomes, everything):
    """Holds what the game sends to what the local server reads, both ways, and the values of the server's frames to
    play that moves them and to the kinds that the game's readers tell apart."""
    labels = [label for label, _ in outcomes if label.startswith("journey ")]
    if not labels:
        return
    ok, said = request_reads.verdict(journey_records(labels, request_reads.PARAMS), everything, is_monkey)
    print(said, flush=True)
    score.add("journeys: every parameter that the game sends the server reads and each that it reads is sent, and "
              "every value that the game reads moves in play and is one that its reader knows", ok, said)


def score_journeys(score, outcomes, everything):
    score_monkey(score, outcomes)
    score_replays(score, outcomes, everything)
    score_reads(score, outcomes, everything)
    score_request_reads(score, outcomes, everything)


def journey_batches(script):
    """How many batches the script's line in batches has; 0 if it has none, or cannot be read (its run tells why)."""
    try:
        found = BATCHED_LINE.search(script.read_text())
    except OSError:
        return 0
    return int(found[1]) if found else 0


def score_gallery(score, outcome):
    score_rows(score, "gallery", outcome, GALLERY_ROW)


def page_names(score, gallery, names):
    """The gallery's pages, those named or all; None if they cannot be listed."""
    listed = run([gallery, "--list", *names], JOURNEY_SECONDS)
    if not listed.ok:
        score.add("gallery", False, listed.output)
        return None
    return listed.output.split()


def page_runs(kind, command, pages, costs=None):
    """(label, work, timeout, scoring) for runs of a few neighbouring pages each, in the list's order. Where the last
    runs measured the pages (`costs`), the runs are as many but cut where they cost alike."""
    groups = balanced_groups(pages, math.ceil(len(pages) / PAGES_PER_RUN), page_costs(kind, pages, costs or {}))
    return [(f"{kind} {index + 1}/{len(groups)}", functools.partial(run_pages, command, group), GALLERY_SECONDS,
             score_gallery) for index, group in enumerate(groups)]


def page_cost_label(kind, page):
    return f"{kind} page {page}"


def page_costs(kind, pages, costs):
    """What each page cost in its last run, its share of that run's seconds; None if no page was measured."""
    measured = {page: costs[page_cost_label(kind, page)] for page in pages if page_cost_label(kind, page) in costs}
    if not measured:
        return None
    usual = sum(measured.values()) / len(measured)
    return [measured.get(page, usual) for page in pages]


def balanced_groups(pages, count, costs):
    """The pages in `count` runs of neighbours, in order: of PAGES_PER_RUN each without costs; with them, cut so that
    the costliest run costs as little as it can, none holding more than twice as many pages."""
    if costs is None:
        return [pages[index * PAGES_PER_RUN:(index + 1) * PAGES_PER_RUN] for index in range(count)]

    def cut(most):
        groups, cost = [[]], 0.0
        for page, page_cost in zip(pages, costs):
            if groups[-1] and (cost + page_cost > most or len(groups[-1]) >= 2 * PAGES_PER_RUN):
                groups.append([])
                cost = 0.0
            groups[-1].append(page)
            cost += page_cost
        return groups

    low, high = max(costs), sum(costs)
    for _ in range(40):
        middle = (low + high) / 2
        low, high = (low, middle) if len(cut(middle)) <= count else (middle, high)
    return cut(high)


def expected_cost(costs, label, work):
    """What a run cost last time; for a run of pages, what its pages cost, since the runs may be cut anew."""
    if isinstance(work, functools.partial) and work.func is run_pages:
        kind = label.split()[0]
        shares = [costs.get(page_cost_label(kind, page)) for page in work.args[1]]
        if None not in shares:
            return sum(shares)
    return costs.get(label, math.inf)


def record_page_costs(costs, label, work, seconds):
    """Shares a run of pages' seconds among its pages, for the next runs to cut by."""
    if isinstance(work, functools.partial) and work.func is run_pages:
        pages = work.args[1]
        for page in pages:
            costs[page_cost_label(label.split()[0], page)] = round(seconds / len(pages), 2)


def row_page(what):
    """The page that a row of the gallery is about: "Page opened, ...", "Page-640x960", "Page opens and closes ..."."""
    return re.split(r"[ -]", what, maxsplit=1)[0]


def run_pages(command, pages, timeout):
    """Runs the pages in one program, in turn. A page that ends it before it has printed its rows fails, and those after
    it run in a program of their own; the output is all that the programs wrote."""
    outputs = []
    ok = True
    while pages:
        outcome = run([*command, *pages], timeout)
        outputs.append(outcome.output)
        ok = ok and outcome.ok
        shown = {row_page(row["what"]) for row in re.finditer(GALLERY_ROW, outcome.output, re.MULTILINE)}
        unshown = [page for page in pages if page not in shown]
        if outcome.ok or not unshown:
            break
        # On a line of its own, as a killed program's last words may end in the middle of one.
        if not outcome.output.endswith("\n"):
            outputs.append("\n")
        outputs.append(f"FAILED {unshown[0]} ended its program\n")
        pages = unshown[1:]
    return Outcome(ok, "".join(outputs))


def gallery_runs(score, names, audit=True):
    """Runs of a few pages each, opened and closed a few times under the sanitizers, after the audit of the hosted
    screens unless told otherwise; None if they cannot be listed."""
    if audit:
        audit_hosted_screens(score)
    gallery = program("checked", "voz-gallery")
    pages = page_names(score, gallery, names)
    if pages is None:
        return None
    return page_runs("pages", [gallery, "--pages"], pages, run_costs())


def cycle_runs(score, names):
    """The runs that draw each page at three sizes and then open and close it many times in the optimised build, where a
    round is quick and the pictures are those of the checked build to the pixel; with the pages, or None if they cannot
    be listed."""
    gallery = program("release", "voz-gallery")
    pages = page_names(score, gallery, names)
    if pages is None:
        return None, None
    return page_runs("cycles", [*ON_HUGE_PAGES, gallery, "--cycles"], pages, run_costs()), pages


# The translation whose pictures of every page are drawn beside the English ones, for the audit that finds English
# shown where the game plays in another language, and texts that its longer words push out of place.
TRANSLATION = "de"


def translation_runs(pages):
    """The runs that draw every page in the translation's language, in the optimised build."""
    gallery = program("release", "voz-gallery")
    command = ["env", f"VOZ_LANGUAGE={TRANSLATION}", *ON_HUGE_PAGES[1:], gallery, "--pictures"]
    return page_runs(f"pictures-{TRANSLATION}", command, pages, run_costs())


def run_cycles(score, names):
    """Runs the cycles, weighs their counts, and puts the contact sheets together."""
    runs, pages = cycle_runs(score, names)
    if pages is None:
        return
    announce("pictures and cycles")
    run_costliest_first(score, runs + translation_runs(pages))
    write_contact_sheets(score, pages)


def run_costliest_first(score, runs, joining=None, room=None):
    """Runs them, each a command or a function of its timeout that gives an outcome, in parallel, the costliest first as
    the last runs measured them, so that no job is left with a long tail; then records what each took. `joining`, if
    given, is asked as runs end for the runs that join the others, and `room` for how many may run at once (see
    `costliest_first`)."""
    costs = run_costs()

    def timed(entry):
        label, work, timeout, _ = entry
        started = time.monotonic()
        with counted_as(label.split()[0]):
            outcome = work(timeout) if callable(work) else run(work, timeout)
        costs[label] = round(time.monotonic() - started, 1)
        record_page_costs(costs, label, work, costs[label])
        return outcome

    outcomes = []
    for (label, _, _, scoring), outcome in costliest_first(timed, runs, lambda entry: expected_cost(costs, *entry[:2]),
                                                           joining, *([room] if room else [])):
        scoring(score, outcome)
        outcomes.append((label, outcome))
    RUN_COSTS.parent.mkdir(parents=True, exist_ok=True)
    RUN_COSTS.write_text(json.dumps(dict(sorted(costs.items())), indent=1) + "\n")
    return outcomes


def run_costs():
    """The seconds that each journey, page and batch of tests took when it last ran here, or at the last measuring."""
    costs = {}
    for path in (MEASURED_COSTS, RUN_COSTS):
        try:
            costs |= {label: float(seconds) for label, seconds in json.loads(path.read_text()).items()}
        except (OSError, ValueError, TypeError, AttributeError):
            pass
    return costs


def audit_hosted_screens(score):
    announce("hosted screens")
    outcome = run([program("checked", "voz-gallery"), "--hosted"], JOURNEY_SECONDS)
    score_rows(score, "hosted", outcome, GALLERY_ROW)


def sheet_shares(pages, runs):
    """The pages in at most `runs` shares of whole contact sheets, each with the number of its first sheet."""
    share = PAGES_PER_SHEET * max(1, math.ceil(len(pages) / PAGES_PER_SHEET / runs))
    return [(first // PAGES_PER_SHEET + 1, pages[first:first + share]) for first in range(0, len(pages), share)]


def sheet_runs(pages, runs):
    """(label, command, timeout, scoring) for putting the pictures on contact sheets, a share of the sheets to each of at
    most `runs` runs."""
    gallery = program("release", "voz-gallery")
    shares = sheet_shares(pages, runs)
    return [(f"sheets {index + 1}/{len(shares)}", [*ON_HUGE_PAGES, gallery, "--sheets", f"--first={first}", *chunk],
             JOURNEY_SECONDS, lambda score, outcome: score_rows(score, "gallery", outcome, GALLERY_ROW))
            for index, (first, chunk) in enumerate(shares)]


def write_contact_sheets(score, pages):
    """Puts the pictures on contact sheets, the runs in parallel."""
    def written(entry):
        label, command, timeout, _ = entry
        with counted_as("sheets"):
            return run(command, timeout)

    for (_, _, _, scoring), outcome in in_parallel(written, sheet_runs(pages, JOBS)):
        scoring(score, outcome)


def run_journeys_and_gallery(score, journeys, pages, everything=False):
    """The journeys and the gallery's pages share the cores: the long ones, such as the monkey, start first.
    `everything`: every journey is among them."""
    gallery = gallery_runs(score, pages) if pages is not None else []
    announce("journeys and gallery" if pages is not None else "journeys")
    score_journeys(score, run_costliest_first(score, (journeys or []) + (gallery or [])), everything)


# The step after which the optimised build begins: the checked build's packer has then drawn the pictures into their
# cache outside the build folders, where the optimised build's packer finds them rather than drawing them too.
CONTENT_PACKED = "Packing the content"


class Arrivals:
    """The runs that join the pool of check_everything as the builds beside it make their programs: each test program's
    batches, the journeys and the gallery's pages as the checked build links them, then, once the optimised build has
    ended, its tests, the cycles and the counts. Called between the pool's ends, it shows what the checked build wrote
    meanwhile and gives the runs that have become ready; None once no more will come. What the runs find is scored only
    once the checked build has ended and its steps have been shown, so that the output reads as the steps ran."""

    def __init__(self, score, sources):
        self.score = score
        self.sources = sources
        self.checked = BuildBeside("checked", told=True)
        self.release = None
        self.joined = set()
        self.held = []
        self.cycled = []
        # The cycles' runs that have not yet ended, once they have begun; the contact sheets join once none is left.
        self.cycling = None
        self.programs = None
        self.stopped = False
        self.filling = FillingRoom()

    def __call__(self):
        if self.stopped:
            return None
        more = []
        if self.checked:
            print(self.checked.new_lines(), end="", flush=True)
            if self.release is None and self.checked.has_ended_step(CONTENT_PACKED):
                self.begin_release()
            more += self.linked_runs(lambda name: self.checked.has_linked(name))
            if self.checked.has_ended():
                more += self.after_checked()
        if self.release and self.release.has_ended():
            more += self.after_release()
        if self.cycling == 0:
            more += self.after_cycles()
        if self.stopped or not (self.checked or self.release or self.cycling):
            return more or None
        return more

    def room(self):
        """How many runs may go at once: while the checked build keeps the cores, a few, for those that it leaves; more
        wherever the cores stand idle all the same (FillingRoom)."""
        return self.filling(max(1, JOBS // 4) if self.checked else RUNS_AT_ONCE)

    def begin_release(self):
        # It packs its content with the checked build's packer, which that build has made by now (cmake/pack-beside).
        self.release = BuildBeside("release", jobs=max(1, JOBS // 2), environment={"VOZ_PACKER_CURRENT": "1"})

    def linked_runs(self, linked):
        """The runs of the checked build's programs that `linked` says are made and that have not yet joined."""
        runs = []
        for name in ("voz-journey", "voz-gallery", *self.test_programs()):
            if name in self.joined or not linked(name):
                continue
            self.joined.add(name)
            if name == "voz-journey":
                runs += journey_runs([])
            elif name == "voz-gallery":
                runs += gallery_runs(self.score, [], audit=False) or []
            else:
                runs += googletest.batch_runs(self.score, "checked", [name], pooled=True)
        return [(label, work, timeout, self.scored_later(scoring)) for label, work, timeout, scoring in runs]

    def test_programs(self):
        """The checked build's test programs, as its folder defines them: asked once the content is packed, long after the
        folder was configured (again, if a source came or went) and well before the first test program links."""
        if self.programs is None and (not self.checked or self.checked.has_ended_step(CONTENT_PACKED)):
            self.programs = googletest.programs_of("checked")
        return self.programs or []

    def scored_later(self, scoring):
        def scored(score, outcome):
            if self.checked:
                self.held.append(lambda: scoring(score, outcome))
            else:
                scoring(score, outcome)
        return scored

    def after_checked(self):
        """Ends the checked build: its verdict, the sources' checks, the downloads and the hosted screens, and the runs of
        the programs that it did not have to make again."""
        built = self.checked.finish(self.score, step=False)
        checked, self.checked = self.checked, None
        # Only where the whole build failed is the content built alone, to tell whether anything can run.
        content = built or build(self.score, "checked", "content")
        announce("format, walls and names, begun beside the build")
        for row in self.sources.result():
            self.score.add(*row)
        if not content:
            self.stopped = True
            return []
        missing = list(downloads.breaches(ROOT / "build/checked/content"))
        self.score.add("downloads (every picture and animation that the code names is served)", not missing,
                       "\n".join(missing))
        missing = list(content_names.breaches(ROOT / "build/checked/content"))
        self.score.add("content (every picture, layout, sound and table row that the code spells is packed)", not missing,
                       "\n".join(missing))
        if self.release is None:
            self.begin_release()
        self.programs = None
        if built and not self.test_programs():
            self.score.add("test checked", False, "the build defines no test program")
        # Programs that were already made print no step; after a failed build only those that it linked run.
        more = self.linked_runs(lambda name: built or checked.has_linked(name))
        if built or "voz-gallery" in self.joined:
            audit_hosted_screens(self.score)
        announce("tests, journeys, gallery, pictures and cycles")
        for scoring in self.held:
            scoring()
        self.held = []
        return more

    def after_release(self):
        release, self.release = self.release, False
        if not release.finish(self.score, step=False):
            return []
        cycles, pages = cycle_runs(self.score, [])
        self.cycled.extend(pages or [])
        self.cycling = len(cycles or [])
        return (googletest.batch_runs(self.score, "release", pooled=True) +
                [(label, work, timeout, self.counted_down(scoring)) for label, work, timeout, scoring in cycles or []] +
                (translation_runs(pages) if pages else []) + (count_runs(self.score) or []))

    def counted_down(self, scoring):
        def scored(score, outcome):
            scoring(score, outcome)
            self.cycling -= 1
        return scored

    def after_cycles(self):
        """The contact sheets of the pictures that the cycles drew, which join the runs that are left, in more shares
        than the cores, so that they end together."""
        self.cycling = None
        return sheet_runs(self.cycled, 2 * JOBS) if self.cycled and not self.stopped else []


def check_everything(score, _):
    # The sources' own checks take a core for half a minute, beside the builds. The checked build begins at once and
    # shows its steps as they end; the optimised one begins beside it once the content is packed. Every test program,
    # the journeys, the gallery's pages and then the optimised build's runs share one pool, each joining as its program
    # is made, and the contact sheets once the cycles have drawn their pictures, the longest runs first: the cores stay
    # busy from the first compilation to the last run.
    with ThreadPoolExecutor(1) as beside:
        sources = beside.submit(lambda: list(source_checks()))
        announce("build checked")
        arrivals = Arrivals(score, sources)
        try:
            score_journeys(score, run_costliest_first(score, [], arrivals, arrivals.room), True)
        finally:
            for build_beside in (arrivals.checked, arrivals.release):
                if build_beside:
                    build_beside.__exit__()


def check_journeys(score, options):
    if build(score, "checked", "voz-journey"):
        run_journeys_and_gallery(score, journey_runs(options.names), None, not options.names)


def check_gallery(score, options):
    if build(score, "checked", "voz-gallery"):
        run_journeys_and_gallery(score, [], options.names)
    if build(score, "release", "voz-gallery"):
        run_cycles(score, options.names)


def check_cycles(score, options):
    if build(score, "release", "voz-gallery"):
        run_cycles(score, options.names)


def check_bench(score, options):
    if build(score, "release", "voz-bench"):
        # Timed against a bare window as a player's device draws: with the renderer's threads, one for each core that
        # the run may use (taskset narrows them), since more than that only take turns on them.
        os.environ["LP_NUM_THREADS"] = str(len(os.sched_getaffinity(0)))
        # And with the player's folder where a player's would be, on the disk, not in the runs' memory (ENVIRONMENT).
        os.environ["TMPDIR"] = tempfile.gettempdir()
        outcome = run([program("release", "voz-bench"), *options.names], LONG_SECONDS)
        score_rows(score, "bench", outcome, BENCH_ROW)


def run_counts(score, names=()):
    """The benchmark's rows that count rather than time (draw calls, screens never shown, memory against a bare window)
    in the optimised build: they take seconds, and do not depend on how busy the computer is."""
    announce("counts")
    outcome = run([program("release", "voz-bench"), "--counts", *names], JOURNEY_SECONDS)
    score_rows(score, "counts", outcome, BENCH_ROW)


def count_runs(score):
    """(label, command, timeout, scoring) for each of the counts, to run beside other work; None if they cannot be
    listed."""
    bench = program("release", "voz-bench")
    listed = run([bench, "--counts", "--list"], JOURNEY_SECONDS)
    if not listed.ok:
        score.add("counts", False, listed.output)
        return None
    return [(f"counts {name}", [bench, "--counts", name], JOURNEY_SECONDS,
             lambda score, outcome: score_rows(score, "counts", outcome, BENCH_ROW))
            for name in listed.output.split()]


def check_counts(score, options):
    if build(score, "release", "voz-bench"):
        run_counts(score, options.names)


def check_tsan(score, _):
    # The software renderer is not instrumented, so its own threads would show as races: it draws without them, as in
    # every run of the checks.
    if build(score, "tsan"):
        googletest.run_all(score, "tsan")


def fuzz(name, seconds):
    subject = name.removesuffix("Fuzz")
    corpus, findings = (ROOT / "build/fuzz" / kind / subject for kind in ("corpus", "findings"))
    for folder in (corpus, findings):
        folder.mkdir(parents=True, exist_ok=True)
    flags = [f"-max_total_time={seconds}", f"-timeout={FUZZ_INPUT_SECONDS}", f"-artifact_prefix={findings}/",
             *FUZZ_FLAGS.get(name, [])]
    seeds = [FUZZERS / "Seeds" / subject, RECORDED_SEEDS / subject]
    folders = [corpus, *(folder for folder in seeds if folder.is_dir())]
    environment = []
    if name in FUZZ_SANITIZER_OPTIONS:
        options = os.environ.get("ASAN_OPTIONS", ENVIRONMENT["ASAN_OPTIONS"])
        environment = ["env", f"ASAN_OPTIONS={options}:{FUZZ_SANITIZER_OPTIONS[name]}"]
    return run([*environment, program("fuzz", name), *flags, *folders], seconds + LONG_SECONDS)


def record_reply_seeds(score):
    """Has the test that sends every request keep the sandbox's answers, so that each handler starts from a valid reply."""
    if not build(score, "checked", "game-tests"):
        return
    announce("recording replies")
    os.environ["VOZ_REPLY_SEEDS"] = str(RECORDED_SEEDS / "Reply")
    outcome = run([program("checked", "game-tests"), "--gtest_filter=EveryRequestTest.*"], LONG_SECONDS)
    del os.environ["VOZ_REPLY_SEEDS"]
    score.add("recording replies", outcome.ok, outcome.output)


def check_fuzz(score, options):
    names = sorted(source.stem for source in FUZZERS.glob("*Fuzz.cpp"))
    record_reply_seeds(score)
    if not build(score, "fuzz", *names):
        return
    announce(f"fuzz, {options.seconds} s each")
    for name, outcome in in_parallel(lambda name: fuzz(name, options.seconds), names):
        for summary in re.findall(r"^(?:Done \d+ runs|Fed replies).*", outcome.output, re.MULTILINE):
            print(f"{name}: {summary}")
        score.add(name, outcome.ok, re.sub(r"(?m)^#\d+\t.*\n", "", outcome.output))


def parse_options():
    parser = argparse.ArgumentParser(prog="./check", description=__doc__)
    parser.set_defaults(check=check_everything)
    commands = parser.add_subparsers()

    def command(name, check, summary):
        subparser = commands.add_parser(name, help=summary)
        subparser.set_defaults(check=check)
        return subparser

    command("journey", check_journeys, "play the named journeys, or all").add_argument("names", nargs="*")
    command("gallery", check_gallery, "open, draw, audit and cycle the named screens, or all").add_argument("names", nargs="*")
    command("cycles", check_cycles, "draw, audit and cycle the named screens, or all, unsanitized").add_argument("names", nargs="*")
    command("bench", check_bench, "run the named benchmarks, or all").add_argument("names", nargs="*")
    command("counts", check_counts, "run the benchmarks' named counts, or all").add_argument("names", nargs="*")
    command("tsan", check_tsan, "run the tests under the thread sanitizer")
    command("fuzz", check_fuzz, "run every fuzzer").add_argument("seconds", nargs="?", type=int, default=60)
    return parser.parse_args()


def forget_stale_prepared_pictures(now=None):
    """Deletes the prepared pictures that no run has read (or written) for PREPARED_DAYS_KEPT days; the file system's
    reading times move at least once a day."""
    oldest = (now if now is not None else time.time()) - PREPARED_DAYS_KEPT * 24 * 3600
    for folder in ROOT.glob(PREPARED_FOLDERS):
        for file in folder.iterdir():
            try:
                seen = file.stat()
                if max(seen.st_atime, seen.st_mtime) < oldest:
                    file.unlink()
            except OSError:
                pass  # taken by a run beside this one


def main():
    options = parse_options()
    forget_stale_prepared_pictures()
    score = Score()
    options.check(score, options)
    return score.finish()


if __name__ == "__main__":
    sys.exit(main())
