"""Every text key that the code shows in more than one place is listed with its uses, and a word on why it reads right
in each.

A key that one screen shows and another borrows reads as the first screen's author wrote it: a label for the power lost
in a battle is not a label for a member's power. Where a key is used from more than one file, the list
(`Content/Texts/shared-keys.txt`) names it with each of its uses, a file and the function or table there that shows it,
under a line that says why its English and German read right in all of them. The step fails on a key used from several
files that the list lacks, and on a use that the list names and the code no longer has, so that a new borrower is read
against the key's other uses before it lands.

A use is a literal key, as the texts step sees it (`names.undefined_keys`), or a constant of a header that holds one
(`kOk = "B100033"`) where another file names it; a class's own constant counts where its class's files or `Class::kName`
name it. Keys that the code builds, or reads from tables, are not seen.
"""

import bisect
import re
from collections import defaultdict
from pathlib import Path

import names
from running import ROOT

LIST = "Content/Texts/shared-keys.txt"
# The start of a definition at the file's left edge: a function's head up to its bracket, or a table's name.
DEFINITION = re.compile(
    r"^(?![ \t}#\n]|namespace\b|using\b|template\b|case\b|default\b)([^\n;{}()=]*?)([\w:~]+)\s*[({=\[]", re.MULTILINE)
# A header's constant that holds the literal after it: inline constexpr char kOk[] = "B100033";
HEADER_CONSTANT = re.compile(r"([^;{}]*?)\b(k\w+)\s*(?:\[\s*\])?\s*=\s*$")
# A line of the list: a key first, then its uses indented under it, each a file and a place; a "#" line says why the
# keys under it read right in all their uses.
USE_LINE = re.compile(r"^\s+(\S+)\s+(\S+)\s*$")
KEY_LINE = re.compile(r"^(\S+)(?:\s.*)?$")


def places(text):
    """(offset, name) of each definition that a file begins at its left edge: a function's or a table's."""
    return [(match.start(), match.group(2).split("::")[-1] or match.group(2)) for match in DEFINITION.finditer(text)]


def place(definitions, offset):
    """The function or table that an offset stands in: the last definition begun before it."""
    at = bisect.bisect_right(definitions, (offset, "")) - 1
    return definitions[at][1] if at >= 0 else "(file)"


def uses_in(texts, defined):
    """{key: {(file, place)}} of every text key that the code shows, from literals and from headers' constants."""
    uses = defaultdict(set)
    constants = defaultdict(set)
    for path, text in sorted(texts.items()):
        definitions = places(text)
        keys = {match.start(match.lastindex) - 1 for match in names.KEYS.finditer(text)}
        for value, offset in names.literals(text):
            if not (names.TEXT_KEY.fullmatch(value) and value in defined and offset not in keys):
                continue
            constant = HEADER_CONSTANT.search(text, max(0, offset - 120), offset) if path.endswith(".h") else None
            if constant:
                # A class's own constant is named as Class::kName, or bare in its class's own files.
                owner = Path(path).stem if re.search(r"\bstatic\b", constant.group(1)) else ""
                constants[constant.group(2)].add((value, path, owner))
                continue
            uses[value].add((path, place(definitions, offset)))
    if not constants:
        return uses
    alternatives = "|".join(sorted(constants))
    spelled = re.compile(rf"(?<![\w.>])((?:\w+::)*)({alternatives})\b(?!\s*(?:\[\s*\d*\s*\])?\s*(?:=[^=]|\{{))")
    defines = re.compile(rf"\b({alternatives})\s*(?:\[\s*\d*\s*\])?\s*(?:=[^=]|\{{)")
    referenced = set()
    for path, text in texts.items():
        # A file that defines a constant of that name itself means its own where it does not qualify it.
        own = {match.group(1) for match in defines.finditer(text)}
        stem = Path(path).stem.split("_")[0]
        definitions = None
        for match in spelled.finditer(text):
            qualifier, constant = match.group(1), match.group(2)
            for value, home, owner in constants[constant]:
                if path == home or (constant in own and not qualifier):
                    continue
                if owner and not (qualifier.endswith(f"{owner}::") or (not qualifier and stem == owner)):
                    continue
                referenced.add((constant, home))
                definitions = places(text) if definitions is None else definitions
                uses[value].add((path, place(definitions, match.start())))
    # A header's constant that no other file names is a use where it stands.
    for constant, held in constants.items():
        for value, home, _ in held:
            if (constant, home) not in referenced:
                uses[value].add((home, constant))
    return uses


def shared_in(uses):
    """The keys of `uses` that more than one file shows."""
    return {key: found for key, found in uses.items() if len({path for path, _ in found}) > 1}


def listed(text):
    """{key: {(file, place)}} of a list's text."""
    found = defaultdict(set)
    key = None
    for line in text.splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        use = USE_LINE.match(line)
        if use and line[0].isspace():
            if key:
                found[key].add((use.group(1), use.group(2)))
        else:
            key = KEY_LINE.match(line).group(1)
            found[key]
    return found


def breaches_in(uses, written):
    """A message for each shared use that the list lacks, and for each use that it names and the code does not have."""
    shared = shared_in(uses)
    for key in sorted(shared):
        for path, where in sorted(shared[key] - written.get(key, set())):
            yield f"{LIST}: the key {key} is shown in {path} ({where}) too; list that use and read the key there"
    for key in sorted(written):
        gone = sorted(written[key] - uses.get(key, set()))
        for path, where in gone:
            yield f"{LIST}: the key {key} is no longer shown in {path} ({where})"
        if key not in shared and not gone:
            yield f"{LIST}: the key {key} is shown from one file only now; take it off the list"


def breaches(root=ROOT):
    written = Path(root) / LIST
    yield from breaches_in(uses_in(names.sources(), names.text_keys()),
                           listed(written.read_text()) if written.exists() else {})
