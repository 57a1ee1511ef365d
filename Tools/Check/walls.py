"""Which parts of the tree may include which: see docs/architecture.md."""

import os
import re

from running import ROOT

FOLDERS = ("Classes", "Desktop", "Engine", "Sandbox", "Tools")
INCLUDE = re.compile(r'\s*#\s*include\s*["<]([^">]+)[">]')

# The files that a wall holds in, the includes that it forbids them, and the rule in words.
WALLS = (
    (r"Engine/", r"(Classes|Desktop|Sandbox|Tools|Tests)/", "Engine includes nothing else of ours"),
    (r"Sandbox/", r"Classes/(?!.*(\.pb|_generated)\.h$)(?!Constants/Names/\w+Names\.h$)",
     "Sandbox takes only the message schemas and the shared names, with the table of what spends, from Classes"),
    (r"Sandbox/", r"Desktop/", "Sandbox includes nothing from Desktop"),
    (r"Classes/", r"(Desktop|Sandbox|Tools|Tests)/", "Classes stands on Engine alone"),
    (r"Classes/", r"SDL", "Classes includes no SDL"),
)

# The floors of Classes, bottom to top. A file includes only its own floor and those below; the files at the top of
# Classes (the application's start) stand on all of them.
FLOORS = (("Plugin", "Constants"), ("Config",), ("Data",), ("Logic",), ("Controller",), ("View",))

# The upward calls that the design allows, each with its reason: the files that make them, what they include, and why.
# They stand in source files only, never in a header, so that nothing below sees an upper floor's types. Whatever else
# a lower floor needs of a higher one it declares as a hook of its own (Constants/Hook.h), which the higher floor
# provides as the library loads: the player's state that the tables read (Config/PlayerFacts.h), the requests that the
# records start (Data/LogicCalls.h), what the platform facades ask of the game (Plugin/GameCalls.h).
UPWARD = (
    (r"Classes/", r"Classes/View/UIManager\.h$", "the door from a lower floor to the scene"),
    (r"Classes/", r"Classes/View/MainScene\.h$", "the scene's shows and closes of hosted screens, reached through UIManager"),
    (r"Classes/", r"Classes/View/CommonPopupLayer\.h$", "the small shared windows, which open with one static call"),
    (r"Classes/", r"Classes/Controller/[A-Za-z]+Controller\.h$", "a controller's operation, where a flow starts"),
    (r"Classes/Controller/", r"Classes/View/", "a controller's flow drives the screens that it reaches through the scene"),
    (r"Classes/Plugin/SFSClient\.cpp$", r"Classes/Logic/ExtensionHandler\.h$", "the client hands each reply to its handler"),
    (r"Classes/Plugin/AsyncTaskManager\.cpp$", r"Classes/Config/ConfigManager\.h$",
     "the worker's timer loads the tables beside the notifications"),
    (r"Classes/Plugin/Extension/EngineExtensionHelper\.cpp$", r"Classes/Config/LanguageConfig\.h$",
     "the engine's layouts take their texts from the language table"),
)


def floor_of(path):
    """The floor's index of a file of Classes, or None for a file on no floor: the message schemas, generated where
    their messages are kept, are formats that every floor reads."""
    if re.search(r"(\.pb|_generated)\.h$", path) or not (match := re.match(r"Classes/([^/]+)/", path)):
        return None
    return next((index for index, names in enumerate(FLOORS) if match[1] in names), None)


def upward_reason(path, included):
    """Why the design lets the file include a higher floor, or None if it does not."""
    if not path.endswith(".cpp"):
        return None
    return next((reason for files, pattern, reason in UPWARD if re.match(files, path) and re.match(pattern, included)),
                None)


def breaches_in(path, text):
    """Yields a message for each forbidden include in the file `path`, which is given from the root."""
    walls = [(forbidden, rule) for files, forbidden, rule in WALLS if re.match(files, path)]
    own = floor_of(path)
    for number, line in enumerate(text.splitlines(), 1):
        if not (include := INCLUDE.match(line)):
            continue
        included = include[1]
        if ".." in included.split("/"):
            included = os.path.normpath(os.path.join(os.path.dirname(path), included))
        for forbidden, rule in walls:
            if re.match(forbidden, included):
                yield f"{path}:{number}: {included}: {rule}"
        above = floor_of(included)
        if own is None or above is None or above <= own or upward_reason(path, included):
            continue
        yield (f"{path}:{number}: {included}: {'/'.join(FLOORS[own])} includes no higher floor "
               f"({'/'.join(FLOORS[above])}); see the upward calls in Tools/Check/walls.py")


def breaches_among(files):
    """The breaches of the files, pairs of path and text."""
    for path, text in files:
        yield from breaches_in(path, text)


def breaches():
    def files():
        for folder in FOLDERS:
            for file in sorted((ROOT / folder).rglob("*")):
                if file.suffix in (".h", ".cpp"):
                    yield str(file.relative_to(ROOT)), file.read_text(errors="replace")

    yield from breaches_among(files())
