/*
 * Drives the two wheel screens from a tap to the prize, with server records written as JSON and
 * game time advanced by hand. A test stores the wheel's mode, delivers a record as "egzi", opens
 * the screen, taps a spin button, reads the outgoing "zr" requests and answers them with "ezr".
 * The checks compare lights, buttons, the chip label and the turning status while a spin waits,
 * turns, stops, is refused or times out. Reading the sent requests also empties them, so the order
 * of taps and reads decides what a count means.
 */
#include <string>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ZhuanpanData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Activity/Wheel/BZhuanpanLayer.h"
#include "Classes/View/Activity/Wheel/ZhuanpanLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

// The replies in the tests below write this item id out as digits inside raw strings, so a new
// value here has to be carried into them too.
constexpr int32_t kSpeedUp = 1010101;

/// A running wheel whose slot i pays i + 1 speed-ups; flags of 1 close high-roller slots.
std::string wheelJson(int32_t freeTimes, int32_t chips, const std::string& flags = "[]") {
    // The same sixteen rewards fill both the normal and the high-roller list, so a slot pays alike
    // on either face. Slot 7 pays 8, which is the item_nums of the replies that name slot 7.
    std::string rewards;
    for (int32_t slot = 0; slot < 16; ++slot)
        rewards += (slot ? ", " : "") +
                   ("{\"id\": " + std::to_string(kSpeedUp) + ", \"nums\": " + std::to_string(slot + 1) + "}");
    // The prices are fixed here, and the chip counts that the tests expect follow from them: one
    // spin costs 100 and ten cost 900. The start and end times keep the wheel open for any
    // ordinary clock.
    return R"({"start_time": 1, "end_time": 9999999999999, "name": "Wheel", "description": "Spin", "icon": "wheel_chip",
        "cost_a": 100, "cost_b": 300, "cost_c1": 100, "cost_c10": 900, "a_key": 0, "high_roller_mode": true,
        "mode": 1, "free_times": )" +
           std::to_string(freeTimes) + R"(, "chip": )" + std::to_string(chips) +
           R"(, "random_reward_contents": {"item_array": [)" + rewards +
           R"(]}, "high_roller_reward_contents": {"item_array": [)" + rewards + R"(]}, "high_roller_reward_flag": )" +
           flags + "}";
}

// The static readers take the common WheelListLayer, so they serve the lists of both wheels;
// openWheel is for the first wheel, and tests of the second one open their screen themselves.
class WheelTest : public test::GameViewTest {
protected:
    WheelTest() {
        main = add(MainScene::create());
        frames(1);
        // Requests that the scene sends as it starts are thrown away, so that a test's first read
        // holds just what the test caused.
        socket->takeSent();
    }
    ~WheelTest() override {
        // This destructor runs before the base fixture's, so the scene leaves the tree, with a
        // frame run after it, while the base is still whole.
        main->removeFromParent();
        frames(1);
    }

