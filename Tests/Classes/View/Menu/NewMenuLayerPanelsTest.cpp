#include <gmock/gmock.h>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

using testing::ElementsAre;

namespace {

/// Statuses and buff rows of the tests' own, far from the table's.
constexpr int32_t kStatusBase = 990000;
constexpr int32_t kBuffBase = 9900;

ValueMap buffRow(int32_t n) {
    return {{"id", kBuffBase + n}, {"icon_main", "wt_help_icon"}, {"status", std::to_string(kStatusBase + n)}};
}

std::string frameOf(engine::Node* node) {
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
        return image->getSpriteFrame() ? image->getSpriteFrame()->getName() : "";
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
    }
    return "";
}

std::string panelTextOf(engine::Widget* parent, const std::string& name) {
    auto* text = dynamic_cast<engine::Text*>(parent->getChildByName(name));
    return text ? text->getString() : "<none>";
}

class NewMenuLayerPanelsTest : public test::GameViewTest {
protected:
    NewMenuLayerPanelsTest() {
        // The menu stays in its first stage: the tests give it the widgets that they look at.
        hud = add(NewMenuLayer::create());
        hud->unscheduleAllCallbacks();
        for (int32_t n = 1; n <= 6; ++n) {
            ValueMap row = buffRow(n);
            row["icon_main"] = n % 2 ? "wt_scout_icon" : "wt_attack_icon";
            if (n >= 5) row["icon_main"] = n == 5 ? "wt_trade_icon" : "wt_war_icon";
            CityBuffDesc::addCityBuffDesc(row);
        }
    }

    /// A side panel with the named children: pictures, texts and plain panels by their prefixes.
    engine::Widget* panel(std::initializer_list<const char*> names) {
        auto* root = engine::Layout::create();
        for (const char* name : names) {
            const std::string_view kind(name);
            engine::Widget* child = nullptr;
            if (kind.starts_with("Image")) {
                child = engine::ImageView::create();
            } else if (kind.starts_with("Label")) {
                child = engine::Text::create();
            } else {
                child = engine::Layout::create();
            }
            child->setName(name);
            root->addChild(child);
        }
        hud->addChild(root);
        return root;
    }

    static void setTips(const ValueMap& tips) {
        GameUser::getInstance()->getTips()->clear();
        GameUser::getInstance()->addTips(tips);
    }

    static ValueMap buffTip(int32_t n, int64_t endSeconds) {
        return {{"starttime", 1}, {"endtime", endSeconds}, {"buff_type", kStatusBase + n}};
    }
    static int64_t inAnHour() { return server_timestamp_seconds() + 3600; }

    /// The icons under the city buff panel's icon child that take turns, by tag.
    std::vector<std::string> turningIcons(engine::Widget* holder, int32_t base) {
        std::vector<std::string> icons;
        for (int32_t k = 0; auto* icon = holder->getChildByTag(base + k); ++k) icons.push_back(frameOf(icon));
        return icons;
    }

    NewMenuLayer* hud = nullptr;
};

TEST_F(NewMenuLayerPanelsTest, CityBuffsComeFromTheTipsOrElseFromTheBuffRecords) {
    hud->cityBuffPanel = panel({"Image_icon"});
    hud->cityBuffButton = engine::Button::create();
    auto* icon = hud->cityBuffPanel->getChildByName<engine::Widget>("Image_icon");

    // Tips: an active buff and one that ended show the active one alone, in the icon child itself.
    setTips({{"buff", ValueVector{Value(buffTip(1, inAnHour())), Value(buffTip(2, 10))}}});
    hud->updateCityBuff();
    EXPECT_THAT(hud->cityBuffIds, ElementsAre(kBuffBase + 1));
    EXPECT_EQ(frameOf(icon), "wt_scout_icon.png");
    EXPECT_TRUE(icon->isVisible());

    // No "buff" in the tips: the buff records count, and only those that run.
    setTips({});
    EffectDataManager::getInstance()->addCityBuffDatas(
        {Value(ValueMap{{"id", 1}, {"buff_type", kStatusBase + 2}, {"starttime", 1}, {"endtime", inAnHour()}}),
         Value(ValueMap{{"id", 2}, {"buff_type", kStatusBase + 3}, {"starttime", 0}, {"endtime", inAnHour()}})});
    hud->updateCityBuff();
    EXPECT_THAT(hud->cityBuffIds, ElementsAre(kBuffBase + 2));
    EXPECT_EQ(frameOf(icon), "wt_attack_icon.png");

    // Nothing running: the empty buff picture.
    EffectDataManager::getInstance()->addCityBuffDatas({});
    hud->updateCityBuff();
    EXPECT_TRUE(hud->cityBuffIds.empty());
    EXPECT_EQ(frameOf(icon), "citybuff_icon.png");
}

