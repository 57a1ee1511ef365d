"""The content-names check on a small tree: a picture, layout or sound that the code spells and the content lacks
fails at its line, and nothing else does."""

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
SOUNDS = """columns
    id
    res
rows id res
    35074  all_button
    35075  all_button
    35032  gear_install
"""


class ContentNamesTest(unittest.TestCase):
    def test_every_missing_name_is_named_at_its_line_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "Classes/View").mkdir(parents=True)
            (root / "Classes/View/Screen.cpp").write_text(CODE)
            (root / "Content/Tables").mkdir(parents=True)
            (root / "Content/Tables/sound_des.table").write_text(SOUNDS)
            content = root / "content"
            for shipped in ("app/ui/new/row_1.csb", "app/ui/new/an_armature.csb", "app/ui/new/shipped.png"):
                (content / shipped).parent.mkdir(parents=True, exist_ok=True)
                (content / shipped).write_bytes(b"")
            (content / "app/plist").mkdir(parents=True)
            (content / "app/plist/index.plist").write_text("<key>in_a_sheet.png</key><string>plist/ui-0.plist</string>")
            (content / "server/config/current").mkdir(parents=True)
            with zipfile.ZipFile(content / content_names.DATABASE, "w") as archive:
                archive.writestr("database.xml", '<table name="item">\n<row id="1000410"/>\n<row id="1087001"/>\n'
                                 '</table>\n<table name="other">\n<row id="1999999"/>\n</table>\n')
            found = list(content_names.breaches(content, root, allowed={"ui/new/optional.png"}))
        self.assertEqual(found, [
            "Classes/View/Screen.cpp:11: the content has no picture nowhere.png",
            "Classes/View/Screen.cpp:8: the content has no layout new/missing_1",
            "Classes/View/Screen.cpp:14: the content has no sound 35099",
            "Classes/View/Screen.cpp:4: the content has no sound 35080",
            "Classes/View/Screen.cpp:4: the content has no sound 35081",
            "Classes/View/Screen.cpp:20: the content has no item 1087099",
            "Classes/View/Screen.cpp:17: the content has no item 1999999",
        ])

    def test_the_exceptions_are_names_with_reasons(self):
        with tempfile.TemporaryDirectory() as folder:
            listed = Path(folder) / "exceptions.txt"
            listed.write_text("# why each\nui/new/city_1.png  # drawn only where the file exists\n\n")
            self.assertEqual(content_names.exceptions(listed), {"ui/new/city_1.png"})


if __name__ == "__main__":
    unittest.main()