    // Mode and record are set before the screen opens, so that it is built on the wanted face with
    // the wheel's data at hand. Gives null when the screen did not open, which callers check
    // before they use the list.
    ZhuanpanListLayer* openWheel(int32_t face, const std::string& record) {
        LocalDataManager::getInstance()->setZhuanpanMode(face);
        test::receive("egzi", record);
        main->showZhuanpanLayer();
        frames(1);
        auto* panel = dynamic_cast<ZhuanpanLayer*>(main->find(ScreenId::ZhuanpanLayer));
        return panel ? panel->getListLayer() : nullptr;
    }
    void tapOn(const engine::Node* node) {
        // Inside a helper, a failed ASSERT leaves just the helper: the failure is reported, the
        // tap is skipped and the test goes on.
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    static engine::Widget* in(const WheelListLayer* list, const char* name) {
        return ui_get_child_widget(list->getLayout(), name);
    }
    static bool shown(const WheelListLayer* list, const char* name) { return ui_is_visible(list->getLayout(), name); }
    static std::string chipsShown(const WheelListLayer* list) {
        const engine::Text* text = ui_get_child_text(list->getLayout(), "Label_s");
        return text ? text->getString() : "<none>";
    }
    /// The slot whose light shines fully.
    static int32_t litSlot(const WheelListLayer* list) {
        // Full opacity tells the light from its trail. The result stays -1 when no slot shines
        // fully; with two such slots the later one in the list wins, so lightsShown is the check
        // for a single light.
        int32_t lit = -1;
        for (engine::Widget* slot : list->getSlots()) {
            engine::Widget* glow = ui_get_child_widget(slot, "Image_shan");
            if (glow && glow->isVisible() && glow->getOpacity() == 255) lit = slot->getTag();
        }
        return lit;
    }
    /// How many slots show a light at all, the trail's included.
    static int32_t lightsShown(const WheelListLayer* list) {
        int32_t shown = 0;
        for (engine::Widget* slot : list->getSlots()) shown += ui_is_visible(slot, "Image_shan") ? 1 : 0;
        return shown;
    }
    std::vector<SFSExtensionRequest> spins() {
        // Taking the requests empties the socket, other commands included, so a second call
        // reports just the spins sent since the first. The counts of one and the checks for none
        // in the tests rely on this.
        std::vector<SFSExtensionRequest> sent;
        for (auto& request : socket->takeSent())
            if (request.getCommand() == "zr") sent.push_back(request);
        return sent;
    }

    MainScene* main = nullptr;
};

TEST_F(WheelTest, ASpinStopsOnTheDrawnSlotAfterTheCountdownAndShowsThePaidButton) {
    ZhuanpanListLayer* list = openWheel(ZhuanpanData::kNormalMode, wheelJson(1, 500));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getSlots().size(), 16U);
    engine::Widget* root = in(list, "Button_1");
    ASSERT_NE(root, nullptr);
    tapOn(root);
    // The second tap falls into the first spin's wait and must not send another request.
    tapOn(root);
    const auto sent = spins();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "mode"), ZhuanpanData::kNormalMode);
    // The first wheel sends -1 here, where the second wheel sends 1 for ten spins and 0 for its
    // free spin.
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "roll_ten"), -1);
    EXPECT_TRUE(list->getTurnStatus());
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(root));

    // The record inside the reply has no free spin left, which is what brings up the paid button
    // once the light has stopped.
    test::receive("ezr",
                  R"({"select": 7, "item_id": 1010101, "item_nums": 8, "zhuanpan_data": )" + wheelJson(0, 500) + "}");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(root));
    // The reply has ended the wait, not the spin: the button stays spent while the light turns, even when the
    // wheel's record comes again meanwhile, and a tap spins nothing more.
    EXPECT_FALSE(root->isBright());
    // This record offers a free spin again, so the button would light up if the record alone
    // decided its state.
    test::receive("egzi", wheelJson(1, 500));
    EXPECT_FALSE(root->isBright());
    tapOn(root);
    EXPECT_TRUE(spins().empty());
    // The free spin is taken away again, so that the paid panel is the right one when the light
    // stops.
    test::receive("egzi", wheelJson(0, 500));
    // At least 20 ticks of 0.1 s, then at most one more turn of the ring.
    seconds(1.9F);
    // 1.9 s falls short of the 20 ticks, which take 2.0 s. A turn of 16 slots adds at most 1.6 s,
    // so the spin is over by 3.6 s, and the further 1.8 s bring the time to 3.7 s.
    EXPECT_TRUE(list->getTurnStatus());
    seconds(1.8F);
    EXPECT_FALSE(list->getTurnStatus());
    EXPECT_EQ(litSlot(list), 7);
    // Only the won slot stays lit: the trail behind the light has gone out.
    EXPECT_EQ(lightsShown(list), 1);
    EXPECT_TRUE(shown(list, "Panel_bt2"));
    EXPECT_FALSE(shown(list, "Panel_bt1"));
    engine::Widget* paid = in(list, "Button_2");
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE(paid->isBright());
}

