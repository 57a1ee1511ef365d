/*
 * Runs the march screen inside a real MainScene, with server pushes faked as JSON and outgoing
 * requests read back from the test socket. Each troop test follows the same path: the effect push
 * sets the march limit, the screen opens on a tile and asks for the stocks, a stock push fills its
 * rows, and taps or drags then change the counts. Results are read from the rows, the summary
 * panel, the command bar's buttons and the commands sent. Because sent commands pile up, a test
 * empties the socket just before the step whose requests it wants to judge.
 */
#include "Classes/View/World/Battle/WorldBattleLayer.h"

#include <functional>
#include <string>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/World/Battle/MarchBeastScrollView.h"
#include "Classes/View/World/Battle/MarchQuestionWindows.h"
#include "Classes/View/World/Battle/WorldBattleItemsLayer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/LogCapture.h"

namespace {

// Two troop types: royal guards of level 5 and longbowmen of level 4.
constexpr int32_t kInfantry = 201105;
// Being of the lower level, these fill only the room that the infantry leaves in a march.
constexpr int32_t kArchers = 200204;

class WorldBattleLayerTest : public test::GameViewTest {
protected:
    // Effect 2040 is the march limit, here 1,000. The stocks add up to 1,300, so a full march has
    // to leave some troops at home. The last step drops what was sent during the setup, so that a
    // test sees only its own requests.
    WorldBattleLayerTest() {
        main = add(MainScene::create());
        frames(1);
        test::receive("egel", R"({"effect": [{"id": 2040, "uid": "u", "effect_id": 2040, "effect_value": 1000,
                                              "effect_percent": 0}]})");
        stocks(800, 500);
        socket->takeSent();
    }
    // The scene is taken down and one more frame runs while the base fixture is still alive, as a
    // base is destroyed only after this body has ended.
    ~WorldBattleLayerTest() override {
        main->removeFromParent();
        frames(1);
    }

    // Pushes new stocks for both troop types. The ids in the text must stay equal to kInfantry and
    // kArchers, since the rows are looked up by those constants.
    void stocks(int32_t infantry, int32_t archers) {
        test::receive("egsi", R"({"barracks": [{"soldier_id": 201105, "soldier_nums": )" + std::to_string(infantry) +
                                  R"(}, {"soldier_id": 200204, "soldier_nums": )" + std::to_string(archers) + "}]}");
        frames(2);
    }
    /// The screen on an empty tile, as the controller opens it, with the stocks come in.
    WorldBattleLayer* open() {
        // Stocks pushed before the opening do not end the screen's wait: after these frames it
        // still shows its requesting sprite. A test that needs the rows must call stocks() again
        // once this returns.
        WorldBattleLayer* screen = main->getBattleLayer();
        screen->lazyUpdateTileData(nullptr, engine::Vec3(40, 40, 1), -1);
        main->showBattleLayer();
        frames(4);
        return screen;
    }
    // Looks for a label with exactly the wanted text. A hidden node ends the search of its whole
    // branch, so a label under a hidden parent does not count as shown.
    static bool shows(engine::Node* node, const std::string& wanted) {
        if (!node || !node->isVisible()) return false;
        if (auto* label = dynamic_cast<engine::Text*>(node); label && label->getString() == wanted) return true;
        for (engine::Node* child : node->getChildren()) {
            if (shows(child, wanted)) return true;
        }
        return false;
    }
    // Gives an empty string when the part has no text of that name, so a wrong name shows up as a
    // failed comparison and not as a crash.
    static std::string text(engine::Widget* part, const char* name) {
        const auto* label = dynamic_cast<engine::Text*>(ui_get_child_widget(part, name));
        return label ? label->getString() : "";
    }

    MainScene* main = nullptr;
};

