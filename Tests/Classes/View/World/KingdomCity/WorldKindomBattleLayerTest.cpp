/*
 * Builds battle messages as JSON text, delivers them to the kingdom battle screen and checks which
 * kingdoms are listed, which can be chosen and what the start button does with the choice. Data
 * enters through receiveBattles, and the tests then read it twice: as rows of the list and as
 * widgets on the screen. A new message rebuilds the list, so a choice made by tapping does not
 * outlive it. The last test checks the separate battle window, which shows the same data for both
 * sides.
 */
#include "Classes/View/World/KingdomCity/WorldKindomBattleLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/KingdomCity/WorldKindomBattleWindow.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/TableView.h"
#include "Tests/Classes/View/World/KingdomCity/KingPowerTest.h"

namespace {

/// A kingdom of the battle list with its battle record.
std::string kingdom(int32_t id, const std::string& battle, const std::string& king = "Brannoc") {
    // The battle record goes in unquoted, as a nested object, so it must be valid JSON already. An
    // empty king gives an empty nickname, which the window test uses to reach the fallback name.
    return R"({"server_id":)" + std::to_string(id) + R"(,"kingdom_nickname":")" + king + R"(","kingdom_battle_info":)" +
           battle + "}";
}
// The end times are server times in milliseconds, and 0 means none. A type of -1 stands for a
// kingdom that takes no part in a battle.
std::string battle(int32_t status, int32_t type, int64_t shieldEnd = 0, int64_t statusEnd = 0, int64_t lastOpen = 0) {
    return R"({"status":)" + std::to_string(status) + R"(,"type":)" + std::to_string(type) + R"(,"shield_end_time":)" +
           std::to_string(shieldEnd) + R"(,"status_end_time":)" + std::to_string(statusEnd) + R"(,"last_open_time":)" +
           std::to_string(lastOpen) + "}";
}

class WorldKindomBattleLayerTest : public test::KingPowerTest {
protected:
    // The score of 20000 lies well above the 5000 given to refreshUIInfos, so in these tests the
    // score does not stand in the way of a start.
    WorldKindomBattleLayer* openBattle(int32_t cooldownSeconds = 60) {
        receivePowers(20000, 50000, 1);
        auto* screen = main->getWorldKindomBattleLayer();
        if (screen) screen->refreshUIInfos("king_power_500", 5000, 1, cooldownSeconds);
        main->showWorldKingomBattleLayer();
        frames(1);
        return screen;
    }
    // Puts a comma before each entry but the first, which it knows by the text still being empty;
    // without kingdoms the list becomes []. The frame afterwards lets the screen take in the new
    // rows.
    void receiveBattles(const std::string& own, const std::vector<std::string>& kingdoms) {
        std::string list;
        for (const std::string& entry : kingdoms) list += (list.empty() ? "" : ",") + entry;
        test::receive("ekbl", R"({"my_kingdom_battle_info":)" + own + R"(,"kingdom_battle_list":[)" + list + "]}");
        frames(1);
    }
    // Reads the data of the list, so rows outside the view are included, unlike in rowWidget.
    static std::vector<std::pair<int32_t, int32_t>> rows(WorldKindomBattleLayer* screen) {
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const KingdomBattleItemInfo& row : screen->getList()->getRows())
            found.emplace_back(row.serverId, row.state);
        return found;
    }
    // Finds a row by the name it carries, "Row_3" for server 3, and returns null when no cell in
    // use shows that server.
    static WorldKindomBattleItemWidget* rowWidget(WorldKindomBattleLayer* screen, int32_t serverId) {
        for (engine::TableViewCell* cell : screen->getList()->getUsedCells()) {
            auto* row = dynamic_cast<WorldKindomBattleItemWidget*>(cell->getChildByTag(TableViewLayer::kRowTag));
            if (row && row->getName() == "Row_" + std::to_string(serverId)) return row;
        }
        return nullptr;
    }
    int64_t now() const { return server_timestamp(); }
};

