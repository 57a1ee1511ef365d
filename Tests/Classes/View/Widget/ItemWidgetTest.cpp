/*
 * Fills item rows in various button modes and checks which action panel shows, what the labels
 * say, how tall the row is and what a tap sets off. own() puts items into the player's bag, show()
 * fills the fixture's row, and tapOn() hands the row a touch at a widget's centre. Callbacks end
 * up as strings in heard, while commands are read with takeCommands(). The bag has to be filled
 * before show(), since the tests expect a build to reflect it. Several tests fill the same row
 * repeatedly, so that anything left over from an earlier item comes to light.
 */
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Nodes.h"

namespace {

using Mode = ItemWidget::ButtonMode;
using WidgetInfo = ItemWidget::ItemInfo;

constexpr int32_t kItemSpeedUp = 1010101;
constexpr int32_t kRichHarvest = 1030100;
constexpr int32_t kItemSupplyChest = 1060001;
constexpr int32_t kSwordItem = 1070001;

class ItemWidgetTest : public test::GameViewTest {
protected:
    ItemWidgetTest() {
        // Batches of any size: the effects of the two batch kinds without a limit.
        for (const int32_t effect : {13, 14}) {
            EffectDataManager::getInstance()->addEffectData(
                {{"id", effect}, {"uid", "u1"}, {"effect_id", effect}, {"effect_value", -1}});
        }
        row = add(ItemWidget::create(), {10, 400});
        // The callbacks share one log, each with its own prefix, so a comparison shows which one
        // fired, for which item and in what order.
        row->onBuyClicked = [this](ItemWidget*, int32_t id) { heard.push_back("buy " + std::to_string(id)); };
        row->onUseClicked = [this](ItemWidget*, int32_t id, int32_t count) {
            heard.push_back("use " + std::to_string(id) + " x" + std::to_string(count));
        };
        row->onBuyAndUseClicked = [this](ItemWidget*, int32_t id) { heard.push_back("buy&use " + std::to_string(id)); };
        row->onGetReceiveClicked = [this](ItemWidget*, int32_t id) { heard.push_back("get " + std::to_string(id)); };
    }

    // The key identifies the record in the bag. Using it again replaces the record: own(item, 1)
    // followed by own(item, 5) leaves 5, not 6. Different keys let two records of one item stand
    // side by side, as 77 and 78 do in the expiry test. The end time is in milliseconds.
    static void own(int32_t itemId, int32_t count, int64_t endTime = 0, int32_t key = 1) {
        GameUser::getInstance()->addItem(
            {{"id", key}, {"uid", "u1"}, {"item_id", itemId}, {"item_nums", count}, {"end_time", Value(endTime)}});
    }

    // Each call hands over a new copy of the info, so the row never shares it with the caller or
    // with an earlier build.
    void show(WidgetInfo info) { row->updateItem(std::make_shared<WidgetInfo>(info), true); }
    engine::Widget* find(const std::string& name) const { return ui_get_child_widget(rootOf(), name); }
    // Null when the row has not been built, which is also the case after an item without
    // configuration.
    engine::Widget* rootOf() const {
        for (engine::Node* child : row->getChildren()) {
            if (auto* widget = dynamic_cast<engine::Widget*>(child)) return widget;
        }
        return nullptr;
    }
    bool visible(const std::string& name) const { return ui_is_visible(rootOf(), name); }
    std::string text(const std::string& name) const { return ui_get_child_text(rootOf(), name)->getString(); }
    /// The action panels that show.
    std::vector<std::string> panels() const {
        // The result follows the order of this list, not that of the layout. Comparing it whole
        // also proves that none of the other listed panels shows.
        std::vector<std::string> shown;
        for (const char* name : {"Panel_red", "Panel_11", "Panel_10", "Panel_blue", "Panel_100", "Panel_blue1",
                                 "Panel_gold", "Panel_12"}) {
            if (visible(name)) shown.emplace_back(name);
        }
        return shown;
    }
    // Calls the row directly and returns its answer: true when the row took the touch. A refused
    // tap is thus told apart from one that merely had no effect.
    bool tapOn(engine::Widget* widget) {
        const engine::Rect box = widget->getWorldBoundingBox();
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(box.center());
        return row->onClick(touch.get());
    }
    // Several panels have a button of the same name, so the search starts at the panel and not at
    // the root.
    bool tapButton(const std::string& panel, const std::string& button = "Button_9") {
        return tapOn(ui_get_child_widget(find(panel), button));
    }
    // The height of a row without extras, as a whole number. The tests add the extras to it: 23
    // for the use strip, and more for content lines.
    static int32_t plainHeight() { return static_cast<int32_t>(getLordNew05Height()); }

