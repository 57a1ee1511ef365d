#include "Classes/View/Menu/NewMenuLayer.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/blog2.pb.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayerParts.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Menu/Queue/SystemNoticeWidget.h"
#include "Classes/View/Menu/World/WorldMenuWidget.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/KingdomCity/WorldKindomBattleWindow.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Support/Nodes.h"

using engine::Vec2;

namespace {

constexpr const char* kMe = "7";

class NewMenuLayerTest : public test::GameViewTest {
protected:
    NewMenuLayerTest() {
        GameUser* user = GameUser::getInstance();
        user->setId(kMe);
        user->addGeneral({{"target_id", kMe}, {"level", 7}, {"exp", 30}, {"exp_max", 120}, {"status", 1}});
        user->addLordInfo({{"target_id", kMe}, {"power", Value::ofLong(18450)}});
        user->getVipData()->setLevel(3);
        // Other tests stand in for the menu or leave it out.
        SceneLayerFactory<SceneMainMenu>::use<NewMenuLayer>();
        main = add(MainScene::create());
        frames(3);
        hud = dynamic_cast<NewMenuLayer*>(main->getMenuLayer());
        socket->takeSent();
        linesSeen = log.lines().size();
        posted.start();
    }
    ~NewMenuLayerTest() override {
        if (main) main->removeFromParent();
        main = nullptr;
        // The scene's last words reach the recorder while it is still there.
        engine::destroySingletons();
    }

    std::string text(engine::Widget* parent, const char* name) {
        auto* label = ui_get_child_text(parent, name);
        return label ? label->getString() : "<none>";
    }
    /// The screens that the scene was asked to show since the last look.
    std::vector<std::string> takeShows() {
        std::vector<std::string> shows;
        const std::vector<std::string> lines = log.lines();
        for (size_t index = linesSeen; index < lines.size(); ++index) {
            const std::string& line = lines[index];
            if (const auto end = line.find(": no screen yet"); end != std::string::npos) {
                const size_t start = line.rfind(' ', end) + 1;
                shows.push_back(line.substr(start, end - start));
            }
        }
        linesSeen = lines.size();
        return shows;
    }
    std::vector<std::string> takeCommands() {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) commands.push_back(request.getCommand());
        return commands;
    }
    bool clickOn(const engine::Node* target) {
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(test::worldMiddleOf(target));
        return hud->onClick(touch.get());
    }
    void switchTo(MainScene::SceneMode mode) {
        main->setSceneMode(mode);
        hud->switchSceneMode();
    }

    engine::Ref<MainScene> main;
    NewMenuLayer* hud = nullptr;
    size_t linesSeen = 0;
    test::PostRecorder posted;
};

TEST_F(NewMenuLayerTest, InitBuildsTheProfileAtOnceAndTheRestOnTheNextFrame) {
    ASSERT_NE(hud, nullptr);
    // The scene's own menu, built and through both stages.
    EXPECT_EQ(hud->getParent(), main.get());
    EXPECT_EQ(hud->getContentSize(), director->getVisibleSize());
    ASSERT_NE(hud->profileWidget, nullptr);
    EXPECT_EQ(hud->profileWidget->getLocalZOrder(), 20);
    EXPECT_FLOAT_EQ(hud->profileWidget->getPositionY() + hud->profileWidget->getContentSize().height,
                    director->getVisibleSize().height);
    for (engine::Node* made : std::initializer_list<engine::Node*>{
             hud->worldMenuWidget, hud->coordinatePanel, hud->kingdomMenuPanel, hud->kingdomInfoPanel,
             hud->cityBuffPanel, hud->kingdomBuffPanel, hud->eventPanel, hud->marchPanel, hud->alarmPanel,
             hud->allianceHelpPanel, hud->queuePanelWidget, hud->systemNoticeWidget, hud->worldDistanceWidget,
             hud->miniEventCooldownWidget, hud->dimLayer, hud->giftBagWidget, hud->dingyueWidget}) {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getParent(), hud);
    }
    EXPECT_FALSE(hud->dimLayer->isVisible());
    EXPECT_EQ(hud->dimLayer->getLocalZOrder(), 9998);
    // The queue panel hangs from the profile.
    EXPECT_FLOAT_EQ(hud->queuePanelWidget->getBaseHeight(), hud->profileWidget->getPositionY());

    // A bare menu has its profile and gift bag button before its first frame, and nothing of the second stage.
    engine::Ref<NewMenuLayer> bare = NewMenuLayer::create();
    ASSERT_NE(bare.get(), nullptr);
    EXPECT_NE(bare->profileWidget, nullptr);
    EXPECT_NE(bare->giftBagWidget, nullptr);
    EXPECT_EQ(bare->worldMenuWidget, nullptr);
    EXPECT_EQ(bare->queuePanelWidget, nullptr);
    EXPECT_EQ(bare->dimLayer, nullptr);
    // It asks for the store's list at once, so that the home screens' banner is known before they are first opened.
    EXPECT_THAT(takeCommands(), testing::Contains("ones"));
    // The second stage asks for the quest list.
    add(bare.get());
    frames(1);
    EXPECT_NE(bare->queuePanelWidget, nullptr);
    EXPECT_THAT(takeCommands(), testing::Contains("gql"));
}