TEST_F(WorldBattleLayerTest, AsksForTheStocksAndFillsTheLargestMarchOnRequest) {
    WorldBattleLayer* screen = open();
    // Opening the screen is what sends this request; the push on the next line plays the server's
    // answer.
    EXPECT_THAT(takeCommands(), testing::Contains("gsi"));
    stocks(800, 500);
    WorldBattleItemsLayer* rows = screen->getItemsLayer();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->getItems().size(), 2u);
    // Strongest first, and nothing chosen until the player asks.
    EXPECT_EQ(rows->getItems()[0]->getCustomTag(), kInfantry);
    // The plain tag is the soldier id moved by an offset, while the custom tag holds the id
    // itself.
    EXPECT_EQ(rows->getItems()[0]->getTag(), kInfantry + WorldBattleItemsLayer::kRowTagOffset);
    EXPECT_EQ(rows->getItems()[0]->getCustomText(), "0");
    EXPECT_EQ(text(screen->getSummaryPanel(), "Label_left1"), "0 / 1,000");
    EXPECT_FALSE(ui_get_child_widget(screen->getCommandBar(), "Button_right")->isBright());

    // The point is in the button's own coordinates and is turned into world coordinates for the
    // tap. The stronger infantry goes whole, 800, and the archers fill the remaining 200 of 1,000,
    // which leaves 300 of their 500 at home.
    tap(ui_get_child_widget(screen->getCommandBar(), "Button_left")->convertToWorldSpace({140, 32}));
    frames(2);
    EXPECT_EQ(rows->getRow(kInfantry)->getCustomText(), "800");
    EXPECT_EQ(rows->getRow(kArchers)->getCustomText(), "200");
    EXPECT_EQ(text(rows->getRow(kArchers), "Label_n1"), "300");
    EXPECT_EQ(text(screen->getSummaryPanel(), "Label_left1"), "1,000 / 1,000");
}

TEST_F(WorldBattleLayerTest, ATroopsSliderKeepsTheCountThatTheFingerChose) {
    // A stock of seven makes the rounding visible, because one soldier is then worth about 14
    // percent of the slider.
    stocks(7, 500);
    WorldBattleLayer* screen = open();
    stocks(7, 500);
    WorldBattleItemsLayer* rows = screen->getItemsLayer();
    ASSERT_NE(rows, nullptr);
    auto* slider = ui_get_child_slider(rows->getRow(kInfantry), "Slider_1");
    ASSERT_NE(slider, nullptr);
    // Half of seven is three, and letting go keeps them; the thumb stays where the finger left it.
    const engine::Size size = slider->getContentSize();
    const auto at = [&](float share) { return slider->convertToWorldSpace({size.width * share, size.height / 2}); };
    drag(at(0), at(0.5F));
    frames(2);
    // Half of 7 is 3.5, cut to 3. Three of seven would read 42 percent, so the 50 below shows that
    // the thumb is not set back from the count.
    EXPECT_EQ(rows->getRow(kInfantry)->getCustomText(), "3");
    EXPECT_EQ(slider->getPercent(), 50);
    // Drawn down to a third: two of seven, the thumb still under the finger and not at the 28 that two would make.
    drag(at(0.5F), at(0.34F));
    frames(2);
    // 0.34 of 7 is 2.38, cut to 2.
    EXPECT_EQ(rows->getRow(kInfantry)->getCustomText(), "2");
    EXPECT_EQ(slider->getPercent(), 34);
}

TEST_F(WorldBattleLayerTest, AMarchThatIsRefusedAtHomeLeavesTheScreenFree) {
    WorldBattleLayer* screen = open();
    stocks(800, 500);
    tap(ui_get_child_widget(screen->getCommandBar(), "Button_left")->convertToWorldSpace({140, 32}));
    frames(2);
    // Empties the socket so that the check below concerns only the deploy tap; "m" is the command
    // that sends a march.
    socket->takeSent();
    // The player has no free march slot: the request says so and sends nothing, and the screen takes taps still.
    tap(ui_get_child_widget(screen->getCommandBar(), "Button_right")->convertToWorldSpace({140, 32}));
    frames(2);
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("m")));
    // A requesting sprite left behind would mean that the screen still waits for an answer to a
    // march that was never sent.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen));
    EXPECT_EQ(main->find(ScreenId::WorldBattleLayer), screen);
}

TEST_F(WorldBattleLayerTest, StocksThatComeAfterTheWaitStillFillTheScreen) {
    test::LogCapture log;
    WorldBattleLayer* screen = open();
    ASSERT_TRUE(RequestingSprite::hasRequestingSprite(screen));
    ValueMap told;
    // Keeps the parameters of an error message if one is posted, so that an empty map after the
    // wait stands for a quiet end.
    observe(main, note::kUiErrorMessage, [&told](engine::Payload payload) { told = paramsOf(payload); });
    // The wait gives up quietly: the screen stays, its panels hidden, and takes taps again.
    seconds(31);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(main->find(ScreenId::WorldBattleLayer), screen);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen));
    EXPECT_FALSE(screen->getCommandBar()->isVisible());
    // The stocks that come late fill it as they would have in time.
    stocks(800, 500);
    EXPECT_TRUE(screen->getCommandBar()->isVisible());
    ASSERT_NE(screen->getItemsLayer(), nullptr);
    EXPECT_EQ(screen->getItemsLayer()->getItems().size(), 2u);
    // The observer writes to the local map by reference, while the scene lives on until the
    // fixture's destructor, so it has to be removed before the map goes out of scope.
    stopObserving(main, note::kUiErrorMessage);
}