    ItemWidget* row = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ItemWidgetTest, AShopRowSellsAtItsPriceAndShowsWhatIsOwned) {
    show(WidgetInfo(kItemSpeedUp, Mode::Buy));
    EXPECT_EQ(panels(), std::vector<std::string>{"Panel_11"});
    EXPECT_EQ(text("Label_32"), "Speed-Up (1m)");
    EXPECT_FALSE(visible("Label_6"));
    // The text of B100189 belongs to the store's windows too.
    EXPECT_EQ(ui_get_child_text(find("Panel_11"), "Label_17")->getString(), game::ui::getText("B100189"));
    // Without a price in the info, the row shows the item's own. The info with a 5 further down
    // overrides it.
    EXPECT_EQ(ui_get_child_text(find("Panel_11"), "Label_18")->getString(), "2");
    EXPECT_TRUE(visible("Panel_18"));
    EXPECT_FALSE(visible("Label_4"));
    // With nothing owned, the count stands on a dull button in Panel_18. Once some are owned,
    // Panel_19 takes over with a use button and makes the row 23 taller.
    auto* owned = ui_get_child_button(find("Panel_18"), "Button_17");
    EXPECT_EQ(owned->getTitleText(), "Owned: 0");
    EXPECT_FALSE(owned->isBright());
    EXPECT_EQ(ItemWidget::getItemHeight(*row->getInfo()), plainHeight());

    EXPECT_TRUE(tapButton("Panel_11"));
    EXPECT_EQ(heard, std::vector<std::string>{"buy 1010101"});

    // A price of the list's own, and a use button once the player has some.
    own(kItemSpeedUp, 3);
    show(WidgetInfo(kItemSpeedUp, 5, Mode::Buy));
    EXPECT_EQ(ui_get_child_text(find("Panel_11"), "Label_18")->getString(), "5");
    EXPECT_TRUE(visible("Panel_19"));
    EXPECT_EQ(text("Label_23"), "Owned: 3");
    EXPECT_EQ(text("Label_24"), "Use");
    EXPECT_EQ(ItemWidget::getItemHeight(*row->getInfo()), plainHeight() + 23);
    EXPECT_EQ(row->getItemOffsetHeight(), 23);

    // Dimmed buttons take no taps.
    row->updateItem(false);
    EXPECT_FALSE(tapButton("Panel_11"));
    row->updateItem(true);
    // Drops the first purchase, so that the check below can only be met by the tap that follows.
    heard.clear();
    EXPECT_TRUE(tapButton("Panel_11"));
    EXPECT_EQ(heard, std::vector<std::string>{"buy 1010101"});
}

TEST_F(ItemWidgetTest, BatchUseTakesItsCountFromTheSliderAndTheNumberBox) {
    own(kItemSpeedUp, 11);
    show(WidgetInfo(kItemSpeedUp, Mode::Use));
    EXPECT_EQ(panels(), std::vector<std::string>{"Panel_10"});
    EXPECT_EQ(ui_get_child_button(find("Panel_10"), "Button_9")->getTitleText(), "Use");
    EXPECT_EQ(text("Label_4"), "Owned: 11");
    EXPECT_EQ(row->getOwnedCount(), 11);
    EXPECT_EQ(row->getUseAllCount(), 11);
    ASSERT_TRUE(row->getPanelHdStatus());

    auto* number = dynamic_cast<engine::TextField*>(find("TextField_number"));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getString(), "1");
    // The slider spans 1 to the 11 owned, not 0 to 11: 50 percent is 1 + 5 = 6, and 0 percent
    // still uses one.
    row->onSliderPercentChanged(50);
    EXPECT_EQ(row->getUseCount(), 6);
    EXPECT_EQ(number->getString(), "6");
    row->onSliderPercentChanged(0);
    EXPECT_EQ(row->getUseCount(), 1);
    row->onSliderPercentChanged(100);
    EXPECT_EQ(row->getUseCount(), 11);

