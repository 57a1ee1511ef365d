"""The content-names check on a small tree: a picture, layout, sound or table row that the code spells and the content
lacks fails at its line, and nothing else does."""

import tempfile
import unittest
import zipfile
from pathlib import Path

import content_names

CODE = """
constexpr int32_t kClickEffect = 35075;
constexpr int32_t kSpeedEffect = 10025;  // a buff's effect, no sound
constexpr std::array<int32_t, 3> kPutOnSounds{35080, 35081, 35032};
constexpr char kRowLayout[] = "new/row_1";
// "new/in_a_comment_1" and "commented.png" are no names.
void show() {
    loadLayout(this, "new/missing_1");
    sprite->setPicture("in_a_sheet.png");
    sprite->setPicture("ui/new/shipped.png");
    sprite->setPicture("nowhere.png");
    sprite->setPicture("ui/new/optional.png");
    AudioController::getInstance()->triggerClientAudioEffect(35074);
    AudioController::getInstance()->triggerClientAudioEffect(35099);
    ArmatureWidget::create("new/an_armature");
    ItemConfig::getItemConfig(1000410);
    ItemDesc::getItemDesc(1999999);
}
constexpr int32_t kTributeItem = 1087001;
constexpr int32_t kGoneItem = 1087099;
"""
# Rows of other tables: constants named for their kind, a kind's own list and lookups; and numbers of other forms,
# refusals, enumerators and text keys, which name no row.
ROWS = """
constexpr int32_t kAlarmEffect = 35098;
constexpr int32_t kGoldEffect = 2130;
constexpr int32_t kProfileGraveBuilding = 102800;
constexpr int32_t kGoneBuilding = 102900;
constexpr int32_t kNoSuchBuilding = 100001;
constexpr int32_t kBuildingTooLow = 111002;
constexpr int32_t kBeastBuilding = 20211201;
constexpr char kIdleBuilding[] = "140422";
constexpr SoldierBuilding kInjuredBuilding{2061, "140916", "140917", "140918", 2};
struct BuildingType {
    static constexpr int32_t kGrave = 102800;
    static constexpr int32_t kLost = 103900;
};
enum Tile { kBossQuest = 17, kSubsidiary = 1000 };
constexpr std::array<int32_t, 2> kHeroIds{75900, 75909};
static constexpr int32_t kTutorialSkill = 4041;
constexpr int32_t kQuestClaimGuideStep = 200024;
void fill() {
    EffectDesc::getEffectDesc(2130);
    ChapterQuestDesc::getChapterQuestDesc(101);
    ChapterQuestDesc::getChapterQuestDesc(700);
}
constexpr int32_t kTapClickEffect = 35097;
const OutcomeSound rows[] = {{{kUiResearchOk}, always(35074)}, {{kUiCalendarGetRewardOk}, always(35084)}};
"""
SOUNDS = '<table name="sound_des">\n<row id="35074"/>\n<row id="35075"/>\n<row id="35032"/>\n</table>\n'
TABLES = (SOUNDS + '<table name="item">\n<row id="1000410"/>\n<row id="1087001"/>\n</table>\n'
          '<table name="other">\n<row id="1999999"/>\n<row id="102900"/>\n</table>\n'
          '<table name="building_des">\n<row id="102800"/>\n</table>\n'
          '<table name="building">\n<row id="103900"/>\n</table>\n'
          '<table name="hero">\n<row id="75900"/>\n</table>\n'
          '<table name="effect">\n<row id="2000"/>\n</table>\n'
          '<table name="chapter_quest">\n<row id="101"/>\n</table>\n'
          '<table name="tutorialx">\n<row id="100"/>\n</table>\n')


def breaches(code, allowed):
    """What the check finds in a tree of one source file and the content above."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        (root / "Classes/View").mkdir(parents=True)
        (root / "Classes/View/Screen.cpp").write_text(code)
        content = root / "content"
        for shipped in ("app/ui/new/row_1.csb", "app/ui/new/an_armature.csb", "app/ui/new/shipped.png"):
            (content / shipped).parent.mkdir(parents=True, exist_ok=True)
            (content / shipped).write_bytes(b"")
        (content / "app/plist").mkdir(parents=True)
        (content / "app/plist/index.plist").write_text("<key>in_a_sheet.png</key><string>plist/ui-0.plist</string>")
        (content / "server/config/current").mkdir(parents=True)
        with zipfile.ZipFile(content / content_names.DATABASE, "w") as archive:
            archive.writestr("database.xml", f'<?xml version="1.0" encoding="UTF-8"?>\n{TABLES}')
        return list(content_names.breaches(content, root, allowed=allowed))


class ContentNamesTest(unittest.TestCase):
    def test_every_missing_name_is_named_at_its_line_and_nothing_else(self):
        self.assertEqual(breaches(CODE, {"ui/new/optional.png"}), [
            "Classes/View/Screen.cpp:11: the content has no picture nowhere.png",
            "Classes/View/Screen.cpp:8: the content has no layout new/missing_1",
            "Classes/View/Screen.cpp:4: the content has no sound 35080",
            "Classes/View/Screen.cpp:4: the content has no sound 35081",
            "Classes/View/Screen.cpp:14: the content has no sound 35099",
            "Classes/View/Screen.cpp:20: the content has no item 1087099",
            "Classes/View/Screen.cpp:17: the content has no item 1999999",
        ])

    def test_a_row_of_each_kind_is_looked_for_in_its_own_table(self):
        self.assertEqual(breaches(ROWS, {"skill:4041"}), [
            "Classes/View/Screen.cpp:24: the content has no sound 35097",
            "Classes/View/Screen.cpp:25: the content has no sound 35084",
            "Classes/View/Screen.cpp:2: the content has no sound 35098",
            "Classes/View/Screen.cpp:5: the content has no building 102900",
            "Classes/View/Screen.cpp:13: the content has no building 103900",
            "Classes/View/Screen.cpp:16: the content has no hero 75909",
            "Classes/View/Screen.cpp:20: the content has no effect 2130",
            "Classes/View/Screen.cpp:22: the content has no chapter quest 700",
            "Classes/View/Screen.cpp:18: the content has no guide step 200024",
        ])

    def test_the_exceptions_are_names_with_reasons(self):
        with tempfile.TemporaryDirectory() as folder:
            listed = Path(folder) / "exceptions.txt"
            listed.write_text("# why each\nui/new/city_1.png  # drawn only where the file exists\n\n"
                              "guide step:200024   # no step of the tutorial has it\n")
            self.assertEqual(content_names.exceptions(listed), {"ui/new/city_1.png", "guide step:200024"})


if __name__ == "__main__":
    unittest.main()
