"""Every widget that a map or a window keeps, made once and filled again, is placed again where it shows now.

A member that a function makes only while it has none (`if (!panel) { panel = ...; panel->setPosition(...); }`) and
places nowhere else in that function is placed only when it is made: a holder that fills it again at another place (the
world map at another kingdom's centre, a window for another record) leaves it where it first stood. Each such widget
that the scan finds is either kept by a holder of kept widgets (`game::ui::RefilledHolder`), whose fill at another place
the check of what fills again compares with a new holder's, or listed in `kept-widgets-exceptions.txt` with the reason
why its place never changes, as "path: member  # reason". A listed one that the scan no longer finds is reported too,
so that the list stays true.
"""

import re
from pathlib import Path

from names import masked
from running import ROOT

EXCEPTIONS = Path(__file__).with_name("kept-widgets-exceptions.txt")
HOLDER = "RefilledHolder"

MEMBER = r"[A-Za-z_]\w*(?:(?:->|\.)[A-Za-z_]\w*)*"
GUARD = re.compile(rf"\bif\s*\(\s*(?:!\s*({MEMBER})|({MEMBER})\s*==\s*nullptr|nullptr\s*==\s*({MEMBER}))\s*\)\s*\{{")
PLACING = r"\s*->\s*(?:setPosition\w*|setAnchorPoint|setContentSize|setScale\w*)\s*\("
# A brace that opens a scope of declarations, not code: what stands before it since the last statement says so.
SCOPE = re.compile(r"(?:\bnamespace\b[^;{}]*|\b(?:class|struct|union|enum)\b[^;{}()]*|\bextern\s*\"C\"\s*)$")


def closing(text, opening):
    """The offset of the brace that closes the one at `opening`."""
    depth = 0
    for at in range(opening, len(text)):
        if text[at] == "{":
            depth += 1
        elif text[at] == "}":
            depth -= 1
            if depth == 0:
                return at
    return len(text)


def function_at(text, offset):
    """(start, end) of the body of the function that holds the offset: the outermost brace round it that is code."""
    stack = []
    for at in range(offset):
        if text[at] == "{":
            since = max(text.rfind(";", 0, at), text.rfind("}", 0, at), text.rfind("{", 0, at)) + 1
            stack.append((at, bool(SCOPE.search(text[since:at].strip()))))
        elif text[at] == "}" and stack:
            stack.pop()
    for opening, scope in stack:
        if not scope:
            return opening, closing(text, opening)
    return 0, len(text)


def kept_widgets(path, text):
    """(line, member) of each member that the source makes under a guard and places only there."""
    text = masked(text)
    for guard in GUARD.finditer(text):
        member = next(name for name in guard.groups() if name)
        opening = guard.end() - 1
        end = closing(text, opening)
        block = text[opening:end]
        name = re.escape(member)
        if not re.search(rf"(?<![\w>.]){name}\s*=(?!=)", block) or not re.search(name + PLACING, block):
            continue
        start, finish = function_at(text, guard.start())
        if re.search(rf"(?<![\w>.]){name}{PLACING}", text[start:opening] + text[end:finish]):
            continue
        yield text.count("\n", 0, guard.start()) + 1, member


def is_holder(path):
    """Whether the source, or its header, declares a holder of kept widgets."""
    return any(file.is_file() and HOLDER in file.read_text(errors="replace")
               for file in (path, path.with_suffix(".h")))


def exceptions(path=EXCEPTIONS):
    """The "path: member" of each kept widget whose place never changes."""
    if not path.exists():
        return set()
    lines = (line.split("#")[0].strip() for line in path.read_text().splitlines())
    return {re.sub(r"\s*:\s*", ": ", line, count=1) for line in lines if line}


def breaches_among(sources, excused, holders=()):
    """The findings for (path, text) pairs: kept widgets neither held nor excused, then excuses that match none."""
    found = set()
    for path, text in sources:
        for line, member in kept_widgets(path, text):
            key = f"{path}: {member}"
            found.add(key)
            if key not in excused and path not in holders:
                yield (f"{path}:{line}: {member} is placed only when it is made: place it again on every fill, make "
                       f"its holder a {HOLDER}, or say in {EXCEPTIONS.name} why its place never changes")
    for key in sorted(excused - found):
        yield f"{EXCEPTIONS.name}: {key} is kept no longer as it says: remove its line"


def breaches():
    sources, holders = [], set()
    for file in sorted((ROOT / "Classes").rglob("*.cpp")):
        path = file.relative_to(ROOT).as_posix()
        sources.append((path, file.read_text(errors="replace")))
        if is_holder(file):
            holders.add(path)
    return breaches_among(sources, exceptions(), holders)
