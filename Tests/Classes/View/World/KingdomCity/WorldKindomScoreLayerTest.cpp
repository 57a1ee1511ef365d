/*
 * Checks how score items are used from their screen: at once, after a question or not at all,
 * depending on how much room the score has left. The constructor puts one item of its own into the
 * configuration, openScore gives the player some of it and opens the screen, and the tests tap the
 * action button of its row. They then look at the sent commands or the message shown.
 * Notifications about a purchase stand in for the one part that another row would cause.
 */
#include "Classes/View/World/KingdomCity/WorldKindomScoreLayer.h"

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/TableView.h"
#include "Tests/Classes/View/World/KingdomCity/KingPowerTest.h"

namespace {

/// The tests' own kingdom score item, which adds 300.
constexpr int32_t kScoreItem = 9970001;

class WorldKindomScoreLayerTest : public test::KingPowerTest {
protected:
    // The item needs an entry in both tables under the same id, one for its effect and price and
    // one for its name and icon. The 300 in "para2" is the score it adds.
    WorldKindomScoreLayerTest() {
        ItemConfig::table().add({{"id", kScoreItem}, {"type", 8}, {"para2", 300}, {"price", 100}});
        ItemDesc::table().add({{"id", kScoreItem},
                               {"name", "item_x"},
                               {"description", "item_x_des"},
                               {"icon_bg", "gold_icon"},
                               {"view_type1", "30"}});
    }
    // The maximum is fixed at 1000, so the score alone sets the room left. With held at 0 the
    // player gets no item at all.
    WorldKindomScoreLayer* openScore(int64_t score, int32_t held) {
        receivePowers(score, 1000, 1);
        if (held > 0) {
            GameUser::getInstance()->addItem(
                {{"id", kScoreItem}, {"uid", "u"}, {"item_id", kScoreItem}, {"item_nums", held}, {"end_time", 0}});
        }
        auto* screen = main->getWorldKindomScoreLayer();
        if (screen) screen->updateLayer("king_power_700");
        main->showWorldKingomScoreLayer();
        frames(1);
        socket->takeSent();
        return screen;
    }
    // Picks the row by item id, as the list may hold other items too. The result is null when no
    // cell in use shows it.
    static WorldKindomScoreTableViewWidget* rowOf(WorldKindomScoreLayer* screen) {
        for (engine::TableViewCell* cell : screen->getList()->getUsedCells()) {
            auto* row = dynamic_cast<WorldKindomScoreTableViewWidget*>(cell->getChildByTag(TableViewLayer::kRowTag));
            if (row && row->getItemId() == kScoreItem) return row;
        }
        return nullptr;
    }
};

TEST_F(WorldKindomScoreLayerTest, AUseThatWouldPassTheMaximumAsksAndAFullScoreRefuses) {
    struct Case {
        int64_t score;
        const char* shown;
        bool sentAtOnce;
    };
    // The item adds 300 to a maximum of 1000. At 1000 there is no room and the use is refused; at
    // 800 the sum would be 1100, so the player is asked; at 700 it comes to exactly 1000, which
    // still passes without a question.
    for (const Case& c : {Case{1000, "W40065", false}, Case{800, "A40026", false}, Case{700, "", true}}) {
        WorldKindomScoreLayer* screen = openScore(c.score, 2);
        ASSERT_NE(screen, nullptr);
        WorldKindomScoreTableViewWidget* row = rowOf(screen);
        ASSERT_NE(row, nullptr) << c.score;
        EXPECT_EQ(row->getState(), game::ui::ItemRowAction::Use);
        tapOn(row->getActionButton());
        const auto commands = sent();
        // The last command decides, and an empty list counts as not sent, which also keeps back()
        // from being called on it.
        EXPECT_EQ(!commands.empty() && commands.back() == "ui", c.sentAtOnce) << c.score;
        // The question names the room left, 1000 - 800 = 200, and not the 100 that would be lost.
        if (std::string(c.shown) == "A40026") EXPECT_TRUE(sceneShows(tr("A40026", "200"))) << c.score;
        if (std::string(c.shown) == "W40065") EXPECT_TRUE(sceneShows(tr("W40065"))) << c.score;
        // The message of this case has to go before the next pass opens the screen again.
        closeWindows();
    }
}

TEST_F(WorldKindomScoreLayerTest, WhileAnotherItemIsBoughtEveryRowWaitsForItsUse) {
    WorldKindomScoreLayer* screen = openScore(100, 1);
    ASSERT_NE(screen, nullptr);
    WorldKindomScoreTableViewWidget* row = rowOf(screen);
    ASSERT_NE(row, nullptr);
    // The id is one above that of the row, so the row is held up by a purchase that is not its
    // own.
    notify(note::kUiBoostStarted, ValueMap{{"id", kScoreItem + 1}});
    frames(1);
    tapOn(row->getActionButton());
    EXPECT_TRUE(sent().empty());
    // This notification names no item; it releases the rows, and the same tap that was ignored
    // before now goes through.
    notify(note::kUiBoostOk);
    frames(1);
    tapOn(row->getActionButton());
    EXPECT_EQ(sent(), std::vector<std::string>{"ui"});
}

}  // namespace