    // The edit box only takes the typing; it is emptied after each return, and the number itself
    // shows in TextField_number.
    engine::EditBox* box = nullptr;
    for (engine::Node* child : find("Panel_text")->getChildren()) {
        if (auto* found = dynamic_cast<engine::EditBox*>(child)) box = found;
    }
    ASSERT_TRUE(box);
    auto* slider = dynamic_cast<engine::Slider*>(find("Slider_1"));
    // Zero and empty input rise to 1, and 99 drops to the 11 owned. Going back, 6 is (6 - 1) / (11
    // - 1) = 50 percent. Keep 6 as the last entry, because the tap after the loop expects "x6".
    for (const auto& [typed, count, percent] : std::initializer_list<std::tuple<const char*, int32_t, int32_t>>{
             {"0", 1, 0}, {"", 1, 0}, {"99", 11, 100}, {"6", 6, 50}}) {
        box->setText(typed);
        row->editBoxReturn(box);
        EXPECT_EQ(row->getUseCount(), count) << typed;
        EXPECT_EQ(slider->getPercent(), percent) << typed;
        EXPECT_EQ(box->getText(), "");
    }
    EXPECT_TRUE(tapButton("Panel_10"));
    EXPECT_EQ(heard, std::vector<std::string>{"use 1010101 x6"});

    // A touch on the slider's band is the row's; asked only whether it is, the row takes nothing else.
    EXPECT_TRUE(tapOn(find("Panel_click")));
    row->probeOnly = true;
    EXPECT_FALSE(tapButton("Panel_10"));
    EXPECT_TRUE(tapOn(find("Panel_click")));
    row->probeOnly = false;
    // Still the one use from before: neither the touches on the band nor the refused button tap
    // added a callback.
    EXPECT_EQ(heard.size(), 1U);

    // A moving touch that the list passes on drags the slider.
    const engine::Ref<engine::Touch> moving = engine::makeRef<engine::Touch>(slider->getWorldBoundingBox().center());
    row->onTouchMoved(moving.get(), nullptr);
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_EQ(row->getUseCount(), 6);

    // A new build starts again from one.
    show(WidgetInfo(kItemSpeedUp, Mode::UseMany));
    EXPECT_EQ(row->getUseCount(), 1);
    EXPECT_TRUE(tapButton("Panel_10"));
    EXPECT_EQ(heard.back(), "use 1010101 x1");
}

TEST_F(ItemWidgetTest, WhatMayBeUsedAtOnce) {
    // Nothing owned gives -2 and no batch panel; one owned is no batch either.
    show(WidgetInfo(kItemSpeedUp, Mode::Use));
    // Nothing owned is told apart by a negative number, so a caller must not take the result for a
    // count without checking it.
    EXPECT_EQ(row->getUseAllCount(), -2);
    EXPECT_FALSE(row->getPanelHdStatus());
    own(kItemSpeedUp, 1);
    show(WidgetInfo(kItemSpeedUp, Mode::Use));
    EXPECT_EQ(row->getUseAllCount(), 1);
    EXPECT_FALSE(row->getPanelHdStatus());
    // Same key as above, so this raises the record from 1 to 5, and the batch panel appears.
    own(kItemSpeedUp, 5);
    show(WidgetInfo(kItemSpeedUp, Mode::AllianceUse));
    EXPECT_EQ(row->getUseAllCount(), 5);
    EXPECT_TRUE(row->getPanelHdStatus());
    EXPECT_EQ(panels(), std::vector<std::string>{"Panel_blue1"});
    EXPECT_TRUE(visible("Image_1"));
    EXPECT_FALSE(visible("Image_2"));
}

TEST_F(ItemWidgetTest, AnExpiredItemCanOnlyBeDeleted) {
    const int64_t now = server_timestamp();
    // One second past its end. The key 77 goes into the info as well and ties the row to this very
    // record.
    own(kRichHarvest, 1, now - 1000, 77);
    show(WidgetInfo(kRichHarvest, Mode::Use, 77));
    EXPECT_TRUE(row->isExpired());
    EXPECT_EQ(panels(), std::vector<std::string>{"Panel_red"});
    EXPECT_EQ(text("Label_5_0"), "Expired");
    EXPECT_FALSE(visible("Label_5"));
    // The red panel shows in both modes, but its button takes a tap only in the Plain row below.
    EXPECT_FALSE(tapButton("Panel_red"));

    show(WidgetInfo(kRichHarvest, Mode::Plain, 77));
    EXPECT_TRUE(tapButton("Panel_red"));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"ui"});

    // The same row with a live item shows its time left instead.
    own(kRichHarvest, 1, now + 3'600'000, 78);
    show(WidgetInfo(kRichHarvest, Mode::Use, 78));
    EXPECT_FALSE(row->isExpired());
    EXPECT_EQ(panels(), std::vector<std::string>{"Panel_10"});
    // 3,600,000 ms are one hour. A second later the hours are gone and the text shortens to
    // minutes and seconds.
    EXPECT_EQ(text("Label_5"), "Ends in 01:00:00");
    EXPECT_FALSE(visible("Label_5_0"));
    seconds(1);
    EXPECT_EQ(text("Label_5"), "Ends in 59:59");
}