// A gold field takes no march that loads under 1,000: the deploy button stays lit for any carried gold, and its tap
// says why the march cannot go.
TEST_F(WorldBattleLayerTest, AGoldLoadUnderItsLeastKeepsDeployLitAndItsTapTellsWhy) {
    // The tile must be known to WorldDataManager before the screen opens, because the screen is
    // handed the tile's data. For the same reason this test does not use open(), which passes no
    // tile.
    test::receive("egmtd", R"({"x":40,"y":40,"server_id":1,"map_data":[{"x":40,"y":40,"server_id":1,"type":8,)"
                           R"("level":1,"resource_tile_id":300601,"wild_value":50000}]})");
    frames(2);
    const auto gold = WorldDataManager::getInstance()->getTileData(engine::Vec3(40, 40, 1));
    ASSERT_NE(gold, nullptr);
    ASSERT_EQ(gold->getType(), TileData::kDiamond);
    WorldBattleLayer* screen = main->getBattleLayer();
    screen->lazyUpdateTileData(gold, engine::Vec3(40, 40, 1), -1);
    main->showBattleLayer();
    frames(4);
    stocks(800, 500);
    // Once the stocks are in, gold shows its gathering tip over the screen; the player carries on.
    ASSERT_FALSE(main->getPopupLayer()->getWindows().empty());
    // The newest window is the last in the list. It has to be closed first, since the taps that
    // follow are meant for the screen below it.
    auto* tip = dynamic_cast<GatherGoldTipWindow*>(main->getPopupLayer()->getWindows().back());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getType(), TileData::kDiamond);
    engine::Widget* carryOn = ui_get_child_widget(tip, "Button_right");
    ASSERT_NE(carryOn, nullptr);
    tap(carryOn->convertToWorldSpace({carryOn->getContentSize().width / 2, carryOn->getContentSize().height / 2}));
    frames(2);
    EXPECT_THAT(main->getPopupLayer()->getWindows(), testing::IsEmpty());
    engine::Widget* deploy = ui_get_child_widget(screen->getCommandBar(), "Button_right");
    ASSERT_NE(deploy, nullptr);
    // With no troops chosen there is no gold to carry, so the button starts unlit.
    EXPECT_FALSE(deploy->isBright());
    engine::Widget* count = ui_get_child_widget(screen->getItemsLayer()->getRow(kInfantry), "EditBox_21");
    ASSERT_NE(count, nullptr);
    tap(count->convertToWorldSpace({count->getContentSize().width / 2, count->getContentSize().height / 2}));
    type("20");
    // A tap away from the box ends the typing, so the count of 20 is in place before the labels
    // are read.
    tap(screen->getSummaryPanel()->convertToWorldSpace({4, 4}));
    frames(2);
    const std::string carried = text(screen->getSummaryPanel(), "Label_left2");
    EXPECT_NE(carried.substr(0, 2), "0/") << carried;
    EXPECT_TRUE(deploy->isBright()) << carried;
    socket->takeSent();
    tap(deploy->convertToWorldSpace({deploy->getContentSize().width / 2, deploy->getContentSize().height / 2}));
    frames(2);
    // The lit button still sends no march; the reason appears as text somewhere in the scene
    // instead.
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("m")));
    EXPECT_TRUE(shows(main, tr("W40003")));
}

