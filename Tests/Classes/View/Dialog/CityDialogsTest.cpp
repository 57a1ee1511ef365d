/*
 * Runs city dialogs inside a live main scene and checks what the player would see and which
 * requests leave the socket. A test first puts its data into the game's singletons, opens a window
 * through that dialog's static show function, and fetches it back from the scene by its screen id.
 * Taps then go through real widget positions, and server answers are fed in by hand, so a test
 * decides when a wait ends. Frames must be run between these steps, because windows open, close
 * and settle over frames.
 */
#include <string>
#include <vector>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Event/EventScores.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/View/Dialog/City/ChristmasTreeRewardDialog.h"
#include "Classes/View/Dialog/City/CityMiniEventWindows.h"
#include "Classes/View/Dialog/City/FacebookFeedDialog.h"
#include "Classes/View/Dialog/Hero/EventMemberInfoDialogs.h"
#include "Classes/View/Dialog/Hero/ForgeOKDialog.h"
#include "Classes/View/Dialog/Hero/UnlockHeroDialogs.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

constexpr int32_t kMilitiaSword = 320001;
// The experience test counts on this piece giving 200 points at quality 0.
constexpr int32_t kStarforgedBlade = 320004;
constexpr int32_t kHeroCharter = 1020807;
// The errand test counts on this offer costing 100 wood.
constexpr int32_t kMerchantsWagon = 1;

// Gives each test its own main scene and the helpers to open, tap and answer. The scene must
// outlive every dialog pointer a test takes from it.
class CityDialogsTest : public test::GameViewTest {
protected:
    CityDialogsTest() {
        main = add(MainScene::create());
        frames(1);
        // Drops whatever the scene sent while starting, so that the first sent() of a test sees
        // only that test's requests.
        socket->takeSent();
    }
    // Runs before the base fixture's destructor, so the scene is taken down while the engine set
    // up there still stands, with one frame to finish the removal.
    ~CityDialogsTest() override {
        main->removeFromParent();
        frames(1);
    }

    // Hands the handler an answer whose parameters are already built, without going through the
    // JSON text that test::receive takes.
    static void reply(const std::string& command, const ValueMap& params) {
        ExtensionHandler::getInstance()->handle({{"cmd", command}, {"params", params}});
    }
    // Empties the whole queue and returns the wanted commands in sending order, duplicates kept,
    // so a request sent twice shows as two entries. Commands not in the list are lost too: a later
    // call can't find them.
    std::vector<std::string> sent(const std::vector<std::string>& wanted) {
        std::vector<std::string> commands;
        for (const auto& request : socket->takeSent()) {
            if (std::ranges::count(wanted, request.getCommand())) commands.push_back(request.getCommand());
        }
        return commands;
    }
    // Taps the middle of the node: the local centre, (50, 20) for a 100 by 40 node, is turned into
    // a world position first. A null node fails the test but returns only from this helper, so the
    // caller's next lines still run.
    void tapOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
        frames(2);
    }
    // A missing label gives a marker text rather than an empty string, so a failure tells an
    // absent label from a blank one.
    static std::string textOf(engine::Widget* root, const char* name) {
        const engine::Text* text = ui_get_child_text(root, name);
        return text ? text->getString() : "<none>";
    }
    template <class Dialog>
    Dialog* open(ScreenId id) const {
        // The result is null when no window is open under the id and also when the window there is
        // of another type. The tests read null as closed.
        return dynamic_cast<Dialog*>(main->find(id));
    }
    // Builds the answer shared by both tree commands: one resource reward, the given flag, and an
    // end one hour ahead in milliseconds. The time travels as a double because a millisecond clock
    // doesn't fit in 32 bits.
    static ValueMap tree(int32_t flag) {
        return {{"reward_content", ValueMap{{"rss", ValueMap{{"600003", 2000}}}}},
                {"reward_flag", flag},
                {"christmas_timestamp", Value(static_cast<double>(server_timestamp() + 3600000))}};
    }

    MainScene* main = nullptr;
};