TEST_F(NewMenuLayerTest, TheProfileShowsLevelExperiencePowerAndVip) {
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(text(hud->profileWidget, "Label_60"), "7");
    EXPECT_FLOAT_EQ(hud->heroExpBar->getPercent(), 25);
    EXPECT_EQ(text(hud->profileWidget, "Label_39"), "18,450");
    EXPECT_EQ(text(hud->profileWidget, "Label_28"), "VIP 3");
    EXPECT_EQ(hud->heroHeadButton, ui_get_child_button(hud->profileWidget, "Button_chick"));

    // A captured hero shows the second head, a dead one the third; the level follows the notification.
    const struct {
        int32_t status;
        const char* head;
    } heads[] = {{2, "Button_chick1"}, {3, "Button_chick2"}, {4, "Button_chick2"}, {1, "Button_chick"}};
    for (const auto& [status, head] : heads) {
        GameUser::getInstance()->addGeneral({{"target_id", kMe}, {"level", 8}, {"status", status}});
        notify("ui_general_level_updated");
        EXPECT_EQ(hud->heroHeadButton, ui_get_child_button(hud->profileWidget, head)) << status;
        EXPECT_TRUE(hud->heroHeadButton->isVisible()) << status;
        EXPECT_EQ(text(hud->profileWidget, "Label_60"), "8");
    }

    // An unknown experience maximum leaves the bar empty instead of dividing by it.
    GameUser::getInstance()->addGeneral({{"target_id", kMe}, {"level", 9}, {"exp", 50}, {"exp_max", 0}});
    notify("ui_hero_info_updated");
    EXPECT_EQ(text(hud->profileWidget, "Label_60"), "9");
    EXPECT_FLOAT_EQ(hud->heroExpBar->getPercent(), 0);
    // The share is a whole percent, the remainder dropped.
    GameUser::getInstance()->addGeneral({{"target_id", kMe}, {"level", 9}, {"exp", 1}, {"exp_max", 3}});
    notify("ui_hero_info_updated");
    EXPECT_FLOAT_EQ(hud->heroExpBar->getPercent(), 33);
    EXPECT_FLOAT_EQ(hud::experiencePercent(199, 200), 99);
    EXPECT_FLOAT_EQ(hud::experiencePercent(200, 100), 100);
    EXPECT_FLOAT_EQ(hud::experiencePercent(5, -3), 0);

    // An active VIP glows once; an inactive one loses the glow.
    engine::Widget* vip = ui_get_child_widget(hud->profileWidget, "Button_vip");
    GameUser::getInstance()->getVipData()->setActive(1);
    hud->updateInfo();
    hud->updateInfo();
    EXPECT_NE(vip->getChildByTag(NewMenuLayer::kVipGlowTag), nullptr);
    GameUser::getInstance()->getVipData()->setActive(0);
    hud->updateInfo();
    EXPECT_EQ(vip->getChildByTag(NewMenuLayer::kVipGlowTag), nullptr);
}

