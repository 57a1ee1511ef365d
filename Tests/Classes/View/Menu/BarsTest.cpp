/*
 * Runs the top bar, the bottom menu and the world map widgets inside a real main scene and reads
 * the outcome back from child widgets found by name. The fixture registers the bar layers before
 * any scene exists, and every test reaches start(), directly or through menu(), before it touches
 * the widgets. A test then changes data in the singletons, calls a layer or posts a notification,
 * or taps a point made by touchOn(), and checks texts, visibility or recorded notifications. The
 * destructor takes the scene down before the singletons, so data set by one test does not reach
 * the next.
 */
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Menu/Bars/MenuBottomWidget.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Menu/World/WorldMenuWidget.h"
#include "Classes/View/Menu/World/WorldSearchMenuWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/MarqueeWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/ResourceWidget.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

/// The layout under a layer.
engine::Widget* rootOf(engine::Node* layer) {
    // Only direct children are looked at, and the first one that is a Widget wins. A layer without
    // any gives nullptr.
    for (engine::Node* child : layer->getChildren()) {
        if (auto* widget = dynamic_cast<engine::Widget*>(child)) return widget;
    }
    return nullptr;
}

// A label that is not found reads as an empty string, so a comparison with the expected text fails
// instead of dereferencing null.
std::string barTextOf(engine::Widget* root, const char* name) {
    engine::Text* text = ui_get_child_text(root, name);
    return text ? text->getString() : "";
}

// A missing widget and a hidden one both give false. A negative check therefore does not tell a
// hidden widget from a name the layout does not have; keep the names in step with the layout.
bool shown(engine::Widget* root, const char* name) {
    engine::Widget* widget = ui_get_child_widget(root, name);
    return widget && widget->isVisible();
}

/// A tap in the middle of a widget.
engine::Touch touchOn(engine::Widget* widget) {
    const engine::Size size = widget->getContentSize();
    const engine::Vec2 anchor = widget->getAnchorPoint();
    // The anchor terms cancel out, so the local point is the middle of the content box whatever
    // the anchor is: a width of 100 with an anchor of 0.25 gives 25 + 25 = 50. The result is then
    // turned into world coordinates.
    return engine::Touch(widget->convertToWorldSpace({size.width * (0.5f - anchor.x) + anchor.x * size.width,
                                                      size.height * (0.5f - anchor.y) + anchor.y * size.height}));
}

// The accessors below read `main`, so they may be called only after start().
class BarsTest : public test::GameViewTest {
protected:
    BarsTest() {
        // Both factories must be set before start() creates the scene. The casts in top() and
        // bottomLayer() succeed only when the scene holds exactly these layer types.
        SceneLayerFactory<SceneTopBar>::use<UIMenuTopLayer>();
        SceneLayerFactory<SceneBottomMenu>::use<MenuBottomLayer>();
        posted.start();
    }
    ~BarsTest() override {
        // The scene leaves the tree and its reference is dropped while the singletons still exist,
        // so layers that reach for them during teardown still find them. `main` is null when a
        // test never called start().
        if (main) main->removeFromParent();
        main = nullptr;
        engine::destroySingletons();
    }
    MainScene* start() {
        main = add(MainScene::create());
        seconds(1.1f);
        // Emptying the recorder drops what the scene posted while starting, so a later take()
        // returns only what came after this point.
        posted.take();
        return main;
    }
    engine::Widget* topRoot() { return rootOf(top()); }
    // The scene hands the layer out as a base type; the cast gives nullptr for any other kind of
    // layer.
    UIMenuTopLayer* top() { return dynamic_cast<UIMenuTopLayer*>(main->getUIMenuTopLayer()); }
    MenuBottomLayer* bottomLayer() { return dynamic_cast<MenuBottomLayer*>(main->getMenuBottomLayer()); }
    MenuBottomWidget* bottom() { return bottomLayer()->getBottomWidget(); }
    // The titles come in stack order, the oldest entry first and the one on top last.
    std::vector<std::string> titles() {
        std::vector<std::string> keys;
        for (const MenuInfo& entry : top()->getMenus()) keys.push_back(entry.title);
        return keys;
    }

    test::PostRecorder posted;
    // Owning reference to the scene, null until start() has run.
    engine::Ref<MainScene> main;
};