TEST_F(CityDialogsTest, TheTreesGiftsAreAskedForOnceAndClaimedOnceTheServerAgrees) {
    ChristmasTreeRewardDialog::showReward();
    frames(1);
    auto* dialog = open<ChristmasTreeRewardDialog>(ScreenId::ChristmasTreeRewardDialog);
    ASSERT_NE(dialog, nullptr);
    // Opened after the season there is no waiting window, and the reward window takes every touch.
    EXPECT_EQ(dialog->getWaitingRoot(), nullptr);
    EXPECT_TRUE(dialog->isWindowShowing());
    // Opening the window asks for the gifts by itself; the claim must not go out yet.
    EXPECT_EQ(sent({"gcti", "ctr"}), std::vector<std::string>{"gcti"});
    reply("egcti", tree(ChristmasTreeRewardDialog::kUnclaimed));
    frames(1);
    ASSERT_NE(dialog->getScrollView(), nullptr);
    EXPECT_EQ(dialog->getScrollView()->getRowCount(), 1U);
    // The end lies 3,600,000 ms ahead, which the countdown writes as 01:00:00.
    EXPECT_EQ(textOf(dialog->getRewardRoot(), "Label_16"), tr("206502", std::string("01:00:00")));

    tapOn(dialog->getClaimButton());
    // The first claim is still unanswered here, so this second tap must send nothing; otherwise
    // the list below would hold two entries.
    tapOn(dialog->getClaimButton());
    EXPECT_EQ(sent({"gcti", "ctr"}), std::vector<std::string>{"ctr"});
    // Only the server's answer may change the flag, so it still reads unclaimed after the taps.
    EXPECT_EQ(dialog->getRewardFlag(), ChristmasTreeRewardDialog::kUnclaimed);
    // The claim's answer ends the wait and turns the claim into the button that closes.
    reply("ectr", tree(ChristmasTreeRewardDialog::kClaimed));
    frames(2);
    EXPECT_EQ(dialog->getRewardFlag(), ChristmasTreeRewardDialog::kClaimed);
    EXPECT_EQ(textOf(dialog->getRewardRoot(), "Label_red"), tr("B100247"));
    // The same button now closes the window and sends no further claim.
    tapOn(dialog->getClaimButton());
    EXPECT_TRUE(sent({"gcti", "ctr"}).empty());
    EXPECT_EQ(open<ChristmasTreeRewardDialog>(ScreenId::ChristmasTreeRewardDialog), nullptr);
}

// With the end 2000 ms ahead the waiting window stands alone: no reward window is built and no
// gifts are asked for.
TEST_F(CityDialogsTest, BeforeTheSeasonsEndTheTreeCountsDown) {
    ChristmasTreeRewardDialog::showWaiting(server_timestamp() + 2000);
    frames(1);
    auto* dialog = open<ChristmasTreeRewardDialog>(ScreenId::ChristmasTreeRewardDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getRewardRoot(), nullptr);
    EXPECT_TRUE(dialog->isWindowShowing());
    EXPECT_TRUE(sent({"gcti"}).empty());
}