TEST_F(WheelTest, ARefusedOrUnansweredSpinStopsTheWheelAndGivesTheButtonsBack) {
    // Both ways of losing a spin have to end alike, so one body runs twice, and the wheel is
    // closed and opened anew between the rounds.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "unanswered");
        ZhuanpanListLayer* list = openWheel(ZhuanpanData::kNormalMode, wheelJson(0, 500));
        ASSERT_NE(list, nullptr);
        engine::Widget* paid = in(list, "Button_2");
        tapOn(paid);
        ASSERT_EQ(spins().size(), 1U);
        ASSERT_TRUE(list->getTurnStatus());
        // The price comes off the label as soon as the spin is sent, before a reply: 500 - 100 =
        // 400. A spin that fails has to put it back, hence the 500 below.
        EXPECT_EQ(chipsShown(list), "400");
        if (refused) {
            test::answered("zr");
            notify(note::kUiRollZhuanpanError);
            frames(1);
        } else {
            // Longer than the spin's wait, with no reply given, so the timeout alone has to undo
            // the spin.
            seconds(31);
        }
        EXPECT_FALSE(list->getTurnStatus());
        EXPECT_TRUE(paid->isBright());
        EXPECT_TRUE(paid->isEnabled());
        EXPECT_EQ(chipsShown(list), "500");
        // The face can change again.
        EXPECT_FALSE(list->getTurnStatus());
        main->closeTopUILayer();
        frames(2);
    }
}

TEST_F(WheelTest, ASpinAnsweredAfterItsWaitShowsWhatItWon) {
    ZhuanpanListLayer* list = openWheel(ZhuanpanData::kNormalMode, wheelJson(0, 500));
    ASSERT_NE(list, nullptr);
    engine::Widget* paid = in(list, "Button_2");
    tapOn(paid);
    ASSERT_EQ(spins().size(), 1U);
    seconds(31);
    EXPECT_FALSE(list->getTurnStatus());
    EXPECT_TRUE(paid->isBright());

    // The answer comes late: the light has stopped, and the prize is told at once.
    test::receive("ezr",
                  R"({"select": 7, "item_id": 1010101, "item_nums": 8, "zhuanpan_data": )" + wheelJson(0, 400) + "}");
    frames(2);
    const std::string won = game::ui::getText("T400016", "%s|%s", "8",
                                              game::ui::getText(ItemController::getItemName(1010101, false)).c_str());
    EXPECT_TRUE(test::showsText(main->getPopupLayer(), won)) << won;
    // The label now follows the record in the reply: the server did take the price of 100,
    // although the wheel had given the spin up.
    EXPECT_EQ(chipsShown(list), "400");
    EXPECT_FALSE(list->getTurnStatus());
}

TEST_F(WheelTest, AnEarlierSpinsLateAnswerNeitherEndsNorStopsTheSpinAfterIt) {
    ZhuanpanListLayer* list = openWheel(ZhuanpanData::kNormalMode, wheelJson(0, 500));
    ASSERT_NE(list, nullptr);
    engine::Widget* paid = in(list, "Button_2");
    tapOn(paid);
    ASSERT_EQ(spins().size(), 1U);
    seconds(31);
    ASSERT_TRUE(paid->isBright());
    tapOn(paid);
    // The earlier read took the first spin's request out, so the one counted here belongs to the
    // second spin.
    ASSERT_EQ(spins().size(), 1U);
    ASSERT_TRUE(list->getTurnStatus());

    // The first spin's answer, long after its wait: the second spin still waits for its own.
    test::receive("ezr",
                  R"({"select": 3, "item_id": 1010101, "item_nums": 4, "zhuanpan_data": )" + wheelJson(0, 400) + "}");
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(paid));
    frames(2);
    // What the first spin won is told all the same.
    const std::string firstWon = game::ui::getText(
        "T400016", "%s|%s", "4", game::ui::getText(ItemController::getItemName(1010101, false)).c_str());
    EXPECT_TRUE(test::showsText(main->getPopupLayer(), firstWon)) << firstWon;
    // A light that had taken slot 3 as its goal would have stopped within 3.6 s. Turning on after
    // 4 s shows that the late answer did not reach it.
    seconds(4);
    EXPECT_TRUE(list->getTurnStatus());

    // This answer belongs to the running spin, so it ends the wait and sets the goal. Two spins of
    // 100 have brought 500 chips down to 300.
    test::receive("ezr",
                  R"({"select": 7, "item_id": 1010101, "item_nums": 8, "zhuanpan_data": )" + wheelJson(0, 300) + "}");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(paid));
    seconds(4);
    EXPECT_FALSE(list->getTurnStatus());
    EXPECT_EQ(litSlot(list), 7);
    EXPECT_EQ(chipsShown(list), "300");
}

