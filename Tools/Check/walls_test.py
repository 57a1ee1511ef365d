"""The walls hold: each forbids what it says, and lets through what the design allows."""

import unittest

import walls
from running import ROOT


def breaches(path, *includes):
    text = "".join(f'#include "{included}"\n' for included in includes)
    return list(walls.breaches_among([(path, text)]))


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

    def test_a_breach_planted_in_the_tree_fails(self):
        # A real file of each low floor, header and source, with one include of a floor above it that no named call
        # allows: the tree's own includes pass, and the planted one alone fails.
        for path, planted in (
            ("Classes/Config/LanguageConfig.cpp", "Classes/View/Widget/ScrollLayer.h"),
            ("Classes/Config/MoreConfig.h", "Classes/Data/User/GameUser.h"),
            ("Classes/Config/Item/ItemConfig_Needs.cpp", "Classes/Data/User/GameUser.h"),
            ("Classes/Data/World/WorldDataManager_Bookmarks.cpp", "Classes/Logic/World/WorldManager.h"),
            ("Classes/Data/User/GameUser.h", "Classes/Controller/ControllerFlows.h"),
            ("Classes/Plugin/VAZIZO.cpp", "Classes/Config/LanguageConfig.h"),
            ("Classes/Plugin/FacebookSDK.cpp", "Classes/Logic/Account/AccountManager.h"),
            ("Classes/Constants/Hook.h", "Classes/Config/PlayerFacts.h"),
            ("Classes/Logic/World/WorldManager.cpp", "Classes/View/World/WorldMapLayer.h"),
        ):
            with self.subTest(path=path):
                text = (ROOT / path).read_text()
                self.assertEqual(list(walls.breaches_in(path, text)), [])
                found = list(walls.breaches_in(path, text + f'#include "{planted}"\n'))
                self.assertEqual(len(found), 1)
                self.assertIn(planted, found[0])


class WallsTest(unittest.TestCase):
    def test_the_other_walls(self):
        self.assertEqual(len(breaches("Engine/Core/Clock.cpp", "Classes/Plugin/Value.h")), 1)
        self.assertEqual(len(breaches("Sandbox/Game/Mail.cpp", "Classes/Constants/Guard.h")), 1)
        self.assertEqual(breaches("Sandbox/Game/Mail.cpp", "Classes/Data/World/map_data.pb.h"), [])
        self.assertEqual(breaches("Sandbox/RepeatedRequests.cpp", "Classes/Constants/Names/SpendingNames.h"), [])
        self.assertEqual(len(breaches("Sandbox/RepeatedRequests.cpp", "Classes/Constants/Names/Spending.cpp")), 1)
        self.assertEqual(len(breaches("Classes/Plugin/Platform.cpp", "SDL2/SDL.h")), 1)
        self.assertEqual(len(breaches("Classes/Plugin/Platform.cpp", "Desktop/Host.h")), 1)


if __name__ == "__main__":
    unittest.main()