TEST_F(ItemWidgetTest, AChestListsItsContentAndGrowsForThem) {
    // Four entries, of which 999 gets no line: the counts read below are x1, x2 and x3.
    UserDataManager::getInstance()->addItemBox(
        {{"id", kItemSupplyChest},
         {"reward_content",
          ValueMap{{"item_array",
                    ValueVector{ValueMap{{"id", 1020102}, {"nums", 1}}, ValueMap{{"id", 1020302}, {"nums", 2}},
                                ValueMap{{"id", 999}, {"nums", 1}}, ValueMap{{"id", 1020502}, {"nums", 3}}}}}}});
    show(WidgetInfo(kItemSupplyChest, Mode::Buy));
    EXPECT_EQ(ItemWidget::getItemHeight(*row->getInfo()), plainHeight() + 145);
    EXPECT_EQ(row->getContentSize().height, plainHeight() + 145);
    EXPECT_EQ(find("Panel_1")->getContentSize().height, plainHeight() + 145);
    EXPECT_TRUE(find("Image_2")->getChildByTag(10000));

    std::vector<std::string> counts;
    std::vector<float> heights;
    for (engine::Node* child : find("Panel_1")->getChildren()) {
        auto* line = dynamic_cast<engine::Widget*>(child);
        // A content line is recognised by its Label_26. Hidden children are passed over, so only
        // lines that the player sees are counted.
        if (!line || !line->isVisible() || !ui_get_child_text(line, "Label_26")) continue;
        counts.push_back(ui_get_child_text(line, "Label_26")->getString());
        heights.push_back(line->getPosition().y);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"x1", "x2", "x3"}));
    // The lines are 45 apart and y grows upwards, so the first entry has the largest value and
    // stands on top.
    EXPECT_EQ(heights, (std::vector<float>{105, 60, 15}));

    own(kItemSupplyChest, 2);
    // Both extras add up: 145 for the lines and 23 for the use strip make 168. A locked row drops
    // the two of them. The height comes from the info alone, without a row being built for it.
    EXPECT_EQ(ItemWidget::getItemHeight(WidgetInfo(kItemSupplyChest, Mode::Buy)), plainHeight() + 168);
    EXPECT_EQ(ItemWidget::getItemHeight(WidgetInfo(kItemSupplyChest, Mode::Locked)), plainHeight());

    // Rebuilt as a locked row, it has no strip and no lines.
    show(WidgetInfo(kItemSupplyChest, Mode::Locked));
    EXPECT_FALSE(find("Image_2")->getChildByTag(10000));
    EXPECT_TRUE(visible("Image_lock"));
    EXPECT_TRUE(panels().empty());
}