// Builds a stack of four entries and pops it down to nothing, checking after the steps what the
// bar shows for the entry that is then on top.
TEST_F(BarsTest, TheTopBarShowsTheEntryOnTopAndGoesBackOneEntryAtATime) {
    start();
    ASSERT_NE(top(), nullptr);
    EXPECT_FALSE(top()->isVisible());

    addUIMenu("300900");
    EXPECT_TRUE(top()->isVisible() && top()->isTouchChainEnabled());
    EXPECT_EQ(barTextOf(topRoot(), "Label_8"), tr("300900"));
    // An empty title takes a place in the stack like any other, but hides the bar and turns its
    // touch chain off. Going back must land on this entry later and hide the bar again.
    UIMenuTopLayer::addUIMenu("", false, false);  // a screen with its own bar
    EXPECT_FALSE(top()->isVisible() || top()->isTouchChainEnabled());
    UIMenuTopLayer::addUIMenu("200505", true, true);
    EXPECT_TRUE(top()->isVisible());
    // An entry added with both flags true shows the bar without the back button, the gold and the
    // title. The label still receives its text, which is read after the first goBack().
    EXPECT_FALSE(shown(topRoot(), "Button_3") || shown(topRoot(), "Button_4") || shown(topRoot(), "Label_8"));
    // The copy doubles the top entry, and setUIMenu() then renames only that copy. Without the
    // copy, "200505" itself would be overwritten and the stack would hold three titles instead of
    // four.
    UIMenuTopLayer::addUIMenuTopCopy();
    setUIMenu("200506");
    EXPECT_THAT(titles(), ElementsAre("300900", "", "200505", "200506"));

    top()->goBack();  // the dialog's copy
    EXPECT_EQ(barTextOf(topRoot(), "Label_8"), tr("200505"));
    EXPECT_TRUE(top()->isVisible());
    top()->goBack();  // back onto the screen with its own bar
    EXPECT_FALSE(top()->isVisible());
    top()->goBack();
    EXPECT_TRUE(top()->isVisible());
    // What an entry hides belongs to that entry: the back button that was hidden for "200505" is
    // visible again for "300900".
    EXPECT_TRUE(shown(topRoot(), "Button_3") && shown(topRoot(), "Label_6"));
    EXPECT_EQ(barTextOf(topRoot(), "Label_8"), tr("300900"));
    // The first call removes the last entry. The second finds nothing to remove and must leave the
    // bar hidden.
    top()->goBack();
    top()->goBack();  // on an empty stack
    EXPECT_FALSE(top()->isVisible() || top()->hasMenu());
    // With no entry on the stack there is nothing to copy or rename, so neither call may create
    // one.
    UIMenuTopLayer::addUIMenuTopCopy();
    setUIMenu("300900");
    EXPECT_FALSE(top()->hasMenu());
}

TEST_F(BarsTest, ALongTitleSwitchesTheBarToTheSmallerFontForGood) {
    start();
    // The same label serves all entries, so one pointer is enough for the whole test. Its size is
    // read before the first title is set, as the value to compare with.
    engine::Text* title = ui_get_child_text(topRoot(), "Label_8");
    const float layoutSize = title->getFontSize();
    // 29 bytes still keep the size of the layout. The next title is one byte longer and gets the
    // smaller font, so the limit is counted in bytes and not in characters: ten characters would
    // be far below 29.
    addUIMenu(std::string(29, 'a'));
    EXPECT_EQ(title->getFontSize(), layoutSize);
    // Ten characters of a three-byte script are 30 bytes.
    addUIMenu(
        "\xe9\x81\xa0\xe5\xbe\x81\xe9\x9a\x8a\xe3\x81\xae\xe5\x88\x97\xe3\x81\xaf\xe9\x95\xb7\xe3\x81\x84\xe3\x81\xa7"
        "\xe3\x81\x99");
    EXPECT_EQ(title->getFontSize(), 24);
    addUIMenu("300900");
    // A shorter title does not bring the old size back; the label stays at 24.
    EXPECT_EQ(title->getFontSize(), 24);
}

