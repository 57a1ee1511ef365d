// The settings hub: a cell for each released entry, four to a row, whose tap runs the entry.

#include <gmock/gmock.h>

#include "Classes/Config/MoreConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingBlacklistLayer.h"
#include "Classes/View/Setting/SettingLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

// Opens the settings hub with a chosen set of released entries, then checks where the cells stand
// and what a tap on one does. The released keys are set first, because the hub builds its cells
// from them. Commands sent while it opens are thrown away, so a test sees just those of its own
// tap.
class SettingHubTest : public test::AllianceViewTest {
protected:
    /// The hub with the entries of these keys released.
    SettingLayer* openHub(const ValueVector& keys) {
        ReleasedIds::set(Released::More, keys);
        main->showMoreLayerFromBottom();
        frames();
        takeCommands();
        return main->getSettingLayer();
    }
};

TEST_F(SettingHubTest, FiveEntriesMakeTwoRowsInTheOrderOfTheTableAndTheFifthStartsTheSecond) {
    // 1900 is passed first yet ends up last: the cells follow the table, not the list of released
    // keys.
    SettingLayer* hub = openHub({Value(1900), Value(300), Value(400), Value(500), Value(1500)});
    const std::vector<SettingCell*> cells = hub->getListLayer()->getCells();
    ASSERT_EQ(cells.size(), 5U);
    EXPECT_EQ(cells[0]->getConfig()->getKey(), 300);
    EXPECT_EQ(cells[4]->getConfig()->getKey(), 1900);
    // With four to a row, index 4 falls in column 0 of row 1, so it shares its x with cell 0 and
    // lies one row height lower, y growing upward.
    EXPECT_FLOAT_EQ(cells[4]->getPositionX(), cells[0]->getPositionX());
    EXPECT_FLOAT_EQ(cells[0]->getPositionY() - cells[4]->getPositionY(), NewSettingListLayer::kRowHeight);
    EXPECT_FLOAT_EQ(cells[1]->getPositionX() - cells[0]->getPositionX(), NewSettingListLayer::kColumnWidth);
    EXPECT_TRUE(ui_get_child_widget(cells[0], "Image_bg")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(cells[1], "Image_bg")->isVisible());
}

TEST_F(SettingHubTest, ATapOnAnEntryRunsItsAction) {
    SettingLayer* hub = openHub({Value(1900)});
    tapOn(hub->getListLayer()->getCells().at(0));
    // The tap both sends a request and opens the blacklist screen, so the two effects are checked
    // separately.
    EXPECT_THAT(takeCommands(), ElementsAre("gb"));
    EXPECT_NE(main->find(ScreenId::SettingBlacklistLayer), nullptr);
}

}  // namespace