TEST_F(NewMenuLayerPanelsTest, SeveralBuffsTakeTurnsAndAnotherSetWithTheSameSumIsRedrawn) {
    hud->cityBuffPanel = panel({"Image_icon"});
    hud->cityBuffButton = engine::Button::create();
    auto* icon = hud->cityBuffPanel->getChildByName<engine::Widget>("Image_icon");

    setTips({{"buff", ValueVector{Value(buffTip(3, inAnHour())), Value(buffTip(4, inAnHour()))}}});
    hud->updateCityBuff();
    EXPECT_FALSE(icon->isVisible());
    EXPECT_THAT(turningIcons(hud->cityBuffPanel, 555), ElementsAre("wt_attack_icon.png", "wt_scout_icon.png"));
    // The first fades in at once, the second four seconds later; the same buffs again change nothing.
    seconds(1.5f);
    hud->updateCityBuff();
    EXPECT_EQ(hud->cityBuffPanel->getChildByTag(555)->getOpacity(), 255);
    EXPECT_EQ(hud->cityBuffPanel->getChildByTag(556)->getOpacity(), 0);

    // 2 + 5 is 3 + 4, but the buffs and their icons are others.
    setTips({{"buff", ValueVector{Value(buffTip(2, inAnHour())), Value(buffTip(5, inAnHour()))}}});
    hud->updateCityBuff();
    EXPECT_THAT(hud->cityBuffIds, ElementsAre(kBuffBase + 2, kBuffBase + 5));
    EXPECT_THAT(turningIcons(hud->cityBuffPanel, 555), ElementsAre("wt_attack_icon.png", "wt_trade_icon.png"));

    // Back to one: the icon child shows it again, and the turning icons are gone.
    setTips({{"buff", ValueVector{Value(buffTip(6, inAnHour()))}}});
    hud->updateCityBuff();
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(frameOf(icon), "wt_war_icon.png");
    EXPECT_TRUE(turningIcons(hud->cityBuffPanel, 555).empty());
}

TEST_F(NewMenuLayerPanelsTest, AnEndedKingdomBuffKeepsThePanelButShowsNoBuff) {
    hud->kingdomBuffPanel = panel({"Image_buff"});
    hud->kingdomBuffButton = engine::Button::create();
    hud->kingdomBuffPanel->setVisible(false);
    ActivityDataManager::getInstance()->addKingdomBuffDatas(
        {Value(ValueMap{{"id", 7}, {"icon", "wt_war_icon"}, {"time_start", 1}, {"time_end", 10}})});
    hud->updateKingdomBuff();
    EXPECT_TRUE(hud->kingdomBuffPanel->isVisible());
    EXPECT_TRUE(hud->kingdomBuffButton->isVisible());
    EXPECT_EQ(frameOf(hud->kingdomBuffPanel->getChildByName("Image_buff")), "citybuff_icon.png");

    ActivityDataManager::getInstance()->addKingdomBuffDatas({});
    hud->updateKingdomBuff();
    EXPECT_FALSE(hud->kingdomBuffPanel->isVisible());
    EXPECT_FALSE(hud->kingdomBuffButton->isVisible());
}

TEST_F(NewMenuLayerPanelsTest, TheEventTickerRestartsOnNewTipsAndBearsEntriesWithoutTimes) {
    hud->eventPanel = panel({"Image_gd", "Label_1", "Label_2"});
    const auto event = [](int32_t status, std::optional<int64_t> end) {
        ValueMap entry{{"schedule_id", 1}, {"status", status}};
        if (end) entry["endtime"] = *end;
        return Value(entry);
    };
    setTips({{"event_info_array", ValueVector{event(2, inAnHour()), event(3, inAnHour())}}, {"updatetime", 5}});
    hud->updateEvent();
    EXPECT_TRUE(hud->eventPanel->isVisible());
    EXPECT_EQ(hud->eventTipsUpdateTime, 5);
    EXPECT_GT(hud->eventPanel->getChildByName("Image_gd")->getNumberOfRunningActions(), 0u);
    hud->updateEvent();
    EXPECT_EQ(panelTextOf(hud->eventPanel, "Label_1"), "Starts in");

    // The ticker moves on to the second event after seven seconds; the same tips only refresh its texts.
    seconds(7.1f);
    EXPECT_EQ(hud->eventPanelIndex, 1);
    hud->updateEvent();
    EXPECT_EQ(hud->eventPanelIndex, 1);
    EXPECT_EQ(panelTextOf(hud->eventPanel, "Label_1"), "Ends in");

    // Newer tips start over at the first event; an entry without an end and tips without a time do no harm.
    setTips({{"event_info_array", ValueVector{event(2, std::nullopt), event(1, inAnHour())}}, {"updatetime", 9}});
    hud->updateEvent();
    EXPECT_EQ(hud->eventPanelIndex, 0);
    hud->updateEvent();
    EXPECT_EQ(panelTextOf(hud->eventPanel, "Label_1"), "Starts in");
    setTips({{"event_info_array", ValueVector{event(4, inAnHour())}}});
    hud->updateEvent();
    hud->updateEventPanel({event(4, inAnHour())}, 0);
    EXPECT_FALSE(hud->eventPanel->getChildByName("Label_1")->isVisible());
    EXPECT_FALSE(hud->eventPanel->getChildByName("Label_2")->isVisible());
}

