// The temple as the player uses it: its window's kinds and groups of blessings, and the window of one temple with
// what composing it takes.

#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/Shop/TempleConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/TempleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Building/Temple/NewBuildingTempleLayer.h"
#include "Classes/View/Building/Temple/TempleInfoDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/ScrollView.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kTempleId = 31;
constexpr int32_t kIncense = 1080101;
constexpr int32_t kHolyWater = 1080102;

class TempleTest : public test::AllianceViewTest {
protected:
    TempleTest() {
        // The temple stands behind a stronghold of level 9.
        test::standBuilding(1, BuildingType::kHeadquarters, 10, 1);
        test::standBuilding(kTempleId, BuildingType::kTemple, 3, 22);
        ValueVector released;
        for (int32_t id = 1; id <= 10; ++id) released.push_back(Value(id));
        ReleasedIds::set(Released::Temple, released);
    }

    void hold(int32_t item, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", item % 1000}, {"uid", "me"}, {"item_id", item}, {"item_nums", count}, {"end_time", 0}});
    }
    /// The server's temple list, as its handler stores it and tells.
    void answerList(std::vector<int32_t> active, const char* name = note::kUiGetTempleInfoOk, int32_t composed = 0) {
        ValueVector list;
        for (const int32_t id : active) list.push_back(Value(ValueMap{{"temple_id", id}}));
        ValueMap reply{{"temple_list", Value(list)}};
        if (composed) reply["temple_id"] = composed;
        BuildingDataManager::getInstance()->addTempleDatas(reply);
        notify(name, reply);
        frames(1);
    }
    NewBuildingTempleLayer* openTemple() {
        main->showNewBuildingLayer(BuildingDataManager::getInstance()->getBuilding(kTempleId), false);
        seconds(0.5F);
        auto* host = dynamic_cast<NewBuildingLayer*>(main->find(ScreenId::NewBuildingLayer));
        return host ? dynamic_cast<NewBuildingTempleLayer*>(host->getChildLayer()) : nullptr;
    }
    engine::Widget* cellOf(NewBuildingTempleLayer* temple, int32_t id) {
        for (engine::Widget* cell : temple->getTempleCells())
            if (cell->getTag() == id) return cell;
        return nullptr;
    }
    TempleInfoDialog* dialog() { return dynamic_cast<TempleInfoDialog*>(main->find(ScreenId::TempleInfoDialog)); }
};

TEST_F(TempleTest, AKindShowsItsGroupsInRowsOfFiveWithTheOfferingsHeld) {
    // A sixth temple of the first group takes a second row, which shows it alone.
    ASSERT_FALSE(TempleConfig::getTempleConfigs().empty());
    TempleConfig::addTempleConfig({{"id", 11},
                                   {"order_tab1", 10},
                                   {"order_tab2", 1},
                                   {"order", 99},
                                   {"name_tab2", "temple_page_1"},
                                   {"cost", "1080101;1|x;2|7"},
                                   {"icon", "well"}});
    TempleConfig::addTempleConfig({{"id", 12},
                                   {"order_tab1", 10},
                                   {"order_tab2", 1},
                                   {"order", 100},
                                   {"name_tab2", "temple_page_1"},
                                   {"cost", ""},
                                   {"icon", "well"}});
    ValueVector released;
    for (int32_t id = 1; id <= 12; ++id) released.push_back(Value(id));
    ReleasedIds::set(Released::Temple, released);
    hold(kIncense, 3);
    NewBuildingTempleLayer* temple = openTemple();
    ASSERT_NE(temple, nullptr);
    // The list is asked for under the busy mark; until it comes nothing is drawn.
    EXPECT_THAT(takeCommands(), testing::Contains("gtl"));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(temple));
    answerList({2});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(temple));

    const auto groups = NewBuildingTempleLayer::templeGroups(1);
    ASSERT_EQ(groups.size(), 2U);
    std::vector<int32_t> first;
    for (const auto& row : groups[0]) first.push_back(row->getId());
    EXPECT_THAT(first, ElementsAre(1, 2, 5, 6, 11, 12));
    // Two headers, two rows of the first group (five, then one alone) and one of the second.
    ASSERT_EQ(temple->getShownWidgets().size(), 5U);
    EXPECT_EQ(temple->getTempleCells().size(), 8U);
    engine::Widget* lone = temple->getShownWidgets()[2];
    EXPECT_TRUE(ui_is_visible(lone, "Panel_01"));
    EXPECT_FALSE(ui_is_visible(lone, "Panel_02"));

    // Incense 3: temple 1 (2 incense) is fully offered, 5 (4 incense, 1 water) half; temple 2 stands.
    EXPECT_EQ(test::textOf(cellOf(temple, 1), "Label_name"), tr("900300", "1", "1"));
    EXPECT_EQ(test::textOf(cellOf(temple, 5), "Label_name"), tr("900300", "0", "2"));
    EXPECT_EQ(cellOf(temple, 2)->getDataId(), "unlock");
    EXPECT_EQ(test::textOf(cellOf(temple, 2), "Label_name"), tr("144706"));
    EXPECT_FALSE(ui_is_visible(cellOf(temple, 2), "Image_lock"));
    EXPECT_EQ(cellOf(temple, 1)->getDataId(), "lock");
    // A malformed cost counts in the total and is never held.
    EXPECT_EQ(test::textOf(cellOf(temple, 11), "Label_name"), tr("900300", "1", "3"));
    EXPECT_FLOAT_EQ(ui_get_child_loadingbar(cellOf(temple, 11), "ProgressBar_1")->getPercent(), 33);
    // Nothing to offer: nothing missing, and a full bar.
    EXPECT_EQ(test::textOf(cellOf(temple, 12), "Label_name"), tr("900300", "0", "0"));
    EXPECT_FLOAT_EQ(ui_get_child_loadingbar(cellOf(temple, 12), "ProgressBar_1")->getPercent(), 100);

    // Another kind: only its temples; the chosen one again is not taken and keeps the list.
    tapOn(ui_get_child_widget(temple->getTabBar(), "Button_2"));
    EXPECT_EQ(temple->getCurrentTab(), 2);
    EXPECT_THAT(std::vector<int32_t>({temple->getTempleCells()[0]->getTag(), temple->getTempleCells()[1]->getTag()}),
                ElementsAre(3, 4));
    engine::Widget* before = temple->getShownWidgets().front();
    tapOn(ui_get_child_widget(temple->getTabBar(), "Button_2"));
    EXPECT_EQ(temple->getShownWidgets().front(), before);
}