TEST_F(NewMenuLayerTest, AMenuWithoutTheLordsOwnRecordAsksForItOnce) {
    // The join reply brings no lord record: the menu of a player without one asks for the player's own.
    constexpr const char* kNewcomer = "8";
    GameUser::getInstance()->setId(kNewcomer);
    GameUser::getInstance()->addGeneral({{"target_id", kNewcomer}, {"level", 1}});
    const engine::Ref<NewMenuLayer> asking(NewMenuLayer::create());
    // Each menu also asks for the store's list, whose featured bags the home screens' banner shows.
    const auto lordRequests = [&] {
        auto sent = socket->takeSent();
        std::erase_if(sent, [](const auto& request) { return request.getCommand() == "ones"; });
        return sent;
    };
    const auto sent = lordRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getCommand(), "gu");
    EXPECT_EQ(try_get_string_value(sent[0].getParams(), "target_id"), kNewcomer);

    // Its reply is the record, whose power the profile then shows; a menu made after it asks for no record.
    GameUser::getInstance()->addLordInfo({{"target_id", kNewcomer}, {"power", Value::ofLong(472)}});
    asking->updateInfo();
    EXPECT_EQ(text(asking->profileWidget, "Label_39"), "472");
    const engine::Ref<NewMenuLayer> knowing(NewMenuLayer::create());
    EXPECT_TRUE(lordRequests().empty());
    GameUser::getInstance()->setId(kMe);
}

TEST_F(NewMenuLayerTest, EachNotificationReachesItsHandler) {
    ASSERT_NE(hud, nullptr);
    engine::Node* strip = hud->resourceBarPanel->getChildByTag(NewMenuLayer::kResourceStripTag);
    ASSERT_NE(strip, nullptr);
    const auto stripNow = [&] { return hud->resourceBarPanel->getChildByTag(NewMenuLayer::kResourceStripTag); };
    notify("building_updated", {{"building", ValueMap{{"itemid", 101800}}}});
    EXPECT_EQ(stripNow(), strip) << "another building leaves the strip";
    notify("building_updated", {{"building", ValueMap{{"itemid", 100000}}}});
    EXPECT_NE(stripNow(), strip) << "the headquarters rebuilds it";
    strip = stripNow();
    notify("userResourceTypeNumChange", {{"anything", 1}});
    EXPECT_NE(stripNow(), strip);

    notify("ui_enter_server_map_show", {{"id", 5}});
    EXPECT_TRUE(hud->serverMapEnterWidget->isVisible());
    EXPECT_EQ(hud->serverMapEnterWidget->getTag(), 5);
    notify("ui_enter_server_map_hide");
    EXPECT_FALSE(hud->serverMapEnterWidget->isVisible());

    hud->kingdomBattleViewClosed = false;
    const struct {
        const char* name;
        bool NewMenuLayer::*flag;
    } flags[] = {
        {"ui_kingdom_battle_event_ing", &NewMenuLayer::kingdomBattleInfosReceived},
        {"UI_CHECK_CLOSE_LOGIN_FISRT_RECHARGERICHBAG_VIEW", &NewMenuLayer::kingdomBattleCloseUpSeen},
        {"UI_CHECK_CLOSE_LOGIN_FISRT_KINGDOM_BATTLE_FOR_TRIGGER", &NewMenuLayer::kingdomBattleViewClosed},
    };
    for (const auto& [name, flag] : flags) {
        EXPECT_FALSE(hud->*flag) << name;
        notify(name);
        EXPECT_TRUE(hud->*flag) << name;
    }
    EXPECT_TRUE(WorldDataManager::getInstance()->kingdomBattleViewReady);

    notify("ui_get_recommend_alliance_once");
    EXPECT_TRUE(LocalDataManager::getInstance()->getJoinAllianceFirstPop());

    notify("ui_menu_gold_animation");
    EXPECT_GT(hud->resourceMenuButton->getNumberOfRunningActions(), 0u);

    // The click trigger counts only when both its id and its flag name it.
    hud->triggerGuidePending = false;
    notify("event_score_508000|3", {{"id", "event_score_508000|3"}});
    EXPECT_FALSE(hud->triggerGuidePending);
    notify("event_score_508000|3", {{"id", "event_score_508000|3"}, {"flag", "event_score_508000|3"}});
    EXPECT_TRUE(hud->triggerGuidePending);

    // A download completion retries the gift bag only for the pack that it waits for.
    hud->richBagPending = true;
    hud->pendingRichBagResource = "pack_1";
    notify("ui_gift_bag_resource_downloaded", {{"id", "pack_2"}});
    EXPECT_TRUE(hud->richBagPending);
    notify("ui_gift_bag_resource_downloaded", {{"id", "pack_1"}});
    EXPECT_FALSE(hud->richBagPending);

    notify("ui_call_alliance_help_ok", {{"flag", false}});
    notify("ui_call_alliance_help_ok", {{"flag", true}});
    MTNotificationQueue::getInstance()->postUINotifications(0);
    EXPECT_THAT(posted.take(), testing::Contains("ui_info_event").Times(1));

    // The pending move to a kingdom's centre waits for the map data.
    hud->goToKingdomCentrePending = true;
    notify("world_map_data_update");
    EXPECT_FALSE(hud->goToKingdomCentrePending);

    // The edit mode hides the side panels and the queue panel, and its end shows them again.
    notify("ui_enter_building_edit_mode");
    EXPECT_TRUE(hud->inBuildingEditMode);
    EXPECT_FALSE(hud->cityBuffPanel->isVisible());
    EXPECT_FALSE(hud->queuePanelWidget->isVisible());
    notify("ui_did_exit_building_edit_mode");
    EXPECT_FALSE(hud->inBuildingEditMode);
    EXPECT_TRUE(hud->cityBuffPanel->isVisible());
    EXPECT_TRUE(hud->queuePanelWidget->isVisible());

    notify("ui_rate_ok");
    EXPECT_EQ(hud->rateWidget, nullptr);

    // Gone, the menu hears none of them.
    main->removeFromParent();
    main = nullptr;
    frames(1);
    notify("ui_hero_info_updated");
    notify("building_updated", {{"building", ValueMap{{"itemid", 100000}}}});
    notify("ui_enter_building_edit_mode");
}