// In the menu's own layout the ticker's texts stand in a box, which goes with them: an event that has ended shows only
// its icon, and the next that runs shows its title and countdown in their box again.
TEST_F(NewMenuLayerPanelsTest, TheTickersBoxShowsOnlyWithItsTexts) {
    hud->eventPanel = game::ui::createWidget(hud, "interface_new_08_1", engine::Vec2{});
    ASSERT_NE(hud->eventPanel, nullptr);
    engine::Widget* title = ui_get_child_widget(hud->eventPanel, "Label_1");
    engine::Widget* countdown = ui_get_child_widget(hud->eventPanel, "Label_2");
    ASSERT_TRUE(title && countdown);
    engine::Node* box = title->getParent();
    ASSERT_NE(box, hud->eventPanel);
    const auto event = [](int32_t status) {
        return Value(ValueMap{{"schedule_id", status}, {"status", status}, {"endtime", inAnHour()}});
    };
    const ValueVector events{event(4), event(3), event(1)};
    for (const int32_t index : {0, 1, 2, 1}) {
        SCOPED_TRACE(index);
        hud->updateEventPanel(events, index);
        const bool counts = index == 1;
        EXPECT_EQ(box->isVisible(), counts);
        EXPECT_EQ(title->isVisible(), counts);
        EXPECT_EQ(countdown->isVisible(), counts);
    }
    EXPECT_EQ(panelTextOf(static_cast<engine::Widget*>(box), "Label_1"), "Ends in");
}