TEST_F(WheelTest, AHighRollerFaceWithEveryRewardWonDoesNotSpin) {
    // A free spin and 5000 chips are at hand, so the sixteen closed slots are the one reason left
    // for refusing the tap.
    ZhuanpanListLayer* list =
        openWheel(ZhuanpanData::kRandomMode, wheelJson(1, 5000, "[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getRing().openSlots().empty());
    engine::Widget* free = in(list, "Button_1");
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(free->isBright());
    tapOn(free);
    EXPECT_TRUE(spins().empty());
    EXPECT_FALSE(list->getTurnStatus());
    for (engine::Widget* slot : list->getSlots()) EXPECT_TRUE(ui_is_visible(slot, "Image_close"));
}

TEST_F(WheelTest, AWonHighRollerSlotClosesAndADrawnClosedSlotStopsTheSpin) {
    ZhuanpanListLayer* list =
        openWheel(ZhuanpanData::kRandomMode, wheelJson(0, 5000, "[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]"));
    ASSERT_NE(list, nullptr);
    // One of the sixteen flags is 1, which leaves 15 slots open; winning slot 4 below leaves 14.
    EXPECT_EQ(list->getRing().openSlots().size(), 15U);
    engine::Widget* paid = in(list, "Button_2");
    tapOn(paid);
    ASSERT_EQ(try_get_int_value(spins().at(0).getParams(), "mode"), ZhuanpanData::kRandomMode);
    // The server names a slot that is closed: the light could never stop there.
    test::receive("ezr", R"({"select": 0, "item_id": 1010101, "item_nums": 1})");
    EXPECT_FALSE(list->getTurnStatus());
    EXPECT_TRUE(paid->isBright());

    tapOn(paid);
    ASSERT_EQ(spins().size(), 1U);
    // This reply carries no record and so no new flags: slot 4 has to close because of the win
    // itself.
    test::receive("ezr", R"({"select": 4, "item_id": 1010101, "item_nums": 5})");
    seconds(4);
    EXPECT_FALSE(list->getTurnStatus());
    EXPECT_TRUE(ui_is_visible(list->getSlots().at(4), "Image_close"));
    EXPECT_EQ(list->getRing().openSlots().size(), 14U);
}

TEST_F(WheelTest, TheSecondWheelSpinsTenAtOnceWithoutTheLight) {
    LocalDataManager::getInstance()->setZhuanpanMode(ZhuanpanData::kRollerMode);
    // 950 chips cover ten spins at 900 and leave the 50 that the label shows after the tap.
    test::receive("egzi", wheelJson(1, 950));
    main->showBZhuanpanLayer();
    frames(1);
    auto* panel = dynamic_cast<BZhuanpanLayer*>(main->find(ScreenId::BZhuanpanLayer));
    ASSERT_NE(panel, nullptr);
    BZhuanpanListLayer* list = panel->getListLayer();
    ASSERT_NE(list, nullptr);
    // Free spins left and chips for ten: the free and the ten panel.
    for (const auto& [name, visible] : {std::pair{"Panel_bt1", true},
                                        {"Panel_bt2", false},
                                        {"Panel_bt3", false},
                                        {"Panel_bt4", true},
                                        {"Panel_bt5", false}})
        EXPECT_EQ(shown(list, name), visible) << name;
    engine::Widget* ten = ui_get_child_widget(in(list, "Panel_bt4"), "Button_4_left");
    tapOn(ten);
    const auto sent = spins();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "mode"), 2);
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "roll_ten"), 1);
    // Ten spins go out as one request and the light does not run for them, yet the price is taken
    // at once and the free button goes dim.
    EXPECT_FALSE(list->getTurnStatus());
    EXPECT_EQ(chipsShown(list), "50");
    engine::Widget* free = ui_get_child_widget(in(list, "Panel_bt1"), "Button_4_left");
    EXPECT_FALSE(free->isBright());
}