TEST_F(NewMenuLayerTest, EachSceneModeShowsItsOwnPartsOfTheMenu) {
    ASSERT_NE(hud, nullptr);
    hud->alarmPanel->setVisible(true);
    hud->allianceHelpPanel->setVisible(true);
    struct Expected {
        MainScene::SceneMode mode;
        bool profile, worldMenu, coordinates, kingdom, serverEvent, queue, cityBuff;
    };
    const Expected modes[] = {
        {MainScene::kCityMode, true, false, false, false, false, true, true},
        {MainScene::kWorldMapMode, false, true, true, false, false, true, true},
        {MainScene::kKingdomMapMode, false, true, false, true, false, false, false},
        {MainScene::kServerMapMode, false, true, false, false, true, false, false},
    };
    for (const Expected& expected : modes) {
        switchTo(expected.mode);
        const int mode = expected.mode;
        EXPECT_EQ(hud->profileWidget->isVisible(), expected.profile) << mode;
        EXPECT_EQ(hud->worldMenuWidget->isVisible(), expected.worldMenu) << mode;
        EXPECT_EQ(hud->coordinatePanel->isVisible(), expected.coordinates) << mode;
        EXPECT_EQ(hud->kingdomMenuPanel->isVisible(), expected.kingdom) << mode;
        EXPECT_EQ(hud->kingdomInfoPanel->isVisible(), expected.kingdom) << mode;
        EXPECT_EQ(hud->serverEventPanel->isVisible(), expected.serverEvent) << mode;
        EXPECT_EQ(hud->queuePanelWidget->isVisible(), expected.queue) << mode;
        EXPECT_EQ(hud->cityBuffPanel->isVisible(), expected.cityBuff) << mode;
        EXPECT_FALSE(hud->serverMapEnterWidget->isVisible()) << mode;
        EXPECT_EQ(hud->isVillageMode(), expected.mode == MainScene::kCityMode);
        EXPECT_EQ(hud->isWorldMapMode(), expected.mode == MainScene::kWorldMapMode);
        EXPECT_EQ(hud->isKingdomOrServerMapMode(), expected.mode >= MainScene::kKingdomMapMode);
        if (expected.mode >= MainScene::kKingdomMapMode) {
            EXPECT_FALSE(hud->alarmPanel->isVisible()) << mode;
            EXPECT_FALSE(hud->allianceHelpPanel->isVisible()) << mode;
            EXPECT_FALSE(hud->marchPanel->isVisible()) << mode;
        }
    }

    // The queue panel hangs under the profile in the city and under the map buttons on the world map.
    switchTo(MainScene::kWorldMapMode);
    EXPECT_FLOAT_EQ(hud->queuePanelWidget->getBaseHeight(), hud->worldMenuWidget->getPositionY());
    switchTo(MainScene::kCityMode);
    EXPECT_FLOAT_EQ(hud->queuePanelWidget->getBaseHeight(), hud->profileWidget->getPositionY());

    // The full-screen map hides the queue and the buffs, and its end shows them again.
    switchTo(MainScene::kWorldMapMode);
    hud->hideWorldMapAllMenu();
    EXPECT_FALSE(hud->worldMapAllMenuShown);
    EXPECT_FALSE(hud->queuePanelWidget->isVisible());
    EXPECT_FALSE(hud->cityBuffPanel->isVisible());
    hud->setShowMenuFlag(false);
    EXPECT_FALSE(hud->isShowWorldMapAllMenu());
    hud->showWorldMapAllMenu();
    hud->setShowMenuFlag(true);
    EXPECT_TRUE(hud->worldMapAllMenuShown);
    EXPECT_TRUE(hud->queuePanelWidget->isVisible());
    EXPECT_TRUE(hud->isShowWorldMapAllMenu());

    // The coordinate box fades once when asked twice, and shows at once during the fade.
    hud->showOrHideCoordinate(false);
    hud->showOrHideCoordinate(false);
    EXPECT_EQ(hud->coordinatePanel->getNumberOfRunningActions(), 1u);
    hud->showOrHideCoordinate(true);
    EXPECT_EQ(hud->coordinatePanel->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hud->coordinatePanel->getOpacity(), 255);
    // A tile of a kingdom without a battle-server row shows the kingdom's own number.
    GameUser::getInstance()->setWorldServerId(5);
    hud->updateCoordinate({120.7f, 300.2f, 5}, false);
    EXPECT_EQ(text(hud->coordinatePanel, "Label_3"), "K:5 X:120 Y:300");
    // Another kingdom shows its own coordinates before the server list tells its state; one that the list shows closed
    // keeps the last line.
    hud->updateCoordinate({40, 60, 7}, false);
    EXPECT_EQ(text(hud->coordinatePanel, "Label_3"), "K:7 X:40 Y:60");
    const ValueMap closed{{"id", 3}, {"activate_status", static_cast<int32_t>(WorldServerData::kClosed)}};
    WorldDataManager::getInstance()->addWorldServerData({{"list", ValueVector{Value(closed)}}});
    hud->updateCoordinate({10, 20, 3}, false);
    EXPECT_EQ(text(hud->coordinatePanel, "Label_3"), "K:7 X:40 Y:60");
}