// Once the last event has ended the server lists none: the panel keeps only the plain mark, with no countdown of the
// ended event at zero, and the ticker of the old list does not bring its icon back.
TEST_F(NewMenuLayerPanelsTest, AnEmptyListOfEventsLeavesThePlainMarkAlone) {
    hud->eventPanel = game::ui::createWidget(hud, "interface_new_08_1", engine::Vec2{});
    ASSERT_NE(hud->eventPanel, nullptr);
    engine::Widget* icon = ui_get_child_widget(hud->eventPanel, "Image_gd");
    engine::Widget* title = ui_get_child_widget(hud->eventPanel, "Label_1");
    engine::Widget* countdown = ui_get_child_widget(hud->eventPanel, "Label_2");
    ASSERT_TRUE(icon && title && countdown);
    const int64_t end = server_timestamp_seconds() + 60;
    setTips({{"event_info_array", ValueVector{Value(ValueMap{{"schedule_id", 102}, {"status", 3}, {"endtime", end}})}},
             {"updatetime", 5}});
    hud->updateEvent();
    hud->updateEvent();
    EXPECT_TRUE(countdown->isVisible());
    auto* titleText = dynamic_cast<engine::Text*>(title);
    ASSERT_NE(titleText, nullptr);
    EXPECT_EQ(titleText->getString(), "Ends in");

    seconds(61);
    setTips({{"event_info_array", ValueVector{}}});
    hud->updateEvent();
    EXPECT_TRUE(hud->eventPanel->isVisible());
    EXPECT_FALSE(title->isVisible());
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_FALSE(title->getParent()->isVisible());
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(countdown->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(icon->getOpacity(), 255);
}

// The first purchase's button stands above the online prize, where the special purchase stands too: while that one
// shows, the first purchase stands on it instead of over it, and goes back down when it goes.
TEST_F(NewMenuLayerPanelsTest, TheFirstPurchaseStandsClearOfTheSpecialPurchase) {
    UserDataManager::getInstance()->addFirstPurchaseGiftData({{"first_purchase_status", 2}});
    hud->initPurchaseExWidget();
    ASSERT_NE(hud->purchaseExWidget, nullptr);
    hud->initFirstPurchaseGift();
    ASSERT_NE(hud->firstPurchaseGiftWidget, nullptr);
    const float alone = hud->firstPurchaseGiftWidget->getPositionY();
    const auto top = [](const engine::Node* node) { return node->getPositionY() + node->getContentSize().height; };

    hud->purchaseExWidget->setVisible(true);
    hud->initFirstPurchaseGift();
    EXPECT_GE(hud->firstPurchaseGiftWidget->getPositionY(), top(hud->purchaseExWidget));
    hud->purchaseExWidget->setVisible(false);
    hud->initFirstPurchaseGift();
    EXPECT_EQ(hud->firstPurchaseGiftWidget->getPositionY(), alone);
}

TEST_F(NewMenuLayerPanelsTest, TheAlarmShowsTheKindsOfIncomingMarchesInTurn) {
    hud->alarmPanel = panel({"Image_p", "Label_nub"});
    hud->alarmIcon = hud->alarmPanel->getChildByName<engine::Widget>("Image_p");
    const auto alarms = [](std::vector<int32_t> types) {
        ValueVector list;
        for (int32_t type : types) list.push_back(Value(ValueMap{{"id", type}, {"march_type", type}}));
        BattleDataManager::getInstance()->getSentryAlarmPageData()->fromValueMap({{"page", 0}, {"list", list}});
    };
    setTips({{"tower", ValueMap{{"hostile", 2}, {"friendly", "x"}, {"clash", 1}}}});

    alarms({6, 2});  // a scout and a personal attack
    hud->updateAlarm();
    EXPECT_TRUE(hud->alarmPanel->isVisible());
    EXPECT_EQ(panelTextOf(hud->alarmPanel, "Label_nub"), "3");
    EXPECT_EQ(hud->alarmBits, 3);
    EXPECT_FALSE(hud->alarmIcon->isVisible());
    EXPECT_THAT(turningIcons(hud->alarmPanel, 666), ElementsAre("wt_scout_icon.png", "wt_attack_icon.png"));
    EXPECT_NE(hud->alarmPanel->getChildByName("image_tmp_1"), nullptr);

    // A march of no listed kind counts as an attack, and one icon shows in the picture itself again.
    alarms({1});
    hud->updateAlarm();
    EXPECT_EQ(hud->alarmBits, 1);
    EXPECT_TRUE(hud->alarmIcon->isVisible());
    EXPECT_EQ(frameOf(hud->alarmIcon), "wt_attack_icon.png");
    EXPECT_TRUE(turningIcons(hud->alarmPanel, 666).empty());

    setTips({});
    hud->updateAlarm();
    EXPECT_FALSE(hud->alarmPanel->isVisible());
}

TEST_F(NewMenuLayerPanelsTest, AllianceHelpCountsOnlyWithAnAlliance) {
    hud->allianceHelpPanel = panel({"Label_nub", "Panel_3"});
    setTips({{"alliance_help_times", 4}});
    hud->allianceHelpPanel->setVisible(true);
    hud->updateAllianceHelp();
    EXPECT_FALSE(hud->allianceHelpPanel->isVisible());

    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}});
    hud->updateAllianceHelp();
    EXPECT_TRUE(hud->allianceHelpPanel->isVisible());
    EXPECT_EQ(panelTextOf(hud->allianceHelpPanel, "Label_nub"), "4");

    // In building edit mode the count is kept but the panel stays out of the way.
    hud->inBuildingEditMode = true;
    hud->updateAllianceHelp();
    EXPECT_FALSE(hud->allianceHelpPanel->isVisible());
}

TEST_F(NewMenuLayerPanelsTest, TheMarchPanelShowsInTheWorldMapWhileAMarchIsUnderWay) {
    // The menu in a main scene of its own, whose mode it follows.
    MainScene* main = add(MainScene::create());
    NewMenuLayer* menu = hud;
    menu->retain();
    menu->removeFromParent();
    main->addChild(menu);
    menu->release();
    menu->marchPanel = panel({"Panel_2", "Label_nub"});
    const auto shown = [&](MainScene::SceneMode mode, bool allMenus) {
        main->setSceneMode(mode);
        menu->worldMapAllMenuShown = allMenus;
        menu->updateMarchInfo();
        return menu->marchPanel->isVisible();
    };
    EXPECT_FALSE(shown(MainScene::kWorldMapMode, true));
    EXPECT_FALSE(menu->marchPanel->getChildByName("Panel_2")->isVisible());

    GameUser::getInstance()->addMarchQueue({{"id", 1},
                                            {"uid", GameUser::getInstance()->getId()},
                                            {"status", 1},
                                            {"march_type", 2},
                                            {"endtime", server_timestamp() + 3'600'000}});
    EXPECT_TRUE(shown(MainScene::kWorldMapMode, true));
    EXPECT_TRUE(menu->marchPanel->getChildByName("Panel_2")->isVisible());
    EXPECT_EQ(panelTextOf(menu->marchPanel, "Label_nub"), "1");
    // The full-screen map and the city keep it away.
    EXPECT_FALSE(shown(MainScene::kWorldMapMode, false));
    EXPECT_FALSE(shown(MainScene::kCityMode, true));
}

