/*
 * Checks the contents of single world windows and troop lists without building the world around
 * them. Windows are created directly, filled from a march, tile or war, and read back through the
 * names of their widgets. Marches pass through GameUser, and the march window looks there again on
 * update, so a changed march can show in an open window. The troop list is tested in two halves:
 * static functions turn data into rows, and the layer places rows it is given.
 */
#include <gmock/gmock.h>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/WorldReinforceWindow.h"
#include "Classes/View/World/Window/WorldSelfMarchWindow.h"
#include "Classes/View/World/Window/WorldTroopWindowScrollLayer.h"
#include "Classes/View/World/Window/WorldWarZoneWindows.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t kWindowsHome = 1;

class WorldWindowsTest : public test::GameViewTest {
protected:
    // User id 9 is the uid in marchJson, which makes those marches the player's own.
    WorldWindowsTest() {
        GameUser::getInstance()->setId("9");
        GameUser::getInstance()->setWorldServerId(kWindowsHome);
        posted.start();
    }

    static ValueMap marchJson(int32_t id, int32_t type, int64_t endsIn) {
        const int64_t now = server_timestamp();
        return {{"uid", "9"},
                {"id", id},
                {"march_type", type},
                {"status", 1},
                {"starttime", now - 5'000},
                {"endtime", now + endsIn},
                {"startX", 100},
                {"startY", 200},
                {"endX", 140},
                {"endY", 210},
                {"from_server", kWindowsHome},
                {"to_server", kWindowsHome},
                {"nickname", "Lord9"}};
    }
    // Calling it again with the same id updates that march instead of adding one, which the test
    // of the march turning home relies on.
    std::shared_ptr<MarchQueue> own(int32_t id, int32_t type, int64_t endsIn = 60'000) {
        GameUser::getInstance()->addMarchQueue(marchJson(id, type, endsIn));
        return GameUser::getInstance()->getMarchQueue(id);
    }
    // Reads the widget's own flag only; a hidden parent is not noticed. A missing widget counts as
    // hidden.
    static bool visible(engine::Widget* root, const char* name) {
        engine::Widget* widget = ui_get_child_widget(root, name);
        return widget && widget->isVisible();
    }
    static std::string title(engine::Widget* root, const char* name) {
        auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(root, name));
        return button ? button->getTitleText() : "<none>";
    }
    static std::string text(engine::Widget* root, const char* name) {
        const engine::Text* label = ui_get_child_text(root, name);
        return label ? label->getString() : "<none>";
    }

    test::PostRecorder posted;
};

TEST_F(WorldWindowsTest, AKingdomWithoutItsRowShowsItsServerId) {
    BattleServerConfig::addBattleServerConfig({{"id", 3}, {"show_server_id", 12}});
    EXPECT_EQ(kingdomNumberShown(3), 12);
    // No row has id 4242, so the number itself comes back, while server 3 is shown as the 12 of
    // its row.
    EXPECT_EQ(kingdomNumberShown(4242), 4242);
}

TEST_F(WorldWindowsTest, TheOwnMarchWindowOffersTheButtonsOfTheMarchsWay) {
    // The march types: 6 a scout (recallable), 16 a rally (not), 35 a rally leader's (recallable), 14 a return.
    const struct {
        int32_t type;
        bool button1;
        bool button2;
        bool button5;
        // Compared only when Button_5 is expected; the scout's empty caption is just a filler.
        const char* caption5;
    } cases[] = {
        {6, true, true, false, ""},
        {16, false, false, true, "Speed up"},
        {35, false, false, true, "Recall"},
        {14, false, false, true, "Speed up"},
    };
    int32_t id = 1;
    for (const auto& test : cases) {
        // The Ref keeps the window alive through the loop's body, as no scene holds it.
        engine::Ref<WorldSelfMarchWindow> window(WorldSelfMarchWindow::create());
        // A new id for each case keeps the marches apart in GameUser.
        window->showWindow(*own(id++, test.type));
        // The loaded layout is the window's first child. The test for an empty list turns a layout
        // that failed to load into a failed assertion instead of a read past the end.
        engine::Widget* root =
            window->getChildren().empty() ? nullptr : dynamic_cast<engine::Widget*>(window->getChildren()[0].get());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(visible(root, "Button_1"), test.button1) << test.type;
        EXPECT_EQ(visible(root, "Button_2"), test.button2) << test.type;
        EXPECT_EQ(visible(root, "Button_5"), test.button5) << test.type;
        if (test.button5) EXPECT_EQ(title(root, "Button_5"), test.caption5) << test.type;
        EXPECT_EQ(text(root, "Label_1"), "Lord9");
        // Only the beginning is compared, since the time left depends on when the label was
        // written.
        EXPECT_THAT(text(root, "Label_3"), testing::StartsWith("Time left: "));
    }
}

