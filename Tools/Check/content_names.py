"""Every picture, layout and sound that the code names by itself is in the packed content.

The downloads step looks at the names that the code asks the content server for; this one looks at every other name
that the code spells out in full, wherever it stands:

- a picture: a literal that ends in `.png` or `.jpg` ("sign_info.png", "ui/new/city_3.png") must be a frame of a sheet,
  a file of the shipped content or a picture that the content server serves;
- a layout: a literal of the layouts' form "new/NAME" must be a packed layout (`ui/new/NAME.csb`) or an animation;
- a sound: an effect id that a call plays (`triggerClientAudioEffect(35074)`), or that a constant whose name speaks of
  sounds holds (`kClickEffect = 35075`, `kPutOnSounds{35080, ...}`), must be a row of the sound table.

Names that the code builds from parts or reads from a table are not seen here: the tables' own pictures are the
packer's to check, and what a journey meets at run time is a fault there. What the code names on purpose without the
content holding it stands in `content-names-exceptions.txt`, a name and its reason on each line.
"""

import re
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


def breaches(content_folder, root=ROOT, allowed=None):
    """'file:line: ...' for each name that the code spells and the content lacks."""
    content = Packed(content_folder)
    sounds = sound_ids(root)
    allowed = exceptions() if allowed is None else allowed
    for path in sources(Path(root)):
        where = path.relative_to(root)
        for line, kind, name in named(path.read_text(errors="replace")):
            if name in allowed:
                continue
            held = {"picture": lambda: content.shows_file(name), "layout": lambda: content.lays_out(name),
                    "sound": lambda: int(name) in sounds}[kind]()
            if not held:
                yield f"{where}:{line}: the content has no {kind} {name}"