TEST_F(NewMenuLayerTest, EachButtonOpensItsScreenOrSendsItsRequest) {
    ASSERT_NE(hud, nullptr);
    engine::Widget* profile = hud->profileWidget;
    hud->marchPanel->setVisible(true);
    hud->allianceHelpPanel->setVisible(true);
    hud->alarmPanel->setVisible(true);
    hud->eventPanel->setVisible(true);
    // A written screen opens over the menu and is closed again; one still to be written is logged.
    const struct {
        const char* button;
        engine::Node* target;
        std::vector<std::string> shows;
        std::vector<std::string> commands;
        std::optional<ScreenId> opens;
    } cases[] = {
        {"VIP", ui_get_child_widget(profile, "Panel_4"), {}, {}, ScreenId::VipLayer},
        {"lord", ui_get_child_widget(profile, "Panel_5"), {}, {}, ScreenId::NewLordInfoLayer},
        {"gold", ui_get_child_widget(profile, "Button_53"), {}, {}, ScreenId::RechargeLayer},
        {"resources", ui_get_child_widget(profile, "Panel_25"), {}, {}, ScreenId::NewItemResourceLayer},
        {"events", hud->eventPanel, {}, {}, ScreenId::NewEventEntranceLayer},
        {"alliance help", hud->allianceHelpPanel, {}, {"dah"}, {}},
        // The march list is a screen of its own, which asks for the marches; it covers the menu.
        {"marches", hud->marchPanel, {}, {"gmq"}, {}},
    };
    for (const auto& one : cases) {
        ASSERT_NE(one.target, nullptr) << one.button;
        hud->touchBegan = false;
        const bool consumed = clickOn(one.target);
        EXPECT_EQ(takeShows(), one.shows) << one.button;
        if (one.opens) {
            EXPECT_NE(main->find(*one.opens), nullptr) << one.button;
            // What the screen asks for when it opens is its own.
            takeCommands();
            main->closeUILayers();
            frames(1);
        } else {
            EXPECT_EQ(takeCommands(), one.commands) << one.button;
        }
        // The resource strip leaves the tap to the menu's other parts.
        EXPECT_EQ(consumed, one.target != ui_get_child_widget(profile, "Panel_25")) << one.button;
    }
    EXPECT_TRUE(hud->allianceHelpGuideFlag);

    // The enter button asks for another kingdom's map and moves there once it has come.
    main->closeMarchQueueLayer();
    frames(1);
    notify("ui_enter_server_map_show", {{"id", 9}});
    EXPECT_TRUE(clickOn(ui_get_child_widget(hud->serverMapEnterWidget, "Button_in")));
    EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("map data around")));
    EXPECT_TRUE(hud->goToKingdomCentrePending);

    // A legend row flips its filter and says so.
    switchTo(MainScene::kKingdomMapMode);
    engine::Widget* self = ui_get_child_widget(hud->kingdomMenuPanel, "Panel_1");
    EXPECT_TRUE(ui_get_child_widget(self, "Image_11")->isVisible());
    EXPECT_TRUE(clickOn(self));
    EXPECT_EQ(LocalDataManager::getInstance()->getShowMiniMapSelf(), 0);
    EXPECT_FALSE(ui_get_child_widget(self, "Image_11")->isVisible());
    EXPECT_THAT(posted.take(), testing::Contains("ui_pin_type_toggled"));
}