TEST_F(ItemWidgetTest, OtherModesAndSpecialRows) {
    // One line of content: 45 + 10 = 55, in step with the chest's three lines, 3 * 45 + 10 = 145.
    EXPECT_EQ(ItemWidget::getItemHeight(WidgetInfo(kSwordItem, Mode::Information)), plainHeight() + 55);
    // A mode number for which the row has no height gives 0 instead of the plain height.
    EXPECT_EQ(ItemWidget::getItemHeight(WidgetInfo(kItemSpeedUp, static_cast<Mode>(12))), 0);
    // The summons row has a fixed height of its own, not one built on plainHeight().
    EXPECT_EQ(ItemWidget::getItemHeight(WidgetInfo(ItemWidget::kAllianceSoulId, Mode::Plain)), 104);

    show(WidgetInfo(kSwordItem, Mode::Information));
    EXPECT_EQ(panels(), std::vector<std::string>{"Panel_100"});
    EXPECT_EQ(ui_get_child_button(find("Panel_100"), "Button_9")->getTitleText(), "Info");
    EXPECT_TRUE(tapButton("Panel_100"));
    test::takeAlertFaults(log);

    show(WidgetInfo(kItemSpeedUp, Mode::BuyAndUse));
    EXPECT_EQ(ui_get_child_text(find("Panel_11"), "Label_17")->getString(), "Buy & Use");
    EXPECT_TRUE(tapButton("Panel_11"));
    EXPECT_EQ(heard, std::vector<std::string>{"buy&use 1010101"});

    show(WidgetInfo(kItemSpeedUp, Mode::GiftBag));
    EXPECT_EQ(panels(), std::vector<std::string>{"Panel_gold"});
    EXPECT_FALSE(visible("Label_4"));

    // The daily free energy.
    UserDataManager::getInstance()->freeEnergyTimes = 3;
    UserDataManager::getInstance()->freeEnergyTimesUsed = 1;
    show(WidgetInfo(ItemWidget::kFreeEnergyId, Mode::Claim));
    EXPECT_EQ(panels(), std::vector<std::string>{"Panel_12"});
    EXPECT_EQ(text("Label_4"), "Claims left today: 2");
    EXPECT_EQ(text("Label_32"), "Free Energy");
    EXPECT_EQ(ui_get_child_button(find("Panel_12"), "Button_9")->getTitleText(), "Claim");
    EXPECT_TRUE(tapButton("Panel_12"));
    EXPECT_EQ(heard.back(), "get 88888888");
    UserDataManager::getInstance()->freeEnergyTimesUsed = 3;
    show(WidgetInfo(ItemWidget::kFreeEnergyId, Mode::Claim));
    EXPECT_EQ(text("Label_4"), "Claims left today: 0");
    EXPECT_EQ(ui_get_child_button(find("Panel_12"), "Button_9")->getTitleText(), "Claimed");
    EXPECT_FALSE(tapButton("Panel_12"));

    // The alliance's soul summons.
    ItemWidget* soul = add(ItemWidget::create(), {10, 100});
    AllianceDataManager* alliance = AllianceDataManager::getInstance();
    alliance->setSoulTimes(4);
    alliance->setMySoulTimes(1);
    // One of four used leaves 3/4 and a bar at 75 percent. The alliance's own 4 is a separate
    // number and shows unchanged.
    alliance->setMySoulTimesMax(4);
    soul->updateItem(std::make_shared<WidgetInfo>(ItemWidget::kAllianceSoulId, Mode::Plain), true);
    engine::Widget* soulRoot = dynamic_cast<engine::Widget*>(soul->getChildren().front().get());
    EXPECT_EQ(ui_get_child_text(soulRoot, "Label_6")->getString(), "Alliance summons: 4");
    EXPECT_EQ(ui_get_child_text(soulRoot, "Label_7")->getString(), "Your summons: 3/4");
    EXPECT_EQ(ui_get_child_loadingbar(soulRoot, "ProgressBar_8")->getPercent(), 75);
}

// Both kinds of equipment item show the equipment under the row on the frame of the quality that they stand for.
TEST_F(ItemWidgetTest, AnEquipmentItemShowsItsEquipmentOnItsQualitysFrame) {
    constexpr int32_t kOtherEquipmentItem = 1099951;
    // The second kind of item is added to both tables here, as a row needs the settings of the one
    // and the name and picture of the other.
    ItemConfig::table().add({{"id", kOtherEquipmentItem}, {"type", 8}, {"para1", 320001}, {"para2", 3}});
    ItemDesc::table().add({{"id", kOtherEquipmentItem}, {"name", "item_x"}, {"icon_bg", "icon_item_0000"}});
    // The same row serves both items, so the second pass also checks that it can be filled again.
    for (const int32_t item : {kSwordItem, kOtherEquipmentItem}) {
        SCOPED_TRACE(item);
        show(WidgetInfo(item, Mode::Information));
        engine::Widget* line = nullptr;
        for (engine::Node* child : find("Panel_1")->getChildren()) {
            auto* widget = dynamic_cast<engine::Widget*>(child);
            if (widget && widget->isVisible() && ui_get_child_text(widget, "Label_26")) line = widget;
        }
        ASSERT_TRUE(line);
        EXPECT_EQ(ui_get_child_text(line, "Label_26")->getString(), "x1");
        EXPECT_TRUE(ui_is_visible(line, "Panel_eq"));
        EXPECT_TRUE(ui_is_visible(line, "Image_lv"));
        // The equipment panel and the level picture show instead of the plain item picture.
        EXPECT_FALSE(ui_is_visible(line, "Image_24"));
    }
}

