"""Every picture and animation that the code names for the content server is in the packed content.

The code asks the content server for a picture through `ImageDownloaderNode::downloadImage` and
`ImageDownloadController::downloadImage` ("image/NAME.png"), and for an animation through
`ArmatureDownloadController::downloadArmature` ("csb/NAME.csb"). Where such a call names its picture or animation as a
literal, or as a constant of text that Classes defines, the packed content must serve that file. A constant that lists
several names apart by commas, in a file that downloads animations, is such a list. A picture that `Fill::image` or
`game::ui::setImage` shows is fetched when no sheet has it, so it must be in a sheet, a packed file or the server's
pictures.

Names that the code builds from a table's values are the tables' pictures, which the packer checks and serves, and
what a journey asks for at run time is checked by the journey itself.
"""

import re
from pathlib import Path

from running import ROOT

FOLDER = "Classes"
LITERAL = re.compile(r'^"((?:[^"\\\n]|\\.)*)"$')
WRAPPED = re.compile(r"^std::string(?:_view)?\s*\((.*)\)$")
IDENTIFIER = re.compile(r"^(?:\w+::)*(k\w+)$")
CONSTANT = re.compile(r'\bconstexpr\s+(?:const\s+)?char\s*(?:const\s*)?(?:\*\s*)?(k\w+)\s*(?:\[\])?\s*=\s*"([^"\\\n]*)"')
# Child names of layouts, which the widget form of a download takes before the picture.
WIDGET_NAME = re.compile(r"^(Image|Panel|Button|Label|Sprite|ListView|Node)_\w*$")
CHOICE = re.compile(r"^[^?]+\s\?\s(.+)\s:\s([^:?]+)$")
NAME_LIST = re.compile(r"^\w+(,\w+)+$")

IMAGE_CALLS = ("ImageDownloaderNode::downloadImage", "ImageDownloadController::downloadImage")
# The calls that show a picture, and the place of its name among their arguments.
SHOWING_CALLS = (("Fill::image", (1,)), ("ui::setImage", (2,)))


def calls(text, callee):
    """(line, arguments) of each call of `callee` in the text, its arguments split at the commas outside brackets."""
    for match in re.finditer(re.escape(callee) + r"\s*\(", text):
        depth, start, arguments, index = 1, match.end(), [], match.end()
        while index < len(text) and depth:
            char = text[index]
            if char in "\"'":
                index += 1
                while index < len(text) and text[index] != char:
                    index += 2 if text[index] == "\\" else 1
            elif char in "([{":
                depth += 1
            elif char in ")]}":
                depth -= 1
                if not depth:
                    arguments.append(text[start:index].strip())
            elif char == "," and depth == 1:
                arguments.append(text[start:index].strip())
                start = index + 1
            index += 1
        yield text.count("\n", 0, match.start()) + 1, arguments


def value(argument, constants):
    """The text that an argument stands for, if it is a literal or a constant; else None."""
    argument = WRAPPED.sub(r"\1", argument)
    literal = LITERAL.match(argument)
    if literal:
        return literal.group(1)
    identifier = IDENTIFIER.match(argument)
    return constants.get(identifier.group(1)) if identifier else None


def branches(argument):
    """The two outcomes of a choice `test ? a : b`, or the argument itself."""
    choice = CHOICE.match(argument)
    return [choice.group(1), choice.group(2)] if choice else [argument]


def image_names(callee, arguments, constants):
    """The arguments of a picture download that name its picture. The controller takes it first; the widget form of
    the node takes it after the widget and a child's name, the sprite form after the sprite."""
    if callee == "ImageDownloadController::downloadImage":
        return arguments[:1]
    if len(arguments) == 3:
        child = value(arguments[1], constants)
        return arguments[2:3] if child and WIDGET_NAME.match(child) else arguments[1:2]
    return arguments[2:3]


class Content:
    """What a packed content folder holds."""

    def __init__(self, folder):
        self.folder = Path(folder)
        index = self.folder / "app/plist/index.plist"
        text = index.read_text() if index.exists() else ""
        self.frames = set(re.findall(r"<key>([^<]+)</key>", text))

    def serves(self, path):
        return (self.folder / "server" / path).is_file()

    def shows(self, picture):
        name = picture if picture.endswith(".png") else picture + ".png"
        return (name in self.frames or (self.folder / "app/ui/new" / name).is_file() or
                (self.folder / "app" / name).is_file() or self.serves("image/" + name))


def sources(root):
    return sorted(path for pattern in ("*.cpp", "*.h") for path in (root / FOLDER).rglob(pattern))


def constants_of(files):
    """The text constants of Classes, by name: the first of a name. A file's own come first within the file."""
    found = {}
    for path, text in files.items():
        for name, text_value in CONSTANT.findall(text):
            found.setdefault(name, text_value)
    return found


def breaches(content_folder, root=ROOT):
    """'file:line: ...' for each name that the code asks for and the content lacks."""
    content = Content(content_folder)
    files = {path: path.read_text(errors="replace") for path in sources(Path(root))}
    shared = constants_of(files)
    for path, text in files.items():
        constants = {**shared, **dict(CONSTANT.findall(text))}
        where = path.relative_to(root)
        for callee in IMAGE_CALLS:
            for line, arguments in calls(text, callee):
                for argument in image_names(callee, arguments, constants):
                    for name in filter(None, (value(branch, constants) for branch in branches(argument))):
                        file = "image/" + name + ("" if name.endswith(".png") else ".png")
                        if not content.serves(file):
                            yield f"{where}:{line}: the content server has no {file}"
        armatures = list(calls(text, "ArmatureDownloadController::downloadArmature"))
        for line, arguments in armatures:
            name = value(arguments[0], constants) if arguments else None
            if name and not content.serves(f"csb/{name}.csb"):
                yield f"{where}:{line}: the content server has no csb/{name}.csb"
        if armatures:
            for match in CONSTANT.finditer(text):
                if NAME_LIST.match(match.group(2)):
                    line = text.count("\n", 0, match.start()) + 1
                    for name in match.group(2).split(","):
                        if not content.serves(f"csb/{name}.csb"):
                            yield f"{where}:{line}: the content server has no csb/{name}.csb"
        for callee, places in SHOWING_CALLS:
            for line, arguments in calls(text, callee):
                for place in places:
                    name = value(arguments[place], constants) if place < len(arguments) else None
                    if name and not content.shows(name):
                        yield f"{where}:{line}: no sheet, file or download holds the picture {name}"