TEST_F(TempleTest, ATempleIsComposedFromItsWindowOnceEverythingIsThere) {
    hold(kIncense, 2);
    NewBuildingTempleLayer* temple = openTemple();
    ASSERT_NE(temple, nullptr);
    answerList({});

    // Temple 5 needs four incense and holy water: its button stays dim, and a missing offering is for sale.
    tapOn(cellOf(temple, 5));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->isActive());
    EXPECT_FALSE(dialog()->getComposeButton()->isBright());
    EXPECT_EQ(dialog()->getRequirementList()->getMaterialCells().size(), 2U);
    // The window holds the list still, and its close lets it scroll again.
    EXPECT_EQ(temple->getScrollView()->getDirection(), engine::ScrollDirection::None);
    socket->takeSent();
    tapOn(dialog()->getComposeButton());
    EXPECT_TRUE(takeCommands().empty());
    tapOn(dialog()->getRequirementList()->getMaterialCells()[0]);
    EXPECT_NE(main->find(ScreenId::BuyItemConfirmDialog), nullptr);
    main->closeBuyItemConfirmDialog();
    // Bought: the line turns green at once, the button waits for the next opening.
    hold(kIncense, 4);
    notify(note::kUiPushItemList);
    frames(1);
    EXPECT_EQ(dialog()->getRequirementList()->getMaterialCells().size(), 1U);
    tapOn(ui_get_child_widget(dialog()->getWindow(), "Button_close"));
    frames(2);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(temple->getScrollView()->getDirection(), engine::ScrollDirection::Vertical);

    // Temple 1 needs two incense, which are held.
    tapOn(cellOf(temple, 1));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->getComposeButton()->isBright());
    socket->takeSent();
    tapOn(dialog()->getComposeButton());
    EXPECT_THAT(takeCommands(), ElementsAre("tc"));
    frames(2);
    EXPECT_EQ(dialog(), nullptr);
    // The answer lights the composed temple once.
    answerList({1}, note::kUiTempleComposeOk, 1);
    engine::Widget* shine = ui_get_child_widget(cellOf(temple, 1), "Panel_ef");
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->getChildrenCount(), 1U);
    EXPECT_EQ(cellOf(temple, 1)->getDataId(), "unlock");
    answerList({1});
    EXPECT_EQ(ui_get_child_widget(cellOf(temple, 1), "Panel_ef")->getChildrenCount(), 0U);

    // A composed temple's window tells what it grants, without a list or a button.
    tapOn(cellOf(temple, 1));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isActive());
    EXPECT_EQ(dialog()->getComposeButton(), nullptr);
    EXPECT_EQ(test::textOf(dialog()->getWindow(), "Label_10"), tr("144706"));
}

TEST_F(TempleTest, WithoutATempleOfTheLevelNothingIsComposed) {
    hold(kIncense, 10);
    hold(kHolyWater, 10);
    NewBuildingTempleLayer* temple = openTemple();
    ASSERT_NE(temple, nullptr);
    answerList({});
    // Temple 6 wants the temple at level 4; it stands at 3.
    tapOn(cellOf(temple, 6));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->getRequirementList()->canActive());
    EXPECT_FALSE(dialog()->getComposeButton()->isBright());
    // A tap beside the window leaves it open.
    tap({2, 2});
    EXPECT_NE(dialog(), nullptr);
}

}  // namespace