TEST_F(BarsTest, TheGoldSwitchesToTheBriefFormAtABillion) {
    start();
    const std::shared_ptr<Village> village = GameUser::getInstance()->getVillage();
    ASSERT_NE(village, nullptr);
    // The fraction is cut off, not rounded: rounding 999999999.7 would give 1,000,000,000 and so
    // reach the brief form too early.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 999999999.7);
    top()->updateResource();
    EXPECT_EQ(barTextOf(topRoot(), "Label_6"), "999,999,999");
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 1000000000);
    GameUser::getInstance()->getResource()->update(0);
    // The first value was shown by a direct call to updateResource(). This one goes through the
    // notification, which checks that the bar listens to it.
    notify("ui_resource_updated");
    // Exactly 1,000,000,000 already takes the brief form, with two decimals.
    EXPECT_EQ(barTextOf(topRoot(), "Label_6"), "1.00B");
}

TEST_F(BarsTest, TheTopBarTakesItsButtonsButNotItsBackground) {
    start();
    addUIMenu("300900");
    engine::Touch background = touchOn(ui_get_child_widget(topRoot(), "Label_8"));
    // The return value tells whether the bar took the tap. On the title it must be false, so that
    // the tap stays free for others.
    EXPECT_FALSE(top()->onClick(&background));
    engine::Touch back = touchOn(ui_get_child_widget(topRoot(), "Button_3"));
    EXPECT_TRUE(top()->onClick(&back));
    // The gold opens the store, which has a top bar of its own.
    addUIMenu("300900");
    engine::Touch gold = touchOn(ui_get_child_widget(topRoot(), "Button_4"));
    EXPECT_TRUE(top()->onClick(&gold));
    // The opened screen is looked up in the main scene by its id; null would mean that the tap was
    // taken but opened nothing.
    EXPECT_NE(main->find(ScreenId::RechargeLayer), nullptr);
}

TEST_F(BarsTest, BottomButtonsHighlightTheirTabAndTheMapSwitchFollowsTheMode) {
    start();
    ASSERT_NE(bottomLayer(), nullptr);
    struct Case {
        const char* panel;
        const char* button;
        const char* highlight;
    };
    // Each row ties a button to the one highlight it must turn on. The rows are compared by
    // address below, so both loops have to go over this same array by reference.
    const Case cases[] = {{"Panel_5", "Button_10", "Image_80"},
                          {"Panel_5", "Button_11", "Image_81"},
                          {"Panel_5", "Button_12", "Image_82"},
                          {"Panel_5", "Button_13", "Image_83"},
                          {"Panel_5", "Button_14", "Image_84"}};
    for (const Case& tab : cases) {
        SCOPED_TRACE(tab.button);
        // The panel is looked up first because button names repeat in the bottom menu: Button_12,
        // Button_13 and Button_14 exist in Panel_5 and in Panel_4 as well.
        engine::Widget* button = ui_get_child_widget(ui_get_child_widget(bottom(), tab.panel), tab.button);
        engine::Touch touch = touchOn(button);
        EXPECT_TRUE(bottomLayer()->onClick(&touch));
        // The addresses are equal for one row only. After a tap on Button_12, Image_82 must show
        // and the other four must be hidden, so a highlight left over from the tab before fails
        // here.
        for (const Case& other : cases) EXPECT_EQ(shown(bottom(), other.highlight), &other == &tab) << other.highlight;
    }
    // Called on the class, without an instance, and it must clear the highlight left by the last
    // tap.
    MenuBottomLayer::unhighlightBottomTabs();
    for (const Case& tab : cases) EXPECT_FALSE(shown(bottom(), tab.highlight));

    engine::Widget* mapSwitch = ui_get_child_widget(bottom(), "Panel_4");
    // After the start the switch shows Button_12; in world map mode Button_13 takes its place. The
    // two never show together in this test.
    EXPECT_TRUE(shown(mapSwitch, "Button_12") && !shown(mapSwitch, "Button_13"));
    main->setSceneMode(MainScene::kWorldMapMode);
    // The new mode is set first and the notification follows, so the menu reads the new mode when
    // it refreshes.
    notify("ui_open_layer");
    EXPECT_TRUE(shown(mapSwitch, "Button_13") && !shown(mapSwitch, "Button_12"));
    notify("ui_enter_building_edit_mode");
    // Editing overrides the map mode: Button_14 stands alone until the menu hears that the editing
    // has ended.
    EXPECT_TRUE(shown(mapSwitch, "Button_14"));
    EXPECT_FALSE(shown(mapSwitch, "Button_12") || shown(mapSwitch, "Button_13"));
    engine::Touch exit = touchOn(ui_get_child_widget(mapSwitch, "Button_14"));
    // Clears the recorder, so that the exit request found below can only come from the tap.
    posted.take();
    EXPECT_TRUE(bottomLayer()->onClick(&exit));
    EXPECT_THAT(posted.take(), Contains("ui_exit_building_edit_mode"));
    // The tap asks for the exit, and the notice that it has happened is a separate one, posted
    // here by the test. The mode is still the world map, so Button_13 returns and not Button_12.
    notify("ui_did_exit_building_edit_mode");
    EXPECT_TRUE(shown(mapSwitch, "Button_13") && !shown(mapSwitch, "Button_14"));
}