TEST_F(WorldKindomBattleLayerTest, DuringItsOwnBattleTheKingdomSeesOnlyTheOtherSide) {
    struct Case {
        int32_t type;
        int32_t shown;
    };
    // Both listed kingdoms are idle and the same in each pass, so the type of the own battle alone
    // decides which one stays: 0 leaves server 5, 1 leaves server 3.
    for (const Case& c : {Case{0, 5}, Case{1, 3}}) {
        WorldKindomBattleLayer* screen = openBattle();
        ASSERT_NE(screen, nullptr);
        receiveBattles(battle(1, c.type, 0, now() + 60000), {kingdom(3, battle(0, -1)), kingdom(5, battle(0, -1))});
        ASSERT_EQ(screen->getList()->getRows().size(), 1U) << c.type;
        EXPECT_EQ(screen->getList()->getRows()[0].serverId, c.shown);
        // The remaining row is there to be seen, not chosen, as the own kingdom is already
        // fighting.
        EXPECT_FALSE(screen->getList()->getRows()[0].selectable);
        EXPECT_EQ(screen->getOwnState(), WorldKindomBattleLayer::kPhaseOne);
        EXPECT_TRUE(visible(screen, "Panel_8"));
    }
}

TEST_F(WorldKindomBattleLayerTest, ShieldedFightingAndEngagedKingdomsCannotBeChosen) {
    WorldKindomBattleLayer* screen = openBattle();
    ASSERT_NE(screen, nullptr);
    // Each kingdom differs from the free server 3 in one respect: 5 has a shield for another
    // minute, 7 has a status of 2, and 9 has a status of 0 but a type other than -1.
    receiveBattles(battle(0, -1), {kingdom(3, battle(0, -1)), kingdom(5, battle(0, -1, now() + 60000)),
                                   kingdom(7, battle(2, -1)), kingdom(9, battle(0, 5))});
    using State = KingdomBattleItemInfo;
    EXPECT_EQ(rows(screen), (std::vector<std::pair<int32_t, int32_t>>{
                                {3, State::kFree}, {5, State::kBlocked}, {7, State::kFighting}, {9, State::kBlocked}}));
    // The count covers more than the state kBlocked: the fighting server 7 is in it too, so 5, 7
    // and 9 make three.
    EXPECT_EQ(screen->getBlockedCount(), 3);
    WorldKindomBattleItemWidget* engaged = rowWidget(screen, 9);
    ASSERT_NE(engaged, nullptr);
    // Image_2 is what a tap uses to choose a row. With it hidden, the engaged kingdom offers
    // nothing to tap.
    EXPECT_FALSE(visible(engaged, "Image_2"));
    EXPECT_FALSE(visible(engaged, "Image_4"));
}

TEST_F(WorldKindomBattleLayerTest, ATapChoosesAndClearsTheTargetAndARebuildForgetsIt) {
    WorldKindomBattleLayer* screen = openBattle();
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> kingdoms = {kingdom(3, battle(0, -1)), kingdom(7, battle(0, -1), "Mira")};
    receiveBattles(battle(0, -1), kingdoms);
    WorldKindomBattleItemWidget* first = rowWidget(screen, 3);
    WorldKindomBattleItemWidget* second = rowWidget(screen, 7);
    ASSERT_TRUE(first && second);
    tapOn(ui_get_child_widget(first, "Image_2"));
    EXPECT_EQ(screen->getSelectedServerId(), 3);
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(screen->getStartButton()->isBright());
    // There is one choice at a time: taking server 7 must also clear the mark on server 3.
    tapOn(ui_get_child_widget(second, "Image_2"));
    EXPECT_EQ(screen->getSelectedServerId(), 7);
    // The index is the place in the list, counted from 0, and not the server id; the two must
    // change together.
    EXPECT_EQ(screen->getSelectedIndex(), 1);
    EXPECT_FALSE(first->isSelected());
    // A second tap on the chosen row takes the choice back, and -1 stands for none.
    tapOn(ui_get_child_widget(second, "Image_2"));
    EXPECT_EQ(screen->getSelectedServerId(), -1);
    EXPECT_FALSE(screen->getStartButton()->isBright());
    // A rebuild shows no mark, and keeps no choice that the confirmation could name wrongly.
    tapOn(ui_get_child_widget(first, "Image_2"));
    // The same kingdoms are delivered again, so the choice is lost through the rebuild itself and
    // not because its row went away.
    receiveBattles(battle(0, -1), kingdoms);
    EXPECT_EQ(screen->getSelectedServerId(), -1);
    EXPECT_EQ(screen->getSelectedIndex(), -1);
    // The start stays lit after a rebuild, and its tap asks for a target first.
    EXPECT_TRUE(screen->getStartButton()->isBright());
    socket->takeSent();
    tapOn(screen->getStartButton());
    EXPECT_TRUE(sceneShows(tr("302829")));
    EXPECT_TRUE(sent().empty());
}

