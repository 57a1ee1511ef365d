"""Every picture, layout and sound that the code names by itself is in the packed content.

The downloads step looks at the names that the code asks the content server for; this one looks at every other name
that the code spells out in full, wherever it stands:

- a picture: a literal that ends in `.png` or `.jpg` ("sign_info.png", "ui/new/city_3.png") must be a frame of a sheet,
  a file of the shipped content or a picture that the content server serves;
- a layout: a literal of the layouts' form "new/NAME" must be a packed layout (`ui/new/NAME.csb`) or an animation;
- a sound: an effect id that a call plays (`triggerClientAudioEffect(35074)`), or that a constant whose name speaks of
  sounds holds (`kClickEffect = 35075`, `kPutOnSounds{35080, ...}`), must be a row of the sound table;
- an item: an id that a constant whose name speaks of items holds (`kTributeItem = 1087001`), or that `getItemConfig`/`getItemDesc` is asked for, must be a row of the item table
  that the content server serves, in the game's code and in the local server's alike.

Names that the code builds from parts or reads from a table are not seen here: the tables' own pictures are the
packer's to check, and what a journey meets at run time is a fault there. What the code names on purpose without the
content holding it stands in `content-names-exceptions.txt`, a name and its reason on each line.
"""

import re
import zipfile
from pathlib import Path

from downloads import Content, sources
from names import masked
from running import ROOT

EXCEPTIONS = Path(__file__).with_name("content-names-exceptions.txt")
SOUND_TABLE = "Content/Tables/sound_des.table"

PICTURE = re.compile(r'"([A-Za-z][\w\-]*(?:/[\w\-]+)*\.(?:png|jpg))"')
LAYOUT = re.compile(r'"(new/[A-Za-z][\w\-]*)"')
PLAYING_CALLS = re.compile(
    r"\b(?:triggerClientAudioEffect|playEffect|doPlayEffect|playMiniGameAudioEffect|triggerTameBullOxAuidoEffect)"
    r"\s*\(\s*(\d+)\s*[,)]")
# A constant whose name speaks of sounds, up to the end of its definition ("effect" alone names a buff's effect).
SOUND_CONSTANT = re.compile(r"\b(k\w*(?:Sound|ClickEffect|AudioEffect)\w*)\b[^;=]*(?:=|\{)([^;]*);")
SOUND_ID = re.compile(r"(?<![\w.])(\d{5})(?![\w.])")
ITEM_CONSTANT = re.compile(r"\bk\w*Item\w*\s*=\s*(\d{7})\b")
ITEM_CALL = re.compile(r"\bget(?:ItemConfig|ItemDesc)\s*\(\s*(\d{7})\s*\)")
DATABASE = "server/config/current/database.pd"


def exceptions(path=EXCEPTIONS):
    """The names that the code may name without the content holding them."""
    if not path.exists():
        return set()
    lines = (line.split("#")[0].strip() for line in path.read_text().splitlines())
    return {line.split()[0] for line in lines if line}


def sound_ids(root=ROOT):
    """The ids of the sound table's rows."""
    table = Path(root) / SOUND_TABLE
    return {int(match) for match in re.findall(r"^\s+(\d+)\s", table.read_text(), re.MULTILINE)} if table.exists() else set()


def item_ids(content_folder):
    """The ids of the item table that the content server serves."""
    database = Path(content_folder) / DATABASE
    if not database.is_file():
        return set()
    with zipfile.ZipFile(database) as archive:
        text = "".join(archive.read(name).decode("utf-8", "replace") for name in archive.namelist())
    table = re.search(r'<table name="item">(.*?)</table>', text, re.DOTALL)
    return {int(found) for found in re.findall(r'<row id="(\d+)"', table.group(1))} if table else set()


class Packed(Content):
    """A packed content folder, with its layouts and animations too."""

    def lays_out(self, name):
        return any((self.folder / place / f"{name}.csb").is_file() for place in ("app/ui", "app")) or \
            (self.folder / "server/csb" / f"{Path(name).name}.csb").is_file()

    def shows_file(self, picture):
        return self.shows(picture) or (self.folder / "app" / picture).is_file() or self.serves(picture)


def named(text):
    """(line, kind, name) for each picture, layout and sound that a source's text names in full."""
    text = masked(text)

    def line(offset):
        return text.count("\n", 0, offset) + 1

    for match in PICTURE.finditer(text):
        yield line(match.start()), "picture", match.group(1)
    for match in LAYOUT.finditer(text):
        yield line(match.start()), "layout", match.group(1)
    for match in PLAYING_CALLS.finditer(text):
        yield line(match.start()), "sound", match.group(1)
    for match in SOUND_CONSTANT.finditer(text):
        for sound in SOUND_ID.finditer(match.group(2)):
            yield line(match.start(2) + sound.start()), "sound", sound.group(1)
    for pattern in (ITEM_CONSTANT, ITEM_CALL):
        for match in pattern.finditer(text):
            yield line(match.start()), "item", match.group(1)


def breaches(content_folder, root=ROOT, allowed=None):
    """'file:line: ...' for each name that the code spells and the content lacks."""
    content = Packed(content_folder)
    sounds = sound_ids(root)
    items = item_ids(content_folder)
    allowed = exceptions() if allowed is None else allowed
    server = sorted(path for pattern in ("*.cpp", "*.h") for path in (Path(root) / "Sandbox").rglob(pattern))
    for path in sources(Path(root)) + server:
        where = path.relative_to(root)
        for line, kind, name in named(path.read_text(errors="replace")):
            if name in allowed:
                continue
            held = {"picture": lambda: content.shows_file(name), "layout": lambda: content.lays_out(name),
                    "sound": lambda: int(name) in sounds, "item": lambda: int(name) in items}[kind]()
            if not held:
                yield f"{where}:{line}: the content has no {kind} {name}"