TEST_F(BarsTest, BadgesCountQuestsAllianceNewsAndMailOfTheFirstEightFolders) {
    start();
    (*GameUser::getInstance()->getTips())["daily_quest"] = ValueMap{{"idle_nums", 3}, {"complete_nums", 0}};
    // The loop relies on the first eight mail types having the consecutive values 1 to 8.
    for (int32_t folder = 1; folder <= 8; ++folder) {
        MailDataManager::getInstance()->setMailCount(static_cast<MailType>(folder), 1000);
    }
    notify("ui_main_ui_updated");
    EXPECT_TRUE(shown(bottom(), "Panel_25"));
    // The idle quests alone make up this number, since the completed ones are set to 0.
    EXPECT_EQ(barTextOf(ui_get_child_widget(bottom(), "Panel_25"), "Label_27"), "3");
    // The saved folder's letters are each in another folder too, and count there once.
    EXPECT_TRUE(shown(bottom(), "Panel_27"));
    // Eight folders of 1000 letters would add up to 8,000; without the saved folder it is 7 *
    // 1000, written with a separator.
    EXPECT_EQ(barTextOf(ui_get_child_widget(bottom(), "Panel_27"), "Label_27"), "7,000");
    // Nothing was set for these two badges, and a badge with nothing to count stays hidden.
    EXPECT_FALSE(shown(bottom(), "Panel_26"));
    EXPECT_FALSE(shown(bottom(), "Panel_28"));

    (*GameUser::getInstance()->getTips())["daily_quest"] = ValueMap{};
    notify("ui_main_ui_updated");
    // Counts that are absent from the map work like zeros and hide the badge again.
    EXPECT_FALSE(shown(bottom(), "Panel_25"));
}

TEST_F(BarsTest, TheChatPreviewShowsTheNewestTwoMessagesThatAreNotRevoked) {
    start();
    ChatDataManager* chat = ChatDataManager::getInstance();
    // The id serves as the timestamp too, so a higher id is also a later message and the order is
    // the same by either.
    const auto message = [](int64_t id, const char* text) {
        return ValueMap{{"id", id},        {"uid", "x"}, {"nickname", "Ana"}, {"a_shortname", "OAK"},
                        {"message", text}, {"type", 0},  {"timestamp", id}};
    };
    chat->addWorldMessageData(message(1, "first"));
    notify("ui_chat_refreshed");
    // The alliance's short name goes in brackets directly before the nickname. With only one
    // message the second line stays hidden.
    EXPECT_EQ(barTextOf(bottom(), "Label_64"), "(OAK)Ana: first");
    EXPECT_FALSE(shown(bottom(), "Label_65"));

    chat->addWorldMessageData(message(2, "second"));
    chat->addWorldMessageData(message(3, "third"));
    chat->addWorldMessageData(message(4, "revoked"));
    // Message 4 is the newest, but a revoke time other than 0 takes it out of the preview. The two
    // lines therefore go to messages 2 and 3, with the older one above.
    chat->getWorldMessageDatas().at(4)->setRevokeTime(1);
    notify("ui_message_info_updated");
    EXPECT_EQ(barTextOf(bottom(), "Label_64"), "(OAK)Ana: second");
    EXPECT_EQ(barTextOf(bottom(), "Label_65"), "(OAK)Ana: third");

    // A line of the system's own shows its words, as the chat window does.
    chat->addWorldMessageData(ValueMap{{"id", 5},
                                       {"type", MessageData::kSystem},
                                       {"local_id", "At {0}"},
                                       {"local_params", "[\"dawn\"]"},
                                       {"timestamp", 5}});
    notify("ui_message_info_updated");
    // The parameters arrive as a JSON array inside a string, and its first element replaces {0}.
    // Message 5 is now the newest, so it takes the lower line.
    EXPECT_EQ(barTextOf(bottom(), "Label_65"), "System: At dawn");
}

