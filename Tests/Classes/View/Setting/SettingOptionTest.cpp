// The game's options: groups of switches and choices kept in the local store, drawn and tapped by one code.

#include <gmock/gmock.h>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingOptionLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

// Opens the options screen and the sound page over the same local store, and checks that marks,
// taps and stored values agree. A test sets the store first and opens the screen after, since the
// marks are drawn from what is stored. A tap goes the other way: it writes the store and redraws
// the mark. The groups are compared as text made of title and row count, which shows their order
// and size in one look.
class SettingOptionTest : public test::AllianceViewTest {
protected:
    SettingOptionLayer* open() {
        SettingOptionLayer* options = SettingOptionLayer::create();
        UIManager::getInstance()->openLayer(options);
        frames();
        return options;
    }

    /// Each group's title and its number of rows.
    static std::vector<std::string> groupsOf(SettingOptionLayer* options) {
        std::vector<std::string> groups;
        // A group keeps its rows in one of two lists: choices in multiLines when isMulti is set,
        // switches in lines otherwise. Counting the wrong one would miss the rows.
        for (const auto& info : options->getOptionInfos())
            groups.push_back(info->title + ":" +
                             std::to_string(info->isMulti ? info->multiLines.size() : info->lines.size()));
        return groups;
    }

    // The mark is visible when a switch is on or a choice is taken, so its visibility stands for
    // the row's state.
    static engine::Widget* markOf(engine::Widget* row) { return ui_get_child_widget(row, "Image_s1"); }

    LocalDataManager& store = *LocalDataManager::getInstance();
};

TEST_F(SettingOptionTest, WithEveryFeatureClosedFiveGroupsShow) {
    EXPECT_THAT(groupsOf(open()), ElementsAre("202500:2", "202504:3", "202508:3", "202513:2", "202523:1"));
}

TEST_F(SettingOptionTest, AGroupGrowsByItsRowsAndItsFirstRowStandsHighest) {
    const auto& sound = open()->getOptionInfos().front();
    const float rowHeight = sound->lines[0]->widget->getContentSize().height;
    // Rows are stacked from the bottom up: the last one stands at kLinesBottom and the first a row
    // height above it for this group of two.
    EXPECT_FLOAT_EQ(sound->lines[1]->widget->getPositionY(), SettingOptionLayer::kLinesBottom);
    EXPECT_FLOAT_EQ(sound->lines[0]->widget->getPositionY(), SettingOptionLayer::kLinesBottom + rowHeight);
    // The frame around the rows takes 70, so with rows 50 high, for instance, a group of two would
    // be 170 high.
    EXPECT_FLOAT_EQ(sound->widget->getContentSize().height, 70 + 2 * rowHeight);
}

TEST_F(SettingOptionTest, ATapOnASwitchsBoxTogglesAndStoresIt) {
    store.setUserMusicOn(true);
    const auto& music = open()->getOptionInfos().front()->lines.front();
    EXPECT_TRUE(markOf(music->widget)->isVisible());
    // A tap on the label leaves the setting alone; the box is the part that toggles it.
    tapOn(ui_get_child_widget(music->widget, "Label_text"));
    EXPECT_TRUE(store.isUserMusicOn());
    tapOn(ui_get_child_widget(music->widget, "Image_up1"));
    EXPECT_FALSE(store.isUserMusicOn());
    EXPECT_FALSE(markOf(music->widget)->isVisible());
}

TEST_F(SettingOptionTest, AChoiceIsTakenOnceAndAStoredValueOutsideTheChoicesMarksNone) {
    // The group has three choices, stored as their index from 0 to 2, so 7 matches none and no row
    // may be marked. Taking the third then stores 2.
    store.setDiamondCostAlert(7);
    const auto& gold = open()->getOptionInfos()[2];
    for (const auto& choice : gold->multiLines) EXPECT_FALSE(markOf(choice->widget)->isVisible());
    tapOn(ui_get_child_widget(gold->multiLines[2]->widget, "Image_up1"));
    EXPECT_EQ(store.getDiamondCostAlert(), 2);
    EXPECT_FALSE(markOf(gold->multiLines[0]->widget)->isVisible());
    EXPECT_TRUE(markOf(gold->multiLines[2]->widget)->isVisible());
}

TEST_F(SettingOptionTest, TheSoundPageShowsTheSoundSwitchesAloneAndStoresTheirTaps) {
    store.setUserMusicOn(true);
    // The two switches start in opposite states, so a page that mixed up their rows or stored both
    // alike would fail.
    store.setUserMusicEffectOn(false);
    main->showSettingSoundLayer();
    frames();
    auto* page = dynamic_cast<SettingSoundLayer*>(main->find(ScreenId::SettingSoundLayer));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getListLayer(), nullptr);
    EXPECT_THAT(groupsOf(page->getListLayer()), ElementsAre("202500:2"));
    const auto& lines = page->getListLayer()->getOptionInfos().front()->lines;
    EXPECT_TRUE(markOf(lines[0]->widget)->isVisible());
    EXPECT_FALSE(markOf(lines[1]->widget)->isVisible());

    tapOn(ui_get_child_widget(lines[0]->widget, "Image_up1"));
    tapOn(ui_get_child_widget(lines[1]->widget, "Image_up1"));
    EXPECT_FALSE(store.isUserMusicOn());
    EXPECT_TRUE(store.isUserMusicEffectOn());
    EXPECT_FALSE(markOf(lines[0]->widget)->isVisible());
    EXPECT_TRUE(markOf(lines[1]->widget)->isVisible());

    // The options show what the page stored, and the page, shown again, what the options store.
    const auto& options = open()->getOptionInfos().front()->lines;
    EXPECT_FALSE(markOf(options[0]->widget)->isVisible());
    EXPECT_TRUE(markOf(options[1]->widget)->isVisible());
    tapOn(ui_get_child_widget(options[0]->widget, "Image_up1"));
    EXPECT_TRUE(store.isUserMusicOn());
    main->showSettingSoundLayer();
    frames();
    // These are still the rows of the page opened first, so showing the page again has to refresh
    // their marks from the store.
    EXPECT_TRUE(markOf(lines[0]->widget)->isVisible());
}

TEST_F(SettingOptionTest, TheHeadersTimeIsUtc) {
    // This is the last second of 2026 in UTC; any zone ahead of UTC would already show 2027, so a
    // local time could not pass unnoticed.
    EXPECT_EQ(SettingOptionLayer::serverTimeText(1798761599), "12/31/2026 23:59:59");
}

}  // namespace