TEST_F(CityDialogsTest, TheErrandsPriceDimsTheAcceptButATapStillAsksTheServer) {
    // The two amounts lie on either side of the price of 100, so one pass sees the dimmed button
    // and the other the bright one.
    for (const double wood : {50.0, 150.0}) {
        GameUser::getInstance()->getResource()->updateResourceInfo(600001, wood);
        GameUser::getInstance()->getResource()->update(0);
        CityMiniEventComfirmWindow::showWindow(kMerchantsWagon);
        frames(1);
        auto* window = open<CityMiniEventComfirmWindow>(ScreenId::CityMiniEventComfirmWindow);
        ASSERT_NE(window, nullptr);
        engine::Widget* panel = ui_get_child_widget(window->getWindow(), "Panel_ 2");
        ASSERT_NE(panel, nullptr);
        const bool enough = wood >= 100;
        EXPECT_EQ(ui_is_visible(panel, "Image_2"), enough) << wood;
        EXPECT_EQ(ui_is_visible(panel, "Image_4"), !enough) << wood;
        EXPECT_EQ(ui_get_child_button(panel, "Button_1")->isBright(), enough) << wood;
        // The tap is made in both passes: a dimmed button looks unavailable but must still react.
        tapOn(ui_get_child_widget(panel, "Button_1"));
        EXPECT_EQ(sent({"scmes"}).size(), 1U) << wood;
        // The window is gone before any answer arrives, so the tap itself closes it.
        EXPECT_EQ(open<CityMiniEventComfirmWindow>(ScreenId::CityMiniEventComfirmWindow), nullptr) << wood;
        // The answer frees the same request for the next offer.
        test::receive("escmes", "{}");
        frames(2);
        frames(2);
    }
}

TEST_F(CityDialogsTest, TheFeedsFrameWalksEveryTenthFrameAndWraps) {
    ValueVector rewards;
    for (const int32_t item : {1010103, 1010105, 1020102, 1020806})
        rewards.push_back(ValueMap{{"id", item}, {"nums", 1}});
    ActivityDataManager::getInstance()->addFBShareFeedData({{"feed", "https://example.org/post"},
                                                            {"share_id", 12},
                                                            {"type", 0},
                                                            {"reward_content", ValueMap{{"item_array", rewards}}}});
    FacebookFeedDialog::showFBFeedDialog();
    // No frame is run between opening and the loop below, as it could move the frame counter
    // before the counting starts.
    auto* dialog = open<FacebookFeedDialog>(ScreenId::FacebookFeedDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getShareId(), 12);
    EXPECT_EQ(dialog->getState(), FacebookFeedDialog::kNotShared);
    std::vector<int32_t> seen;
    // Entry n is the slot after n + 1 direct updates. The slots go 1, 2, 3, 0 with ten updates
    // each, so a full round takes 40 and the 41st shows the return to slot 1.
    for (int32_t frame = 0; frame < 41; ++frame) {
        dialog->update(0);
        seen.push_back(dialog->getFramedSlot());
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[9], 1);
    EXPECT_EQ(seen[10], 2);
    EXPECT_EQ(seen[20], 3);
    EXPECT_EQ(seen[30], 0);
    EXPECT_EQ(seen[40], 1);
}