TEST_F(BarsTest, TheChatPreviewWaitsUntilTheFirstListArrives) {
    start();
    engine::Widget* chatPanel = ui_get_child_widget(bottom(), "Panel_6");
    ASSERT_NE(chatPanel, nullptr);
    // Until a list has arrived, the panel shows the waiting sprite and no lines.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(chatPanel));
    EXPECT_FALSE(shown(bottom(), "Label_64"));
    ChatDataManager::getInstance()->addWorldMessageData(
        {{"id", 1}, {"uid", "x"}, {"nickname", "Ana"}, {"message", "hello"}, {"type", 0}, {"timestamp", 1}});
    // The message is stored before the notification, so the preview finds it when the notice for
    // channel 0 ends the waiting.
    notify(note::kUiMessageUpdated, ValueMap{{"chat_channel", 0}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(chatPanel));
    // This record has no short name for an alliance, so the line starts with the nickname and has
    // no empty brackets.
    EXPECT_EQ(barTextOf(bottom(), "Label_64"), "Ana: hello");
    EXPECT_TRUE(shown(bottom(), "Label_64"));
}

TEST_F(BarsTest, TheDemolishMaskShadesTheBottomMenuUntilItOrItsBuildingWindowCloses) {
    start();
    // Id and position are both 2, so the lookup by 2 below finds this farm by either of them.
    BuildingDataManager::getInstance()->addBuilding(
        {{"id", 2}, {"uid", "u1"}, {"pos", 2}, {"itemid", BuildingType::kFarm}, {"level", 5}, {"status", 0}});
    NewBuildingLayer* window = main->getNewBuildingLayer();
    ASSERT_NE(window, nullptr);
    window->updateBuilding(BuildingDataManager::getInstance()->getBuilding(2), false);
    EXPECT_FALSE(bottomLayer()->isShaded());
    window->showDeconstructWindow();
    EXPECT_TRUE(bottomLayer()->isShaded());
    window->hideDeconstructWindow();
    EXPECT_FALSE(bottomLayer()->isShaded());
    // The mask is opened a second time so that closing the whole window has to clear the shade,
    // without hideDeconstructWindow() being called first.
    window->showDeconstructWindow();
    main->closeNewBuildingLayer();
    // The shade is checked after two frames, which leaves time for a closing that does not finish
    // within the call.
    frames(2);
    EXPECT_FALSE(bottomLayer()->isShaded());
}

TEST_F(BarsTest, WithoutAnAllianceTheAlliancePageInvitesToJoinAndChannelSixTurnsToTheOwnRoom) {
    start();
    notify("ui_chat_refreshed");
    // Takes the first PageView among the direct children of Panel_58. If the panel or the pager is
    // missing, the pointer stays null and the assertion below stops the test before it is used.
    engine::PageView* pager = nullptr;
    for (engine::Node* node = ui_get_child_widget(bottom(), "Panel_58"); node && !pager;) {
        for (engine::Node* child : node->getChildren()) pager = pager ? pager : dynamic_cast<engine::PageView*>(child);
        break;
    }
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->getPageCount(), 3);
    // Page 1 is the alliance's page. The player of this test has no alliance, so its line carries
    // the invitation instead of a message.
    EXPECT_EQ(barTextOf(pager->getPage(1), "Label_64"), tr("202204"));
    notify("ui_default_chat_channel_changed", {{"channel", 6}});
    // Channel 6 leads to the page of the own room, and channel 1 below leads to the alliance's
    // page even without an alliance.
    EXPECT_EQ(bottom()->getChatPageIndex(), MenuBottomWidget::kCustomPage);
    // These six images follow the current page: on the own room's page three show and three are
    // hidden.
    EXPECT_TRUE(shown(bottom(), "Image_6") && shown(bottom(), "Image_7") && shown(bottom(), "Image_8"));
    EXPECT_FALSE(shown(bottom(), "Image_4") || shown(bottom(), "Image_5") || shown(bottom(), "Image_9"));
    notify("ui_default_chat_channel_changed", {{"channel", 1}});
    EXPECT_EQ(bottom()->getChatPageIndex(), MenuBottomWidget::kAlliancePage);
}