TEST_F(WorldKindomBattleLayerTest, AShieldDrainsTheBar) {
    WorldKindomBattleLayer* screen = openBattle();
    ASSERT_NE(screen, nullptr);
    // "world_king2" k1 = 259200 s of shield; 64800 s are left: a quarter.
    receiveBattles(battle(0, -1, now() + 64800LL * 1000), {kingdom(3, battle(0, -1))});
    EXPECT_EQ(screen->getOwnState(), WorldKindomBattleLayer::kShielded);
    auto* bar = ui_get_child_loadingbar(screen->getProgressPanel(), "ProgressBar_8");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 25);
    // 64800 s are 18 * 3600 s, hence the text with eighteen full hours.
    EXPECT_TRUE(shows(screen->getProgressPanel(), tr("302817", "18:00:00")));
}

TEST_F(WorldKindomBattleLayerTest, TheStartIsRefusedWithoutScoreOrTargetAndConfirmedWithTheKingsName) {
    WorldKindomBattleLayer* screen = openBattle();
    ASSERT_NE(screen, nullptr);
    receiveBattles(battle(0, -1), {kingdom(3, battle(0, -1))});
    WorldKindomBattleItemWidget* row = rowWidget(screen, 3);
    ASSERT_NE(row, nullptr);
    // A kingdom without a server name goes by its shown number.
    EXPECT_TRUE(shows(row, tr("302821", std::to_string(game::ui::shownServerId(3)))));
    tapOn(ui_get_child_widget(row, "Image_2"));
    socket->takeSent();
    tapOn(screen->getStartButton());
    // Two texts are nested: the king's nickname fills the kingdom's name, and that fills the
    // question. The row above shows a number instead of the nickname.
    EXPECT_TRUE(sceneShows(tr("A40025", tr("302821", "Brannoc"))));
    // The tap has only raised the question; a request would need its confirmation first.
    EXPECT_TRUE(sent().empty());
}

TEST_F(WorldKindomBattleLayerTest, TheLoginWindowNamesBothSidesAndCountsDownTheSecondPhase) {
    // The battles arrive before the window exists, so showKingdomBattleInfos has to work from
    // stored data and not from the message itself.
    test::receive("ekbl", R"({"my_kingdom_battle_info":)" + battle(2, 0, 0, now() + 600000) +
                              R"(,"kingdom_battle_list":[)" + kingdom(1, battle(2, 0), "") + "," +
                              kingdom(3, battle(2, 1)) + "]}");
    auto* window = add(WorldKindomBattleWindow::create());
    ASSERT_NE(window, nullptr);
    window->showKingdomBattleInfos();
    EXPECT_EQ(window->getMode(), WorldKindomBattleWindow::kPhaseTwo);
    // Kingdom 1 was sent with an empty nickname, so the text "302822" takes the place of the
    // king's name.
    EXPECT_TRUE(shows(window, tr("302821", tr("302822"))));
    EXPECT_TRUE(shows(window, tr("302821", "Brannoc")));
    EXPECT_TRUE(shows(window, tr("206502", getTimestampDeviationString(now() + 600000, true))));
    // The phase ends 600 s after the message, so 601 s lie just past it and the countdown has to
    // be gone.
    seconds(601, 1);
    EXPECT_FALSE(visible(window, "Label_5"));
}

}  // namespace