TEST_F(NewMenuLayerTest, ADraggedTouchIsSwallowedAndAShortOnePresses) {
    ASSERT_NE(hud, nullptr);
    hud->marchPanel->setVisible(true);
    const Vec2 at = test::worldMiddleOf(hud->marchPanel);
    const auto touchFromTo = [&](Vec2 from, Vec2 to) {
        const engine::Ref<engine::Touch> began = engine::makeRef<engine::Touch>(from);
        hud->touchesBegan({began.get()}, nullptr);
        const engine::Ref<engine::Touch> ended = engine::makeRef<engine::Touch>(to);
        return hud->onClick(ended.get());
    };
    EXPECT_TRUE(touchFromTo(at + Vec2(0, 30), at));
    EXPECT_TRUE(takeCommands().empty()) << "a drag of 30 points is swallowed";
    EXPECT_TRUE(touchFromTo(at + Vec2(0, 20), at));
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gmq"}) << "the march list opens and asks for the marches";
}

TEST_F(NewMenuLayerTest, TheGatesOpenWithoutAPlanAndBeforeTheOpeningAnimation) {
    engine::Ref<NewMenuLayer> bare = NewMenuLayer::create();
    ASSERT_NE(bare.get(), nullptr);
    EXPECT_TRUE(bare->canShowFunctionByABPlan("event")) << "no plan opens every gate";
    EXPECT_TRUE(bare->canShowFunctionByABPlan(""));
    EXPECT_TRUE(bare->canShowAllTips("casino")) << "before the opening animation";
    bare->animationShown = true;
    bare->unlockGuideDone = false;
    EXPECT_FALSE(bare->canShowAllTips("casino"));

    // The buttons made on demand stand above where the task panel will be, before it exists.
    EXPECT_EQ(bare->taskPanel, nullptr);
    bare->initRateWidget();
    bare->initFBGoldWidget();
    ASSERT_NE(bare->rateWidget, nullptr);
    ASSERT_NE(bare->fbGoldWidget, nullptr);
    EXPECT_FLOAT_EQ(bare->rateWidget->getPositionY(), 150);
    bare->initJoinAllianceWidget();
    EXPECT_EQ(bare->joinAllianceWidget, nullptr) << "only with a task panel";
    // The subscription button is shown or hidden only once it exists.
    EXPECT_EQ(bare->dingyueWidget, nullptr);
    add(bare.get());
    frames(1);
    EXPECT_NE(bare->dingyueWidget, nullptr);
}

}  // namespace