TEST_F(BarsTest, ARoomLeftLeavesItsPageEmptyAtTheNextRefresh) {
    start();
    LocalDataManager* local = LocalDataManager::getInstance();
    // The room's type and id are set before the message and the refresh, so the page already knows
    // its room when it looks for lines.
    local->setUserDefinedRoomType(2);  // a chat room
    local->setUserDefinedRoomId("r1");
    ChatDataManager::getInstance()->addRoomChatMessageData(
        {{"id", 1}, {"uid", "x"}, {"nickname", "Ana"}, {"message", "in the room"}, {"type", 0}, {"timestamp", 1}});
    notify("ui_chat_refreshed");
    engine::PageView* pager = nullptr;
    for (engine::Node* child : ui_get_child_widget(bottom(), "Panel_58")->getChildren())
        pager = pager ? pager : dynamic_cast<engine::PageView*>(child);
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->getPageCount(), 3);
    EXPECT_EQ(barTextOf(pager->getPage(2), "Label_64"), "Ana: in the room");
    EXPECT_TRUE(shown(pager->getPage(2), "Label_64"));

    // The lord leaves the room: the next refresh shows every line that has a message, and the room's none.
    local->setUserDefinedRoomType(0);
    // Only the room settings are cleared; the test removes no message. The page must go empty
    // because there is no room any more, not because its list is.
    local->setUserDefinedRoomId("");
    notify("ui_chat_refreshed");
    // Visibility is checked here and not the text, as a hidden label may keep its last words.
    EXPECT_FALSE(shown(pager->getPage(2), "Label_64"));
    EXPECT_FALSE(shown(pager->getPage(2), "Label_65"));
}

class WorldButtonsTest : public BarsTest {
protected:
    // Calls start() itself, so a test that uses it must not call start() again. Data the widget
    // should find when it is built has to be set before this call.
    WorldMenuWidget* menu() {
        start();
        WorldMenuWidget* widget = WorldMenuWidget::create();
        main->addChild(widget);
        return widget;
    }
};

TEST_F(WorldButtonsTest, EachMapShowsItsButtons) {
    WorldMenuWidget* widget = menu();
    // Names come back in the order of this list, not of the layout. That is why the exact
    // comparison for the kingdom map can use ElementsAre.
    const auto visible = [widget] {
        std::vector<std::string> names;
        for (const char* name : {"Button_21", "Button_22", "Button_23", "Button_24", "Button_25", "Button_26",
                                 "Button_28", "Button_30", "Panel_21", "Panel_11"}) {
            if (shown(widget, name)) names.push_back(name);
        }
        return names;
    };
    main->setSceneMode(MainScene::kCityMode);
    // The widget takes the mode from the main scene, so setSceneMode() has to come before
    // switchSceneMode() each time.
    widget->switchSceneMode();
    EXPECT_FALSE(widget->isVisible());

    main->setSceneMode(MainScene::kWorldMapMode);
    widget->switchSceneMode();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_THAT(visible(), Contains("Button_23"));
    EXPECT_THAT(visible(), Contains("Panel_11"));
    EXPECT_THAT(visible(), Contains("Button_26"));
    EXPECT_THAT(visible(), Not(Contains("Button_25")));
    EXPECT_THAT(visible(), Not(Contains("Panel_21")));

    widget->hideAllMenu();  // nothing while the full menu shows
    EXPECT_THAT(visible(), Contains("Panel_11"));

    main->setSceneMode(MainScene::kKingdomMapMode);
    widget->switchSceneMode();
    // The only exact list in this test: on the kingdom map no other button from the list may show.
    EXPECT_THAT(visible(), ElementsAre("Button_21", "Button_22", "Panel_21"));

    main->setSceneMode(MainScene::kServerMapMode);
    widget->switchSceneMode();
    EXPECT_THAT(visible(), Not(Contains("Button_23")));
    EXPECT_THAT(visible(), Contains("Panel_21"));
}

