"""The walls hold: each forbids what it says, and lets through what the design allows."""

import unittest

import walls
from running import ROOT


def breaches(path, *includes, pending=frozenset()):
    text = "".join(f'#include "{included}"\n' for included in includes)
    return list(walls.breaches_among([(path, text)], frozenset(pending)))


class FloorsTest(unittest.TestCase):
    def test_a_file_includes_no_higher_floor(self):
        for path, included in (
            ("Classes/Constants/Format.cpp", "Classes/Config/LanguageConfig.h"),
            ("Classes/Plugin/SFSClient.cpp", "Classes/Data/User/GameUser.h"),
            ("Classes/Config/ItemConfig.h", "Classes/Data/User/GameUser.h"),
            ("Classes/Data/Mail/MailData.cpp", "Classes/Logic/Mail/MailManager.h"),
            ("Classes/Logic/Mail/MailHandlers.cpp", "Classes/View/Mail/MailLayer.h"),
            ("Classes/Controller/WorldController.h", "Classes/View/World/WorldMapLayer.h"),
            ("Classes/Data/World/TileData.cpp", "Classes/View/World/WorldMapLayer.h"),
            ("Classes/Logic/World/WorldManager.cpp", "Classes/Controller/WorldControllerSupport.h"),
        ):
            with self.subTest(path=path):
                [breach] = breaches(path, included)
                self.assertIn("includes no higher floor", breach)

    def test_its_own_floor_and_those_below_are_free(self):
        for path, included in (
            ("Classes/Plugin/SFSClient.cpp", "Classes/Constants/Guard.h"),
            ("Classes/Constants/Notify.h", "Classes/Plugin/Value.h"),
            ("Classes/Data/User/GameUser.h", "Classes/Config/Table.h"),
            ("Classes/View/Toolkit/Text.h", "Classes/Config/Texts.h"),
            ("Classes/View/Mail/MailLayer.cpp", "Classes/Controller/MailController.h"),
            ("Classes/AppDelegate.cpp", "Classes/View/MainScene.h"),
            ("Classes/Config/World/MonsterDesc.h", "Classes/Data/World/map_data.pb.h"),
        ):
            with self.subTest(path=path):
                self.assertEqual(breaches(path, included), [])

    def test_the_allowed_upward_calls_stand_in_source_files_only(self):
        for included in ("Classes/View/UIManager.h", "Classes/View/MainScene.h", "Classes/View/CommonPopupLayer.h",
                         "Classes/Controller/WindowController.h"):
            with self.subTest(included=included):
                self.assertEqual(breaches("Classes/Logic/Mail/MailHandlers.cpp", included), [])
                self.assertEqual(len(breaches("Classes/Logic/Mail/MailHandlers.h", included)), 1)

    def test_a_controller_drives_the_screens_from_its_sources(self):
        self.assertEqual(breaches("Classes/Controller/WorldController.cpp", "Classes/View/World/WorldMapLayer.h"), [])
        self.assertEqual(len(breaches("Classes/Controller/WorldController.h", "Classes/View/World/WorldMapLayer.h")), 1)

    def test_a_relative_include_counts_where_it_leads(self):
        [breach] = breaches("Classes/Config/Item/ItemConfig.cpp", "../../Data/User/GameUser.h")
        self.assertIn("Classes/Data/User/GameUser.h", breach)

    def test_a_pending_crossing_passes_until_it_is_gone(self):
        line = "Classes/Config/MoreConfig.cpp -> Classes/View/VideoLayer.h"
        self.assertEqual(breaches("Classes/Config/MoreConfig.cpp", "Classes/View/VideoLayer.h", pending={line}), [])
        [stale] = breaches("Classes/Config/MoreConfig.cpp", "Classes/Config/Table.h", pending={line})
        self.assertIn("no longer crosses upward", stale)

    def test_a_breach_planted_in_the_tree_fails(self):
        path = "Classes/Config/LanguageConfig.cpp"
        planted = (ROOT / path).read_text() + '#include "Classes/View/Widget/ScrollLayer.h"\n'
        pending = walls.pending_crossings(walls.PENDING.read_text())
        found = [breach for breach in walls.breaches_in(path, planted, pending) if "ScrollLayer" in breach]
        self.assertEqual(len(found), 1)


class WallsTest(unittest.TestCase):
    def test_the_other_walls(self):
        self.assertEqual(len(breaches("Engine/Core/Clock.cpp", "Classes/Plugin/Value.h")), 1)
        self.assertEqual(len(breaches("Sandbox/Game/Mail.cpp", "Classes/Constants/Guard.h")), 1)
        self.assertEqual(breaches("Sandbox/Game/Mail.cpp", "Classes/Data/World/map_data.pb.h"), [])
        self.assertEqual(len(breaches("Classes/Plugin/Platform.cpp", "SDL2/SDL.h")), 1)
        self.assertEqual(len(breaches("Classes/Plugin/Platform.cpp", "Desktop/Host.h")), 1)


if __name__ == "__main__":
    unittest.main()