namespace {

bool holds(engine::Node* node, const std::function<bool(engine::Node*)>& is) {
    if (!node) return false;
    if (is(node)) return true;
    for (engine::Node* child : node->getChildren()) {
        if (holds(child, is)) return true;
    }
    return false;
}

// The kingdom battle news waits for the gift view that the login shows to close, and then opens its window once.
TEST_F(NewMenuLayerTest, TheKingdomBattleWindowOpensOnceTheGiftViewHasClosed) {
    const auto battleWindow = [](engine::Node* node) {
        return dynamic_cast<WorldKindomBattleWindow*>(node) != nullptr;
    };
    WorldDataManager* world = WorldDataManager::getInstance();
    world->hasKingdomBattleEvent = true;
    hud->richWindowShown = true;
    frames(10);
    EXPECT_TRUE(world->hasKingdomBattleEvent) << "shown while the gift view was still open";
    EXPECT_FALSE(holds(main, battleWindow));

    notify("UI_CHECK_CLOSE_LOGIN_FISRT_RECHARGERICHBAG_VIEW");
    frames(10);
    EXPECT_FALSE(world->hasKingdomBattleEvent) << "the news never reached its window";
    EXPECT_FALSE(hud->kingdomBattleViewClosed);
    EXPECT_TRUE(holds(main, battleWindow));
}

// The kingdom line counts down to the war from the moment that it is built, as the server's record gives it: the
// end of the peace, and its length in milliseconds.
TEST_F(NewMenuLayerTest, TheKingdomLineCountsDownToTheWarAsSoonAsItIsBuilt) {
    const int64_t now = server_timestamp();
    constexpr int64_t kPeaceLeftMs = 2 * 3'600'000 + 5 * 60'000;
    WorldDataManager::getInstance()->addKingdomWarData({{"server_id", GameUser::getInstance()->getWorldServerId()},
                                                        {"status", 2},
                                                        {"starttime", now - 3'600'000},
                                                        {"endtime", now + kPeaceLeftMs},
                                                        {"kingdom_war_countdown", kPeaceLeftMs}});
    engine::Ref<NewMenuLayer> menu = NewMenuLayer::create();
    ASSERT_NE(menu.get(), nullptr);
    menu->delayShowAni(0);
    ASSERT_NE(menu->kingdomInfoPanel, nullptr);
    EXPECT_THAT(text(menu->kingdomInfoPanel, "Label_down"),
                testing::MatchesRegex("Kingdom war in (02:05:00|02:04:5[0-9])"));
}

}  // namespace