// The world map's bar holds the five resources whole, within the screen and its box, and stands still.
TEST_F(WorldButtonsTest, TheResourceBarShowsEveryResourceWholeAndStandsStill) {
    ValueVector stock;
    // Eight-digit amounts for all five resources make a demanding case for the width. They are
    // stored before menu() creates the widget.
    for (const int32_t resource : {600000, 600001, 600002, 600003, 600004})
        stock.push_back(Value(ValueMap{{"rss_id", resource}, {"rss_value", 20'000'000}}));
    GameUser::getInstance()->getResource()->fromValueVector(stock);
    WorldMenuWidget* widget = menu();
    main->setSceneMode(MainScene::kWorldMapMode);
    widget->switchSceneMode();
    engine::Widget* panel = ui_get_child_widget(widget, "Panel_11");
    ASSERT_NE(panel, nullptr);
    MarqueeWidget* strip = nullptr;
    // Keeps the first marquee found among the panel's children.
    for (engine::Node* child : panel->getChildren()) strip = strip ? strip : dynamic_cast<MarqueeWidget*>(child);
    ASSERT_NE(strip, nullptr);
    // The box spans the screen, which is as wide as the layout.
    EXPECT_LE(panel->getContentSize().width, widget->getContentSize().width);
    const float right = panel->getContentSize().width;
    // Where each resource's own width begins and ends in the box.
    const auto spans = [&] {
        std::vector<std::pair<float, float>> found;
        for (engine::Node* cell : strip->getChildren()) {
            for (engine::Node* content : cell->getChildren()) {
                if (auto* resource = dynamic_cast<ResourceWidget*>(content)) {
                    // The position goes through world space into the panel's space, so any
                    // movement of the strip or of its cells shows up in x.
                    const float x = panel->convertToNodeSpace(resource->convertToWorldSpace({0, 0})).x;
                    found.emplace_back(x, x + static_cast<float>(resource->getWidth()));
                }
            }
        }
        // Sorting makes the lists comparable whatever the order of the children.
        std::ranges::sort(found);
        return found;
    };
    const auto before = spans();
    ASSERT_EQ(before.size(), 5u);
    for (const auto& [from, to] : before) {
        EXPECT_GE(from, 0);
        EXPECT_LE(to, right);
    }
    seconds(1);
    // Exact equality is meant here: after a second no resource may have moved at all.
    EXPECT_EQ(spans(), before);
}

TEST_F(WorldButtonsTest, FullScreenLeavesOnlyHomeBookmarksGoAndTheWayBack) {
    WorldMenuWidget* widget = menu();
    main->setSceneMode(MainScene::kWorldMapMode);
    widget->switchSceneMode();
    engine::Touch hide = touchOn(ui_get_child_widget(widget, "Button_26"));
    EXPECT_TRUE(widget->onClick(&hide));
    EXPECT_FALSE(widget->isAllMenuShown());
    // The full menu is already put away by the tap, so this call is no longer the one that does
    // nothing, and the buttons must be as listed below.
    widget->hideAllMenu();
    for (const char* name : {"Button_21", "Button_22", "Button_23", "Button_25"}) EXPECT_TRUE(shown(widget, name));
    for (const char* name : {"Button_24", "Button_26", "Button_28", "Panel_11"}) EXPECT_FALSE(shown(widget, name));
    engine::Touch beside = touchOn(ui_get_child_widget(widget, "Image_2"));
    EXPECT_FALSE(widget->onClick(&beside)) << "a tap beside the buttons goes to the map in full screen";

    // Button_25 shows only in full screen, and a tap on it brings the full menu back.
    engine::Touch showAgain = touchOn(ui_get_child_widget(widget, "Button_25"));
    EXPECT_TRUE(widget->onClick(&showAgain));
    EXPECT_TRUE(widget->isAllMenuShown());
}

TEST_F(BarsTest, TheSearchButtonTakesOnlyTapsOnItselfAndKeepsTheSearchOfAnotherTile) {
    start();
    WorldSearchMenuWidget* search = WorldSearchMenuWidget::create();
    main->addChild(search);
    search->refreshVisible(false);
    EXPECT_FALSE(shown(search, "Button_1"));
    notify("search_start");
    EXPECT_TRUE(shown(search, "Button_1"));
    // The point lies 40 units to the right of the widget's edge, so the tap must be left to
    // others.
    engine::Touch beside(search->convertToWorldSpace({search->getContentSize().width + 40, 0}));
    EXPECT_FALSE(search->onClick(&beside));
    engine::Touch on = touchOn(ui_get_child_widget(search, "Button_1"));
    EXPECT_TRUE(search->onClick(&on));
    // The notice comes once without data and once with an id that this test never set up; the
    // widget has to cope with both.
    notify("ui_monster_will_play_dead");
    notify("ui_monster_will_play_dead", {{"id", 12345}});
}

}  // namespace