TEST_F(CityDialogsTest, AMembersDialogOffersWhatAppliesToTheMember) {
    GameUser::getInstance()->setId("lord");
    const std::string own = GameUser::getInstance()->getId();
    // The window's height follows the buttons it offers: 280 with neither mail nor gift, 300 with
    // mail alone, 350 with both. The player's own row offers neither even in gift mode, and a camp
    // member gets no gift button there either. The first case must stay first, since it needs gift
    // mode still off.
    const struct {
        std::string id;
        bool alliance;
        bool giftMode;
        float height;
        bool mail;
        bool gift;
    } cases[] = {
        // Gift mode, once switched on, stays on for the rest of the cases.
        {"rival", true, false, 300, true, false}, {"rival", true, true, 350, true, true},
        {"", true, true, 350, true, true},        {own, true, true, 280, false, false},
        {"rival", false, true, 300, true, false},
    };
    for (const auto& c : cases) {
        if (c.giftMode) FunctionDesc::addFunctionDesc({{"id", "gift_mode"}, {"open", 1}});
        EventMemberInfoDialogBase* dialog = nullptr;
        if (c.alliance) {
            EventMemberScore row;
            row.readFields({{"id", c.id}, {"nickname", "Rival"}});
            NewEventAllianceMemberInfoDialog::show(row);
            dialog = open<NewEventAllianceMemberInfoDialog>(ScreenId::NewEventAllianceMemberInfoDialog);
        } else {
            EventCampMemberScore row;
            // Camp rows carry the member's id under "uid", alliance rows under "id".
            row.readFields({{"uid", c.id}, {"nickname", "Rival"}});
            NewEventCampMemberInfoDialog::show(row);
            dialog = open<NewEventCampMemberInfoDialog>(ScreenId::NewEventCampMemberInfoDialog);
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_FLOAT_EQ(dialog->getWindow()->getContentSize().height, c.height) << c.id;
        EXPECT_TRUE(dialog->getProfileButton()->isVisible());
        EXPECT_EQ(dialog->getMailButton()->isVisible(), c.mail) << c.id;
        EXPECT_EQ(dialog->getGiftButton()->isVisible(), c.gift) << c.id;
        // Both closers run whichever dialog was opened, so the next case finds its own new dialog
        // and not this one.
        main->closeNewEventAllianceMemberInfoDialog();
        main->closeNewEventCampMemberInfoDialog();
        frames(2);
    }
}

TEST_F(CityDialogsTest, EnoughChartersUnlockTheHeroAndTooFewLeadToTheGiftBag) {
    GameUser::getInstance()->addItem(
        {{"id", kHeroCharter}, {"uid", "u"}, {"item_id", kHeroCharter}, {"item_nums", 1}, {"end_time", 0}});
    // One charter is held and one is needed, the smallest amount that still unlocks.
    UnlockHeroDialog::showWindow(kHeroCharter, 1, 75901);
    frames(1);
    auto* dialog = open<UnlockHeroDialog>(ScreenId::UnlockHeroDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->canUnlockNow());
    EXPECT_EQ(dialog->getConfirmPanel(), ui_get_child_widget(dialog->getWindow(), "Panel_a"));
    tapOn(ui_get_child_widget(dialog->getConfirmPanel(), "Button_1"));
    EXPECT_EQ(sent({"uh"}), std::vector<std::string>{"uh"});
    EXPECT_EQ(open<UnlockHeroDialog>(ScreenId::UnlockHeroDialog), nullptr);

    UnlockHeroLevelDialog::showWindow(kHeroCharter, 2, 9);
    frames(1);
    auto* level = open<UnlockHeroLevelDialog>(ScreenId::UnlockHeroLevelDialog);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->canUnlockNow());
    EXPECT_EQ(textOf(level->getWindow(), "Label_s"), "1");
    // The 9 passed in shows as 10, the level that the unlock leads to.
    EXPECT_EQ(textOf(level->getWindow(), "Label_right"), tr("900310", 10));
}

TEST_F(CityDialogsTest, ARefusedLevelUnlockEndsItsWaitAtOnce) {
    // A need of 0 charters is met without putting any in the bag.
    UnlockHeroLevelDialog::showWindow(kHeroCharter, 0, 9);
    frames(1);
    auto* level = open<UnlockHeroLevelDialog>(ScreenId::UnlockHeroLevelDialog);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->canUnlockNow());
    // This pointer is used again after the answer, which works because the level dialog stays open
    // while it waits, unlike the hero dialog that closes on its tap.
    engine::Widget* button = ui_get_child_widget(level->getConfirmPanel(), "Button_1");
    tapOn(button);
    frames(2);
    EXPECT_EQ(sent({"uhl"}), std::vector<std::string>{"uhl"});
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button));
    test::receive("euhl", R"({"cmd": "euhl", "response_status": 400, "response_c": 1})");
    frames(3);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    // The wait mark must be gone from the panel as well, not just moved there from the button.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(level->getConfirmPanel()));
}