TEST_F(WheelTest, TheSecondWheelKeepsEverySpinButtonDimmedWhileItsTenSpinWaits) {
    LocalDataManager::getInstance()->setZhuanpanMode(ZhuanpanData::kRollerMode);
    test::receive("egzi", wheelJson(1, 950));
    main->showBZhuanpanLayer();
    frames(1);
    auto* panel = dynamic_cast<BZhuanpanLayer*>(main->find(ScreenId::BZhuanpanLayer));
    ASSERT_NE(panel, nullptr);
    BZhuanpanListLayer* list = panel->getListLayer();
    ASSERT_NE(list, nullptr);
    tapOn(ui_get_child_widget(in(list, "Panel_bt4"), "Button_4_left"));
    ASSERT_EQ(spins().size(), 1U);
    // The wheel's record comes again while the ten spin waits: its buttons stay spent until the reply.
    test::receive("egzi", wheelJson(1, 950));
    frames(1);
    engine::Widget* free = ui_get_child_widget(in(list, "Panel_bt1"), "Button_4_left");
    // The record still holds a free spin, so it is the waiting request that keeps this button dim.
    EXPECT_FALSE(free->isBright());
    tapOn(free);
    EXPECT_TRUE(spins().empty());
    EXPECT_FALSE(list->getTurnStatus());
    // 1850 chips cover another ten spins at 900, so the ten button can be tapped again in the
    // rounds below.
    test::receive("ezr", R"({"select": 5, "roll_ten": 1, "item_id": 1010101, "item_nums": 6, "zhuanpan_data": )" +
                             wheelJson(1, 1850) + "}");
    frames(1);
    EXPECT_TRUE(free->isBright());

    // A refused or unanswered ten spin gives the buttons back as well.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "unanswered");
        engine::Widget* ten = ui_get_child_widget(in(list, "Panel_bt4"), "Button_4_left");
        // In the second round this also proves that the first round gave the button back.
        ASSERT_TRUE(ten->isBright());
        tapOn(ten);
        ASSERT_EQ(spins().size(), 1U);
        EXPECT_FALSE(free->isBright());
        if (refused) {
            test::answered("zr");
            notify(note::kUiRollZhuanpanError);
            frames(1);
        } else {
            seconds(31);
        }
        EXPECT_TRUE(free->isBright());
        EXPECT_TRUE(ten->isBright());
    }
}

TEST_F(WheelTest, TheSecondWheelsFreeSpinStopsWithOnlyTheWonSlotLit) {
    LocalDataManager::getInstance()->setZhuanpanMode(ZhuanpanData::kRollerMode);
    test::receive("egzi", wheelJson(1, 950));
    main->showBZhuanpanLayer();
    frames(1);
    auto* panel = dynamic_cast<BZhuanpanLayer*>(main->find(ScreenId::BZhuanpanLayer));
    ASSERT_NE(panel, nullptr);
    BZhuanpanListLayer* list = panel->getListLayer();
    ASSERT_NE(list, nullptr);
    tapOn(ui_get_child_widget(in(list, "Panel_bt1"), "Button_4_left"));
    const auto sent = spins();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "roll_ten"), 0);
    EXPECT_TRUE(list->getTurnStatus());
    // Half a second is about five ticks of 0.1 s, enough for the trail to reach its full length:
    // the light and three slots behind it make 4.
    seconds(0.5F);
    // While it runs, the light draws its trail of three slots.
    EXPECT_EQ(lightsShown(list), 4);
    test::receive("ezr", R"({"select": 5, "roll_ten": 0, "item_id": 1010101, "item_nums": 6, "zhuanpan_data": )" +
                             wheelJson(0, 950) + "}");
    // 4 s outlast the longest run of 3.6 s, so the trail must be gone by now.
    seconds(4);
    EXPECT_FALSE(list->getTurnStatus());
    EXPECT_EQ(litSlot(list), 5);
    EXPECT_EQ(lightsShown(list), 1);
}

}  // namespace