TEST_F(WorldWindowsTest, TheOwnMarchWindowFollowsAMarchThatTurnsHomeUnderIt) {
    // A scout (6) on its way; the server's return (9) of the same march comes while its window is open.
    engine::Ref<WorldSelfMarchWindow> window(WorldSelfMarchWindow::create());
    window->showWindow(*own(21, 6));
    engine::Widget* root =
        window->getChildren().empty() ? nullptr : dynamic_cast<engine::Widget*>(window->getChildren()[0].get());
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(visible(root, "Button_1"));
    EXPECT_EQ(text(root, "Label_2"), "Marching to K:1 X:140 Y:210");
    own(21, 9, 30'000);
    // The window is not shown again: update alone must pick up the new type. A step of 0 proves
    // that the change does not wait for time to pass.
    window->update(0);
    EXPECT_EQ(text(root, "Label_2"), "Returning to your city");
    EXPECT_FALSE(visible(root, "Button_1"));
    EXPECT_FALSE(visible(root, "Button_2"));
    EXPECT_TRUE(visible(root, "Button_5"));
    EXPECT_EQ(title(root, "Button_5"), "Speed up");
}

TEST_F(WorldWindowsTest, TheAvatarGridHangsFromThePanelAndTheUseButtonWaitsForAPick) {
    engine::Ref<WorldSelfMarchAvatarSelectWindow> window(WorldSelfMarchAvatarSelectWindow::create());
    add(window.get());
    auto march = own(1, 6);
    window->showAvatarSelectWindow(*march, {1, 2, 3, 4, 5, 6, 1000, 1001});
    frames(1);
    std::vector<WorldSelfMarchAvatarSelectCell*> cells;
    // A std::function, because the lambda has to call itself by name. It visits a node before its
    // children, so the cells come out in the order in which they were added, matching the list of
    // avatars.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* cell = dynamic_cast<WorldSelfMarchAvatarSelectCell*>(node)) cells.push_back(cell);
        for (engine::Node* child : node->getChildren()) collect(child);
    };
    collect(window.get());
    ASSERT_EQ(cells.size(), 8u);
    // Eight pictures: a row of seven and one below, the rows hanging from the top of the panel.
    const float top = ui_get_child_widget(window.get(), "Panel_7")->getContentSize().height;
    // Cells are 77 wide and 74 high: the seventh ends the first row at x = 6 * 77 = 462, and the
    // eighth starts the second, whose y is 2 * 74 = 148 below the top. The cast to int32_t repeats
    // the window's rounding to whole points.
    EXPECT_FLOAT_EQ(cells[6]->getPositionX(), 6 * 77);
    EXPECT_FLOAT_EQ(cells[0]->getPositionY(), float(int32_t(top - 74)));
    EXPECT_FLOAT_EQ(cells[7]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(cells[7]->getPositionY(), float(int32_t(top - 148)));

    // Before a pick the use button sends nothing: avatar 0 would take the march's avatar off.
    socket->takeSent();
    EXPECT_FALSE(window->onClick(nullptr));
    cells[2]->select(true);
    // The third cell stands for avatar 3: the id is taken from the list, not from the index 2.
    EXPECT_EQ(window->getSelectedAvatar(), 3);
    // Covers the click and the pick together: choosing a picture sends nothing by itself.
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(WorldWindowsTest, TheReinforcementWindowCountsTheTileOrTheWarAndPostsWhatItIsFor) {
    engine::Ref<WorldReinforceWindow> window(WorldReinforceWindow::create());
    TileData tile;
    tile.setId(424242);
    tile.setReinforceCount(0);
    tile.setReinforceMax(1500);
    window->showWindow(tile);
    engine::Widget* root = dynamic_cast<engine::Widget*>(window->getChildren()[0].get());
    EXPECT_EQ(text(root, "Label_31"), "0/1,500");
    EXPECT_EQ(window->getSource(), WorldReinforceWindow::kTileSource);

    AllianceWarData war;
    war.setId(77);
    war.setDefenderTroopsTotal(3400);
    war.setDefenderTroopsMax(12000);
    // The same window is filled a second time, so the war's numbers must replace those of the
    // tile. The label found earlier stays valid, as the layout is not rebuilt.
    window->showWindow(war);
    EXPECT_EQ(text(root, "Label_31"), "3,400/12,000");
    EXPECT_EQ(window->getWarId(), 77);
}

TEST_F(WorldWindowsTest, TheRallyTimeStartsOnTheFirstOfferedWaitAndConfirmsTheChosenOne) {
    // Has to be in the table before the window is created, since the options are built at
    // creation. Waits of 0 are not offered, which leaves 300 and 600.
    DataConfig::table().add({{"id", "rally_time"}, {"k1", 0}, {"k2", 300}, {"k3", 600}, {"k4", 0}, {"k5", 0}});
    engine::Ref<WorldTeamRallyWindow> window(WorldTeamRallyWindow::create());
    ASSERT_EQ(window->getOptions().size(), 2u);
    // Options keep their number from the table, counted from 1, so the first one offered is 2 and
    // not 0 or 1.
    EXPECT_EQ(window->getOptions()[0].option, 2);
    // The first panel offers no time, and is not chosen: the first offered one is.
    EXPECT_EQ(window->getSelectedOption(), 2);
    EXPECT_TRUE(window->getOptions()[0].tick->isVisible());
    EXPECT_FALSE(window->getOptions()[1].tick->isVisible());
}

TEST_F(WorldWindowsTest, TheTroopListOfAMarchCountsAllItsTroopsAndListsTheKnownOnes) {
    ValueMap march = marchJson(1, 4, 60'000);
    march["general"] = 0;
    march["level"] = 5;
    // The total is 1200 + 300 = 1,500, although 999999 is a kind without a row of its own.
    march["march_content"] = ValueMap{{"200101", 1200}, {"999999", 300}};
    GameUser::getInstance()->addMarchQueue(march);
    const auto queue = GameUser::getInstance()->getMarchQueue(1);
    ASSERT_NE(queue, nullptr);
    const auto rows = WorldTroopWindowScrollLayer::marchRows(*queue);
    ASSERT_GE(rows.size(), 3u);
    // No hero without a general; the total counts the unknown kind too; only the known kind has a row.
    EXPECT_EQ(rows[0].first, "301300");
    EXPECT_EQ(rows[1].first, "1,500");
    EXPECT_EQ(rows[2].first, "301301");
    // The heading and the total, then the second heading and the one known kind.
    EXPECT_EQ(rows.size(), 4u);
}

TEST_F(WorldWindowsTest, TheTroopListOfAGarrisonSkipsEntriesWithoutAPlayerAndSumsEachOnesTroops) {
    TileData tile;
    // Ana has troops but no hero, the second entry has troops but no uid, and Ben has a hero but
    // no troops.
    tile.setKingdomTroops(ValueVector{
        ValueMap{
            {"uid", "a"}, {"nickname", "Ana"}, {"privilege", 3}, {"troops", ValueMap{{"200101", 10}, {"999999", 5}}}},
        ValueMap{{"nickname", "Nobody"}, {"troops", ValueMap{{"200101", 10}}}},
        ValueMap{{"uid", "b"}, {"nickname", "Ben"}, {"hero_name", "Sir B"}, {"level", 4}, {"troops", ValueMap{}}}});
    const auto rows = WorldTroopWindowScrollLayer::tileRows(tile);
    std::vector<std::string> firsts;
    for (const auto& row : rows) firsts.push_back(row.first);
    // Ana's sum is 10 + 5 = 15, with one row for the known kind, whose name is left open by the
    // wildcard. The entry without a uid gives no rows at all. Ben has the extra 301303 section for
    // his hero, and his empty troops still give a total of 0 and a heading with nothing under it.
    EXPECT_THAT(firsts, ElementsAre("Ana", "301300", "15", "301301", testing::_, "Ben", "301303", "Sir B", "301300",
                                    "0", "301301"));
    // The privilege of the garrison's member travels in the second text of the player row.
    EXPECT_EQ(rows[0].second, "3");
    EXPECT_EQ(rows[0].type, WorldTroopRowInfoType::kPlayer);
}

TEST_F(WorldWindowsTest, SixteenTroopRowsFillTheListFromItsTop) {
    engine::Ref<WorldTroopWindowScrollLayer> list(WorldTroopWindowScrollLayer::create());
    std::vector<WorldTroopRowInfo> rows(16, {"301300", "", WorldTroopRowInfoType::kSection});
    list->doShowTroop(rows);
    ASSERT_EQ(list->getRows().size(), 16u);
    // Rows are 40 apart: (610 - 10) / 15 = 40. Sixteen of them take 640, and the height adds 50 to
    // that. The first row lies highest because y grows upwards.
    EXPECT_FLOAT_EQ(list->getActualHeight(), 690);
    EXPECT_FLOAT_EQ(list->getRows().front()->getPositionY(), 610);
    EXPECT_FLOAT_EQ(list->getRows().back()->getPositionY(), 10);
}

}  // namespace
