"""Every picture, layout, sound and table row that the code names by itself is in the packed content.

The downloads step looks at the names that the code asks the content server for; this one looks at every other name
that the code spells out in full, wherever it stands:

- a picture: a literal that ends in `.png` or `.jpg` ("sign_info.png", "ui/new/city_3.png") must be a frame of a sheet,
  a file of the shipped content or a picture that the content server serves;
- a layout: a literal of the layouts' form "new/NAME" must be a packed layout (`ui/new/NAME.csb`) or an animation;
- a table row (a sound, an item, a building type, a skill...): an id that a constant whose name speaks of that kind
  holds (`kClickEffect = 35075`, `kPutOnSounds{35080, ...}`, `kProfileGraveBuilding = 102800`), or that one of the
  kind's lookups is asked for (`triggerClientAudioEffect(35074)`, `getItemConfig(1000410)`), must be a row of the kind's
  table in the database that the content server serves, in the game's code and in the local server's alike. `KINDS`
  holds each kind: the names of its constants, its lookups, its table and the form of its ids, so that a number of
  another form in such a constant (an error code, a tag, a position) is not taken for a row.

Names that the code builds from parts or reads from a table are not seen here: the tables' own pictures and rows are
the packer's to check, and what a journey meets at run time is a fault there. What the code names on purpose without
the content holding it stands in `content-names-exceptions.txt`, a name and its reason on each line, a row as
"kind:id".
"""

import re
import zipfile
from pathlib import Path

from downloads import Content, sources
from names import masked
from running import ROOT

EXCEPTIONS = Path(__file__).with_name("content-names-exceptions.txt")
DATABASE = "server/config/current/database.pd"

PICTURE = re.compile(r'"([A-Za-z][\w\-]*(?:/[\w\-]+)*\.(?:png|jpg))"')
LAYOUT = re.compile(r'"(new/[A-Za-z][\w\-]*)"')


STRING = re.compile(r'"[^"\n]*"')
# The start of a constant's name that is not a refusal's.
NOT_A_REFUSAL = r"k(?!(?:No|Not|Missing|TooMany|TooFew|Bad|Wrong)[A-Z])"


class Kind:
    """Rows of one table that the code names: by constants of a name that speaks of them, or by calls of a lookup.

    A constant's value is read up to the end of its definition, or of its enumerator; a list in braces is read whole, so
    that each of its ids counts. Texts in it are text keys, not ids. A constant of a refusal ("kNoSuchBuilding",
    "kTooManyTroops") names the code of the refusal. A name may end in the id's own words ("kHeroIds",
    "kForgeBuildingType"). Every constant of the kind's own list (`struct BuildingType`) is one of its rows.
    """

    def __init__(self, kind, constant, lookups, table, form, holder=None):
        self.kind, self.table = kind, table
        self.holder = re.compile(rf"\bstruct\s+{holder}\s*\{{([^}}]*)\}}") if holder else None
        self.held = re.compile(r"\bk\w+\s*=\s*(\d+)")
        self.constant = re.compile(rf"\b{NOT_A_REFUSAL}(?:{constant})(?:Type|Id|Row)?s?\s*(?:\[[^\]]*\])?\s*"
                                   rf"(?:=\s*(\{{[^;]*|[^;,{{}}]*)|(\{{[^;]*))") if constant else None
        self.lookup = re.compile(rf"\b(?:{'|'.join(lookups)})\s*\(\s*(\d+)\s*[,)]") if lookups else None
        self.id = re.compile(rf"(?<![\w.])({form})(?![\w.])")

    def named(self, text):
        """(offset, id) of each id of this kind that a masked text names."""
        for match in self.constant.finditer(text) if self.constant else ():
            group = 1 if match.group(1) is not None else 2
            value = STRING.sub(lambda string: " " * len(string.group()), match.group(group))
            for found in self.id.finditer(value):
                yield match.start(group) + found.start(), found.group(1)
        for match in self.lookup.finditer(text) if self.lookup else ():
            yield match.start(), match.group(1)
        for match in self.holder.finditer(text) if self.holder else ():
            for found in self.held.finditer(match.group(1)):
                yield match.start(1) + found.start(1), found.group(1)


