"""Which parts of the tree may include which: see docs/architecture.md."""

import os
import re

from running import ROOT

FOLDERS = ("Classes", "Desktop", "Engine", "Sandbox", "Tools")
INCLUDE = re.compile(r'\s*#\s*include\s*["<]([^">]+)[">]')

# The files that a wall holds in, the includes that it forbids them, and the rule in words.
WALLS = (
    (r"Engine/", r"(Classes|Desktop|Sandbox|Tools|Tests)/", "Engine includes nothing else of ours"),
    (r"Sandbox/", r"Classes/(?!.*(\.pb|_generated)\.h$)", "Sandbox takes only the message schemas from Classes"),
    (r"Sandbox/", r"Desktop/", "Sandbox includes nothing from Desktop"),
    (r"Classes/", r"(Desktop|Sandbox|Tools|Tests)/", "Classes stands on Engine alone"),
    (r"Classes/", r"SDL", "Classes includes no SDL"),
    (r"Classes/(Config|Data|Logic)/.*\.h$", r"Classes/(Controller|View)/", "no header looks up to Controller or View"),
)


def breaches_in(path, text):
    """Yields a message for each forbidden include in the file `path`, which is given from the root."""
    walls = [(forbidden, rule) for files, forbidden, rule in WALLS if re.match(files, path)]
    for number, line in enumerate(text.splitlines(), 1):
        if not (include := INCLUDE.match(line)):
            continue
        included = include[1]
        if ".." in included.split("/"):
            included = os.path.normpath(os.path.join(os.path.dirname(path), included))
        for forbidden, rule in walls:
            if re.match(forbidden, included):
                yield f"{path}:{number}: {included}: {rule}"


def breaches():
    for folder in FOLDERS:
        for file in sorted((ROOT / folder).rglob("*")):
            if file.suffix in (".h", ".cpp"):
                yield from breaches_in(str(file.relative_to(ROOT)), file.read_text(errors="replace"))