TEST_F(ItemWidgetTest, FavouritesNeedTheGiftModeAndAreTappedOnThePicture) {
    // The switch alone has no effect while the gift_mode function is missing. It is set again
    // after the function opens, and the row is then rebuilt.
    row->setFavoriteEnabled(true);
    show(WidgetInfo(kItemSpeedUp, Mode::GiftBag));
    EXPECT_FALSE(visible("Panel_29"));
    EXPECT_TRUE(visible("Label_32"));

    FunctionDesc::addFunctionDesc({{"id", "gift_mode"}, {"open", 1}});
    row->setFavoriteEnabled(true);
    show(WidgetInfo(kItemSpeedUp, Mode::GiftBag));
    EXPECT_TRUE(visible("Panel_29"));
    // The favourites layout uses Label_6 in place of Label_32, so just one of the two may show.
    EXPECT_TRUE(visible("Label_6"));
    EXPECT_FALSE(visible("Label_32"));
    EXPECT_FALSE(visible("Image_31"));
    EXPECT_TRUE(tapOn(find("Image_5")));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"agf"});

    // The mark follows the stored favourites: once they change and the notification is sent, it
    // appears without another show(). From then on, a tap on the picture sends the other command.
    UserDataManager::getInstance()->addMyGiftFavorites({{"favorites", ValueVector{kItemSpeedUp}}});
    notify(note::kUiAddGiftFavoriteUpdated);
    EXPECT_TRUE(visible("Image_31"));
    EXPECT_TRUE(tapOn(find("Image_31")));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"rgf"});
}

TEST_F(ItemWidgetTest, AnItemWithoutConfigurationLeavesTheRowUnbuilt) {
    show(WidgetInfo(424242, Mode::Buy));
    EXPECT_FALSE(rootOf());
    // The setters must bear a row that has no widgets to write to; the row then takes no touch and
    // reports the plain height.
    row->setItemName("nothing");
    row->setItemCount(3);
    const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(engine::Vec2{100, 450});
    EXPECT_FALSE(row->onClick(touch.get()));
    EXPECT_EQ(ItemWidget::getItemHeight(*row->getInfo()), plainHeight());
}

TEST_F(ItemWidgetTest, TheSpinnerTurnsWhileTheRowWaits) {
    own(kItemSpeedUp, 1);
    show(WidgetInfo(kItemSpeedUp, Mode::Use));
    EXPECT_FALSE(row->hasLoadingAnimation());
    // The flag is followed by updateItem() both times, before the spinner's visibility is checked.
    row->setHasLoadingAnimation(true);
    row->updateItem(true);
    EXPECT_TRUE(row->hasLoadingAnimation());
    engine::Node* spinner = nullptr;
    for (engine::Node* child : find("Panel_1")->getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child)) spinner = child;
    }
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isVisible());
    // 13 frames of 30 degrees make 390, past a full turn, so the expected 30 also checks that the
    // angle wraps round.
    frames(13);
    EXPECT_FLOAT_EQ(spinner->getRotation(), std::fmod(13 * 30.0f, 360.0f));
    row->setHasLoadingAnimation(false);
    row->updateItem(true);
    // The spinner is hidden and not removed, so the pointer found above is still good here.
    EXPECT_FALSE(spinner->isVisible());
}

TEST_F(ItemWidgetTest, ARowFilledAgainAfterALongDescriptionLooksAsANewRow) {
    // A description long enough to take three lines shrinks its font; the next item's short one must not keep that.
    const std::string longKey = ItemDesc::getItemDesc(kItemSpeedUp)->getDescription();
    ASSERT_FALSE(longKey.empty());
    std::string longText;
    for (int words = 0; words < 40; ++words) longText += "Beschleunigung ";
    LanguageConfig::getInstance()->loadText(longKey + "=" + longText + "\n", true);

    show(WidgetInfo(kItemSpeedUp, Mode::Buy));
    const auto* description = dynamic_cast<engine::Text*>(find("Label_7"));
    ASSERT_TRUE(description);
    // Read before the second show(), which reuses the same label; afterwards the shrunken size
    // would be lost.
    const float shrunk = description->getFontSize();
    show(WidgetInfo(kRichHarvest, Mode::Buy));
    EXPECT_GT(description->getFontSize(), shrunk);

    // The new row gets the same position and item as the old one, and the old one takes over its
    // name, so that what remains to differ is what the earlier item left behind.
    ItemWidget* fresh = add(ItemWidget::create(), {10, 400});
    fresh->updateItem(std::make_shared<WidgetInfo>(kRichHarvest, Mode::Buy), true);
    row->setName(fresh->getName());
    EXPECT_EQ(test::rowLook(*row), test::rowLook(*fresh));
}

}  // namespace