TEST_F(NewMenuLayerTest, AButtonDrawnOverTheOpenQueueListTakesItsOwnTaps) {
    BuildingDataManager* buildings = BuildingDataManager::getInstance();
    buildings->addBuilding({{"id", 7}, {"uid", kMe}, {"itemid", 100000}, {"pos", 1}, {"level", 3}, {"status", 2}});
    const int64_t now = server_timestamp();
    for (int32_t id = 1; id <= 10; ++id) {
        buildings->addBuildingQueue({{"id", id},
                                     {"type", 0},
                                     {"building_id", 7},
                                     {"status", 1},
                                     {"help_id", -1},
                                     {"starttime", now - 10'000},
                                     {"endtime", now + 600'000 + id}});
    }
    for (int32_t id = 1; id <= 2; ++id) {
        com::protobuf::config::Blog2ProtoConfig post;
        post.set_id(id);
        post.set_new_message(1);
        post.set_release(now - 60'000);
        post.set_release_end(now + 86'400'000);
        BlogConfig::addBlogConfig(post);
    }
    hud->showAnimation();
    seconds(1.2f);
    QueuePanelWidget* queues = hud->getQueuePanelWidget();
    ASSERT_NE(queues, nullptr);
    queues->openOrFoldQueues();
    seconds(0.5f);
    ASSERT_NE(hud->blogWidget, nullptr);
    engine::Widget* blog = hud->blogWidget->getButtonWidget();
    ASSERT_TRUE(hud->blogWidget->isVisible() && blog->isVisible());
    // The open list runs under the blog button, which is drawn over it.
    const engine::Vec2 onBlog = test::worldMiddleOf(blog);
    const auto rowUnder = [&](engine::Vec2 at) {
        for (const auto& info : queues->getQueueInfos()) {
            if (engine::Widget* row = queues->getRowWidget(info); row && row->isVisible() && row->isHit(at)) return row;
        }
        return static_cast<engine::Widget*>(nullptr);
    };
    ASSERT_NE(rowUnder(onBlog), nullptr);
    ASSERT_GT(hud->blogWidget->getLocalZOrder(), queues->getLocalZOrder());

    const engine::Ref<engine::Touch> tap = engine::makeRef<engine::Touch>(onBlog);
    EXPECT_TRUE(hud->onClick(tap.get()));
    EXPECT_NE(main->find(ScreenId::SettingBlogListLayer), nullptr) << "the blog button under the finger opens the blog";
    main->closeUILayers();
    frames(2);

    // Beside the button the row still takes the tap: its speed-up list opens.
    engine::Widget* row = rowUnder(onBlog);
    const engine::Vec2 beside = row->convertToWorldSpace({row->getContentSize().width - 10, 10});
    ASSERT_FALSE(blog->isHit(beside));
    const engine::Ref<engine::Touch> rowTap = engine::makeRef<engine::Touch>(beside);
    EXPECT_TRUE(hud->onClick(rowTap.get()));
    EXPECT_EQ(main->find(ScreenId::SettingBlogListLayer), nullptr);
    EXPECT_NE(main->find(ScreenId::BoostLayer), nullptr);
}

TEST_F(NewMenuLayerTest, TheEventTickerStandsClearOfTheGoldClubAboveItAndOfTheAlarmUnderIt) {
    ASSERT_NE(hud->eventPanel, nullptr);
    ASSERT_NE(hud->dingyueWidget, nullptr);
    ASSERT_NE(hud->alarmPanel, nullptr);
    // What the ticker draws: its plate, its icon and the box of its texts.
    std::vector<engine::Rect> ticker;
    for (engine::Node* part : hud->eventPanel->getChildren()) ticker.push_back(part->getWorldBoundingBox());
    ASSERT_EQ(ticker.size(), 3u);
    // What a node and everything under it draws, an armature's bones among it: the boxes of the leaves, which a
    // panel or a widget that holds a picture is not.
    const std::function<void(engine::Node*, std::vector<engine::Rect>&)> drawnBy =
        [&](engine::Node* node, std::vector<engine::Rect>& into) {
            if (!node->isVisible()) return;
            const engine::Rect box = node->getWorldBoundingBox();
            if (node->getChildren().empty() && box.size.width > 0 && box.size.height > 0) into.push_back(box);
            for (engine::Node* child : node->getChildren()) drawnBy(child, into);
        };
    const auto clear = [&](engine::Node* other, const char* what) {
        std::vector<engine::Rect> boxes;
        drawnBy(other, boxes);
        ASSERT_FALSE(boxes.empty()) << what;
        for (const engine::Rect& drawn : boxes) {
            for (const engine::Rect& part : ticker) {
                EXPECT_FALSE(part.intersects(drawn))
                    << what << " at y " << drawn.minY() << " to " << drawn.maxY() << ", the ticker's part at y "
                    << part.minY() << " to " << part.maxY();
            }
        }
    };
    // The alarm's button and its count, which hang under the ticker.
    clear(ui_get_child_widget(hud->alarmPanel, "Panel_3"), "the alarm's button");
    clear(ui_get_child_widget(hud->alarmPanel, "Panel_2"), "the alarm's count");
    // The gold club's button, its crown on its plate and, for a subscriber, the strip of its countdown at its foot.
    for (const int32_t status : {0, 1}) {
        ActivityDataManager::getInstance()->clearGoldclubData();
        ActivityDataManager::getInstance()->addGoldclubData(
            {{"status", status},
             {"end_time", Value::ofLong(server_timestamp() + 12 * 86'400'000)},
             {"next_reward_time", Value::ofLong(server_timestamp() + 3'600'000)}});
        hud->dingyueWidget->updateShow();
        engine::Widget* button = hud->dingyueWidget->getButtonWidget();
        ASSERT_NE(button, nullptr);
        if (status == 1) {
            engine::Widget* strip = ui_get_child_widget(button, "Panel_1");
            ASSERT_TRUE(strip && strip->isVisible() && ui_is_visible(button, "Label_12"));
            clear(strip, "the gold club's countdown");
        }
        for (engine::Node* part : button->getChildren()) {
            if (part->isVisible() && part->getName() != "Panel_1") clear(part, status ? "the badge" : "the crown");
        }
    }
}