TEST_F(NewMenuLayerPanelsTest, TheKingdomLineNamesTheKingdomAndItsKing) {
    constexpr int32_t kServer = 17;
    GameUser::getInstance()->setWorldServerId(kServer);
    hud->kingdomInfoPanel = panel({"Label_down", "Label_top"});
    const auto show = [&](ValueMap war) {
        war["server_id"] = kServer;
        WorldDataManager::getInstance()->addKingdomWarData(war);
        hud->updateKingdomWarCountdown();
        return std::pair{panelTextOf(hud->kingdomInfoPanel, "Label_top"),
                         panelTextOf(hud->kingdomInfoPanel, "Label_down")};
    };
    // A kingdom without its row of the battle servers reads as an ordinary one, under its own number.
    const auto [plain, peace] = show({{"status", 0}});
    EXPECT_EQ(plain, "Kingdom #17: no king");
    EXPECT_EQ(peace, "No kingdom war planned");
    const auto [top, down] = show({{"status", 3},
                                   {"endtime", server_timestamp() + 3'600'000},
                                   {"kingdom_nickname", "Ada"},
                                   {"alliance_shortname", "ABC"}});
    EXPECT_EQ(top, "Kingdom #17: King (ABC)Ada");
    EXPECT_THAT(down, testing::StartsWith("Kingdom war ends in "));

    WorldDataManager::getInstance()->addWorldServerData(
        {{"list", ValueVector{Value(ValueMap{{"id", kServer}, {"name", "Vale"}})}}});
    EXPECT_EQ(show({{"status", 1}, {"kingdom_nickname", "Ada"}}).first, "Vale: King Ada");

    // On a battlefield the line names it, and the countdown is the battle's whatever the war does.
    BattleServerConfig::table().add({{"id", kServer}, {"is_battle", 1}, {"show_server_id", 905}});
    const auto [field, battle] = show({{"status", 0}});
    EXPECT_EQ(field, "Battlefield Vale");
    EXPECT_THAT(battle, testing::StartsWith("Battle ends in "));
}

TEST(NewMenuLayerHomeMarker, TheMarkerSitsWhereTheWayHomeLeavesTheScreen) {
    const engine::Size half(320, 568);
    struct Case {
        engine::Vec2 direction;
        bool searchOpen;
        engine::Vec2 position;
        float rotation;
        bool flipped;
    };
    const Case cases[] = {
        {{100, 0}, false, {640, 568}, 0, false},        // right edge
        {{0, -100}, false, {320, 0}, 90, true},         // bottom edge
        {{0, -100}, true, {320, 385}, 90, true},        // above the search window
        {{-100, 0}, false, {0, 568}, -180, true},       // left edge
        {{0, 100}, true, {320, 1136}, -90, true},       // top edge: the search window does not move it
        {{640, -1136}, false, {640, 0}, 60.6f, false},  // the corner belongs to the right edge
    };
    for (const Case& c : cases) {
        const NewMenuLayer::HomeMarker marker = NewMenuLayer::placeHomeMarker(c.direction, half, c.searchOpen);
        EXPECT_NEAR(marker.position.x, c.position.x, 0.01) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(marker.position.y, c.position.y, 0.01) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(std::abs(marker.rotation), std::abs(c.rotation), 0.1);
        EXPECT_EQ(marker.flipText, c.flipped);
    }
}

TEST_F(NewMenuLayerPanelsTest, AJoinAllianceRewardWaitsForItsEffect) {
    setTips({{"join_alliance_reward", ValueMap{{"gold", 100}}}});
    hud->onJoinAllianceRewardUpdated(nullptr);
    EXPECT_TRUE(hud->joinAllianceRewardPending);
    EXPECT_NE(hud->joinAllianceReward, nullptr);
    EXPECT_FALSE(GameUser::getInstance()->getTips()->contains("join_alliance_reward"));
}

}  // namespace