TEST_F(CityDialogsTest, AForgedPieceShowsItsExperienceWithTheBonusRoundedAsTheMailsDo) {
    // 200 x 1.1 is a hair above 220 in doubles; the mails, and so the dialog, show 220.
    EffectDataManager::getInstance()->heroXPEffectPercent = 10;
    EquipmentDataManager::getInstance()->addEquipmentData(
        {{"id", 7}, {"equipment_id", kStarforgedBlade}, {"equipment_quality", 0}, {"effect", ""}});
    // The window is opened by the piece's own id, 7, not by its equipment_id, so the piece must be
    // added first.
    ForgeOKDialog::showWindow(7);
    frames(1);
    auto* dialog = open<ForgeOKDialog>(ScreenId::ForgeOKDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog->getWindow(), "Label_39"), "+220");
    // Ties the label to the mails' shared function: 200 plus 10 percent is 220, where rounding the
    // raw product up would give 221.
    EXPECT_EQ(game::mail::experienceTotal(200, 10), 220);
    engine::Widget* experience = ui_get_child_widget(dialog->getWindow(), "Label_39");
    ASSERT_NE(experience, nullptr);
    engine::Touch touch(experience->convertToWorldSpace(experience->getContentSize().toVec2() / 2));
    // The touch is handed straight to the dialog and never ended, so the tip is still filled when
    // its text is read.
    EXPECT_TRUE(dialog->touchesBegan({&touch}, nullptr));
    EXPECT_EQ(textOf(ui_get_child_widget(dialog->getTipPanel(), "Panel_03"), "Label_03"), "220");
}

TEST_F(CityDialogsTest, ACoreForgedPieceListsItsDescribedEffectsFirstAndItsBlankRowsLast) {
    // Effect 1 has no description: its row stays blank and goes below the described ones.
    EquipmentDataManager::getInstance()->addEquipmentData({{"id", 7},
                                                           {"equipment_id", kStarforgedBlade},
                                                           {"equipment_quality", 0},
                                                           {"effect", R"({"1011": 10, "1": 5, "1012": 7})"}});
    ForgeOKDialog::showWindow(7);
    frames(1);
    auto* dialog = open<ForgeOKDialog>(ScreenId::ForgeOKDialog);
    ASSERT_NE(dialog, nullptr);
    engine::ListView* list = dialog->getList();
    ASSERT_NE(list, nullptr);
    // Row 0 comes before the effects, and the three effects take rows 1 to 3. The blank effect
    // stands second in the input and has the lowest number, so neither input order nor sorting by
    // id would put it last.
    ASSERT_EQ(list->getItems().size(), 4U);
    EXPECT_EQ(textOf(list->getItem(1), "Label_left_0"), tr("effect_name_1011"));
    EXPECT_EQ(textOf(list->getItem(2), "Label_left_0"), tr("effect_name_1012"));
    EXPECT_TRUE(ui_is_visible(list->getItem(2), "Image_18"));
    EXPECT_NE(textOf(list->getItem(3), "Label_left_0"), tr("effect_name_1012"));
}

TEST_F(CityDialogsTest, AForgedPieceOfAQualityBeyondItsListsShowsNothingItCannotRead) {
    const struct {
        int32_t quality;
        std::string level;
        std::string experience;
    } cases[] = {{0, "1", "+10"}, {5, "6", "+320"}, {9, "10", "+0"}};
    for (const auto& c : cases) {
        // Each case adds the piece under the same id 7, so the new quality has to take the place
        // of the one before.
        EquipmentDataManager::getInstance()->addEquipmentData(
            {{"id", 7}, {"equipment_id", kMilitiaSword}, {"equipment_quality", c.quality}, {"effect", ""}});
        ForgeOKDialog::showWindow(7);
        frames(1);
        auto* dialog = open<ForgeOKDialog>(ScreenId::ForgeOKDialog);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getList(), nullptr);
        EXPECT_EQ(textOf(dialog->getList()->getItem(0), "Label_left_1"), c.level);
        EXPECT_EQ(textOf(dialog->getWindow(), "Label_39"), c.experience) << c.quality;
        EXPECT_EQ(dialog->getList()->getItems().size(), 2U);
        // Closing between cases makes the next lookup return a window built from the new quality.
        main->closeForgeOKDialog();
        frames(2);
    }
}

}  // namespace