TEST_F(WorldBattleLayerTest, TheGatheringTipAnswersForItsTile) {
    struct Case {
        int32_t type;
        const char* never;
        const char* words;
    };
    // Each tile type has its own wording and its own notification, so both are checked for the
    // type that was set.
    for (const auto& [type, never, words] :
         {Case{8, note::kUiWorldNeverShowGatherGoldTip, "Gold is heavy: send troops that carry a lot."},
          Case{12, note::kUiWorldNeverShowGatherTrophyTip,
               "A monster's hoard is heavy: send troops that carry a lot."}}) {
        GatherGoldTipWindow* tip = GatherGoldTipWindow::create();
        ASSERT_NE(tip, nullptr);
        add(tip);
        tip->setType(type);
        // The tip names what is gathered there: gold, or the hoard that a slain monster left.
        const engine::Text* text = ui_get_child_text(tip, "Label_text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), words) << type;
        bool posted = false;
        observe(tip, never, [&posted](engine::Payload) { posted = true; });
        engine::Widget* left = ui_get_child_widget(tip, "Button_left");
        ASSERT_NE(left, nullptr);
        frames(1);
        const engine::Vec2 at = left->convertToWorldSpace({left->getContentSize().width / 2, 10});
        // The touch goes straight to the window's handler, and the left button is the one that
        // posts the request not to show this tip again.
        EXPECT_TRUE(tip->onClickAndClose(engine::makeRef<engine::Touch>(at).get()));
        frames(2);
        EXPECT_TRUE(posted) << type;
        // The flag belongs to this pass of the loop and is captured by reference, so the observer
        // must go before the pass ends.
        stopObserving(tip, never);
        tip->removeFromParent();
    }
}

// Guards against a selection that outlives a refused attempt: the wolf is chosen for a march that
// cannot leave, is then unticked, and must be absent from the request that finally goes out.
TEST_F(WorldBattleLayerTest, ABeastUntickedAfterARefusedMarchStaysHome) {
    // Beasts may march, one to a march; the beast house holds a free wolf.
    constexpr int32_t kWolf = 800001;
    test::receive("egel", R"({"effect": [{"id": 2040, "uid": "u", "effect_id": 2040, "effect_value": 1000},
                                          {"id": 25, "uid": "u", "effect_id": 25, "effect_value": 1},
                                          {"id": 2210, "uid": "u", "effect_id": 2210, "effect_value": 1},
                                          {"id": 2211, "uid": "u", "effect_id": 2211, "effect_value": 1}]})");
    BuildingDataManager::getInstance()->addBuilding({{"id", 7}, {"itemid", 103100}, {"level", 10}, {"pos", 40}});
    BuildingDataManager::getInstance()->addBeastiaryDatas(
        {{"beast_list", ValueVector{ValueMap{{"beast_id", kWolf}, {"status", 0}, {"quality", 1}}}}});
    // Set before the screen opens, as beasts go along only on some types of march.
    WorldDataManager::getInstance()->setOriginalTileType(MarchType::kAttackCity);
    WorldBattleLayer* screen = open();
    stocks(800, 500);
    MarchBeastScrollView* beasts = screen->getBeastLayer();
    ASSERT_NE(beasts, nullptr);
    engine::Widget* deploy = ui_get_child_widget(screen->getCommandBar(), "Button_right");
    const auto press = [&](engine::Widget* button) {
        ASSERT_NE(button, nullptr);
        tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
        frames(2);
    };
    // The largest march takes the wolf along; with no march slot free nothing goes.
    press(ui_get_child_widget(screen->getCommandBar(), "Button_left"));
    EXPECT_THAT(beasts->selectedBeastIds, testing::ElementsAre(kWolf));
    socket->takeSent();
    press(deploy);
    EXPECT_THAT(takeCommands(), testing::Not(testing::Contains("m")));
    // The player leaves the wolf at home, a slot comes free, and the march goes without it.
    beasts->showList();
    engine::Widget* row = nullptr;
    // It is a std::function because the search calls itself by name. The last visible match is
    // kept, and null is left if there is none.
    const std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (child->getTag() == kWolf && child->isVisible()) row = dynamic_cast<engine::Widget*>(child);
            find(child);
        }
    };
    find(beasts);
    ASSERT_NE(row, nullptr);
    // The list is shown directly and gets its touch by a direct call, without going through the
    // screen's own controls.
    beasts->setVisible(true);
    engine::Widget* box = ui_get_child_widget(row, "Image_kuang");
    ASSERT_NE(box, nullptr);
    beasts->onClick(engine::makeRef<engine::Touch>(
                        box->convertToWorldSpace({box->getContentSize().width / 2, box->getContentSize().height / 2}))
                        .get());
    EXPECT_THAT(beasts->selectedBeastIds, testing::IsEmpty());
    // The queue entry belongs to the player only if its uid equals the id set here. Its status 0
    // makes it the free slot that the first attempt lacked.
    GameUser::getInstance()->setId("9");
    GameUser::getInstance()->addMarchQueue({{"id", 1}, {"uid", "9"}, {"identity", 1}, {"status", 0}});
    socket->takeSent();
    press(deploy);
    // The requests are kept in a variable because the iterator found next points into them.
    const auto sent = socket->takeSent();
    const auto march = std::ranges::find_if(sent, [](const auto& request) { return request.getCommand() == "m"; });
    ASSERT_NE(march, sent.end());
    // The key has to be missing altogether; a march without beasts does not carry an empty entry.
    EXPECT_FALSE(containsKey(march->getParams(), "beast"));
}

}  // namespace