# `always` is the audio controller's rule that plays one sound on an outcome. The tables' ids have forms of their own,
# and a kind's form keeps another number that such a constant holds (a time, a tag, a text key) from being taken for a
# row. The sounds' ids are 35000 and up, where no effect's id is: a constant named for an effect that holds one plays
# it. Other constants named for an effect name a figure that the player's effects add up, whatever grants it, and not a
# row: only a description that is asked for by its id must be a row.
KINDS = (
    Kind("sound", r"\w*(?:Sound|ClickEffect|AudioEffect)\w*",
         ("triggerClientAudioEffect", "playEffect", "doPlayEffect", "playMiniGameAudioEffect",
          "triggerTameBullOxAuidoEffect", "getSoundDesc", "always"), "sound_des", r"\d{5}"),
    Kind("sound", r"\w*Effect", (), "sound_des", r"35\d{3}"),
    Kind("item", r"\w*Item\w*", ("getItemConfig", "getItemDesc"), "item", r"\d{7}"),
    Kind("building", r"\w*Building", ("getBuildingDesc", "isBuidingLocked"), "building_des", r"\d{6}",
         "BuildingType"),
    Kind("skill", r"\w*Skill", ("getSkillDesc",), "skill", r"\d{3,}"),
    Kind("hero", r"\w*Hero", ("getHeroConfig",), "hero", r"\d{5}"),
    Kind("science", r"\w*Science", ("getScienceConfig", "getScienceDesc"), "science", r"\d{6,7}"),
    Kind("effect", None, ("getEffectDesc",), "effect", r"\d+"),
    Kind("quest", r"\w*(?<!Chapter)(?<!Lord)Quest", ("getQuestDetail",), "quest_detail", r"\d{3,4}"),
    Kind("lord quest", r"\w*LordQuest", (), "lord_quest", r"\d{3}"),
    Kind("chapter quest", r"\w*ChapterQuest", ("getChapterQuestDesc",), "chapter_quest", r"\d{3,}"),
    Kind("guide step", r"\w*(?:Guide|Tutorial)Step", ("getNewTutorialConfig",), "tutorialx", r"\d{3,}"),
    Kind("mail", r"\w*Mail", ("getMailDesc",), "mail", r"\d{5}"),
    Kind("status", r"\w*Status", ("getStatusConfig",), "status", r"\d{6}"),
    Kind("monster", r"\w*Monster", ("getMonsterDesc",), "monster_des", r"\d{6}"),
    Kind("troop", r"\w*(?:Troop|Arm)", ("getArmDesc",), "arms_des", r"\d{6}"),
    Kind("resource", r"\w*Resource", ("getResourceTierConfig",), "resources_tier", r"\d{6}",
         "ResourceId"),
    Kind("city animation", r"\w*CityAnimation", ("getCityAnimationConfig",), "city_animation", r"\d+"),
)


def exceptions(path=EXCEPTIONS):
    """The names that the code may name without the content holding them."""
    if not path.exists():
        return set()
    lines = (line.split("#")[0].strip() for line in path.read_text().splitlines())
    return {line for line in lines if line}


def table_ids(content_folder):
    """{table: the ids of its rows} of the database that the content server serves."""
    database = Path(content_folder) / DATABASE
    if not database.is_file():
        return {}
    with zipfile.ZipFile(database) as archive:
        text = "".join(archive.read(name).decode("utf-8", "replace") for name in archive.namelist())
    return {table: set(re.findall(r'<row id="([^"]*)"', rows))
            for table, rows in re.findall(r'<table name="(\w+)">(.*?)</table>', text, re.DOTALL)}


class Packed(Content):
    """A packed content folder, with its layouts and animations too."""

    def lays_out(self, name):
        return any((self.folder / place / f"{name}.csb").is_file() for place in ("app/ui", "app")) or \
            (self.folder / "server/csb" / f"{Path(name).name}.csb").is_file()

    def shows_file(self, picture):
        return self.shows(picture) or (self.folder / "app" / picture).is_file() or self.serves(picture)


def named(text):
    """(line, kind, name) for each picture, layout and table row that a source's text names in full."""
    text = masked(text)

    def line(offset):
        return text.count("\n", 0, offset) + 1

    for match in PICTURE.finditer(text):
        yield line(match.start()), "picture", match.group(1)
    for match in LAYOUT.finditer(text):
        yield line(match.start()), "layout", match.group(1)
    seen = set()
    for kind in KINDS:
        for offset, row in kind.named(text):
            if (offset, kind.kind, row) not in seen:
                seen.add((offset, kind.kind, row))
                yield line(offset), kind.kind, row


def breaches(content_folder, root=ROOT, allowed=None):
    """'file:line: ...' for each name that the code spells and the content lacks."""
    content = Packed(content_folder)
    tables = table_ids(content_folder)
    rows = {kind.kind: tables.get(kind.table, set()) for kind in KINDS}
    held = {"picture": content.shows_file, "layout": content.lays_out}
    allowed = exceptions() if allowed is None else allowed
    server = sorted(path for pattern in ("*.cpp", "*.h") for path in (Path(root) / "Sandbox").rglob(pattern))
    for path in sources(Path(root)) + server:
        where = path.relative_to(root)
        for line, kind, name in named(path.read_text(errors="replace")):
            if (name if kind in held else f"{kind}:{name}") in allowed:
                continue
            if not (held[kind](name) if kind in held else name in rows[kind]):
                yield f"{where}:{line}: the content has no {kind} {name}"
