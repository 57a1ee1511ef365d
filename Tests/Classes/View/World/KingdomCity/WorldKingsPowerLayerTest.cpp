/*
 * Opens the hub of the king's powers, delivers a list with one locked, one usable and one not yet
 * open power, and checks what the rows show and where a tap leads. The hub asks for the powers
 * when it opens and keeps the score panel hidden until they arrive. A tap on a row ends either in
 * a message or in the screen of that power, which receives the cost already multiplied by the
 * ratio. Two further tests check plain helper functions without any screen.
 */
#include "Classes/View/World/KingdomCity/WorldKingsPowerLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/KingdomCity/KingdomScorePanel.h"
#include "Classes/View/World/KingdomCity/WorldKingPowerTaxLayer.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/TableView.h"
#include "Tests/Classes/View/World/KingdomCity/KingPowerTest.h"

namespace {

class WorldKingsPowerLayerTest : public test::KingPowerTest {
protected:
    /// The hub with the powers of the test: the tax, a locked rename and a letter that opens in an hour.
    WorldKingsPowerLayer* openHub(int32_t ratio) {
        // The hub is shown first and the powers follow, so its rows come from the message and not
        // from earlier data. The opening time is taken from the server clock, which the countdown
        // of the letter runs against.
        main->showWorldKingsPowerLayer(1);
        auto* hub = dynamic_cast<WorldKingsPowerLayer*>(main->find(ScreenId::WorldKingsPowerLayer));
        const std::string openTime = std::to_string(server_timestamp() + kHourMs);
        receivePowers(800, 1000, ratio,
                      R"(,"king_manage_cfg":[)"
                      R"({"id":1,"key":100,"lock":1,"cost":10,"order":1,"name":"king_power_100"},)"
                      R"({"id":2,"key":200,"lock":0,"cost":30,"order":2,"name":"king_power_200"},)"
                      R"({"id":3,"key":300,"lock":0,"cost":5,"order":3,"name":"king_power_300","open_time":)" +
                          openTime + "}]");
        return hub;
    }
    // Rows are found by the "key" of a power, such as 300, and not by its "id", such as 3.
    engine::Widget* rowOf(WorldKingsPowerLayer* hub, int32_t key) {
        for (engine::TableViewCell* cell : hub->getList()->getUsedCells()) {
            auto* row = dynamic_cast<engine::Widget*>(cell->getChildByTag(TableViewLayer::kRowTag));
            if (row && row->getDataIndex() == key) return row;
        }
        return nullptr;
    }
    static constexpr int64_t kHourMs = 3600 * 1000;
};

TEST_F(WorldKingsPowerLayerTest, ThePercentOfAScoreHasNoMaximumOfZero) {
    struct Case {
        int64_t value, maximum;
        int32_t percent;
    };
    // A maximum of 0 or below gives 0 instead of a division, and 1500 of 1000 stops at 100. The
    // result is cut, not rounded, in single precision: 0.53F * 100 stays just under 53 and gives
    // 52, while 0.29F * 100 comes out as 29. Integer or double arithmetic would change these
    // values.
    for (const Case& c : {Case{1, 3, 33}, Case{800, 1000, 80}, Case{5, 0, 0}, Case{5, -2, 0}, Case{1500, 1000, 100},
                          Case{0, 1000, 0}, Case{29, 100, 29}, Case{53, 100, 52}, Case{29, 50, 58}}) {
        EXPECT_EQ(game::kingdom::wholePercent(c.value, c.maximum), c.percent) << c.value << "/" << c.maximum;
    }
}

TEST_F(WorldKingsPowerLayerTest, ACustomHeadThatWouldLeaveItsFolderIsNone) {
    EXPECT_TRUE(game::kingdom::isSafeCustomHead("king_17"));
    // Both kinds of slash and an empty name are refused, and so are two dots in a row anywhere:
    // "x..y" fails although it leads to no other folder.
    for (const char* name : {"", "../secret", "a/b", "a\\b", "..", "x..y"}) {
        EXPECT_FALSE(game::kingdom::isSafeCustomHead(name)) << name;
    }
}

TEST_F(WorldKingsPowerLayerTest, TheHubAsksForThePowersAndShowsThemWithTheScore) {
    main->showWorldKingsPowerLayer(1);
    auto* hub = dynamic_cast<WorldKingsPowerLayer*>(main->find(ScreenId::WorldKingsPowerLayer));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(sent(), std::vector<std::string>{"gkm"});
    EXPECT_FALSE(hub->getScorePanel()->isVisible());
    // The hub is already open; this call supplies the powers that the request above asked for.
    openHub(2);
    ASSERT_EQ(hub->getList()->getRows().size(), 3U);
    EXPECT_TRUE(hub->getScorePanel()->isVisible());
    EXPECT_TRUE(shows(hub->getScorePanel(), tr("302801", 800, 1000)));
    EXPECT_EQ(ui_get_child_loadingbar(hub->getScorePanel(), "ProgressBar_8")->getPercent(), 80);
    // The letter opens in an hour: its name and the time left, until the hour has passed.
    engine::Widget* letter = rowOf(hub, 300);
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(ui_is_visible(letter, "Label_8_0"));
    EXPECT_FALSE(ui_is_visible(letter, "Label_name"));
    // One second more than the hour, so the opening time has surely passed.
    seconds(3601, 1);
    EXPECT_FALSE(ui_is_visible(letter, "Label_8_0"));
    EXPECT_TRUE(ui_is_visible(letter, "Label_name"));
}

TEST_F(WorldKingsPowerLayerTest, ALockedOrWaitingPowerIsRefusedAndAnOpenOneGetsItsCostTimesTheRatio) {
    WorldKingsPowerLayer* hub = openHub(3);
    ASSERT_NE(hub, nullptr);
    // Counted with the hub already open, so that the tap must add exactly one window, the message,
    // and not the rename screen besides.
    const size_t before = windows();
    tapOn(rowOf(hub, 100));
    EXPECT_EQ(windows(), before + 1);
    EXPECT_TRUE(sceneShows(tr("W60042")));
    EXPECT_EQ(main->find(ScreenId::WorldModifyKingdomNameLayer), nullptr);
    closeWindows();
    // This power is not locked, but its opening time is still an hour away, and that alone keeps
    // the letter screen closed.
    tapOn(rowOf(hub, 300));
    EXPECT_EQ(main->find(ScreenId::WorldKingsPowerMailLayer), nullptr);
    closeWindows();

    tapOn(rowOf(hub, 200));
    auto* tax = dynamic_cast<WorldKingPowerTaxLayer*>(main->find(ScreenId::WorldKingPowerTaxLayer));
    ASSERT_NE(tax, nullptr);
    // The cost of 30 at a ratio of 3.
    EXPECT_TRUE(shows(tax, "90"));
}

}  // namespace
