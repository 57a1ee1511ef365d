/*
 * Drives the treasure screens (the wheel panel, the ten-roll result, the grand chest, the prize
 * list, the luck log and the roll-count rewards) by taps, clock time and notifications, and checks
 * what they show and send. A test stores an activity record in ActivityDataManager, opens a
 * screen, taps it and reads the requests that went out. It then plays the server by hand: it
 * stores a new record where the reply would change one, marks the request as answered and posts
 * the notification the screens listen for. The record must come before the notification, because
 * the expected texts and button states are those of the record at that moment. The manager is a
 * singleton, so the fixture clears the treasure data when a test ends.
 */
#include <string>
#include <vector>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/View/Activity/Treasure/TreasureLayer.h"
#include "Classes/View/Activity/Treasure/TreasureListLayer.h"
#include "Classes/View/Dialog/Treasure/TreasureBigRewardDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureInfoDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureRankDialog.h"
#include "Classes/View/Dialog/Treasure/TreasureTenRewardDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

// Items of the packed tables: the sword has a quality (1), the others none.
constexpr int32_t kTreasureSword = 1070001;
constexpr int32_t kTeleport = 1000011;
constexpr int32_t kTreasureScreensSpeedUp = 1010104;
constexpr int32_t kSupplyChest = 1060001;
constexpr int32_t kGemChest = 1060003;
// Timestamps in the activity record are in milliseconds, while the date text functions used below
// take seconds.
constexpr int64_t kSecondMs = 1000;

// Packs pairs of item id and count into the "item_array" shape of the record's prize lists. Order
// and duplicates are kept, since a prize is found by its position: the entry at index 3 is wheel
// slot 3 or chest prize 3. An empty list still yields the key, with an empty array.
ValueMap itemsOf(const std::vector<std::pair<int32_t, int32_t>>& items) {
    ValueVector list;
    for (const auto& [id, count] : items) list.push_back(Value(ValueMap{{"id", id}, {"nums", count}}));
    return {{"item_array", list}};
}

// Wraps plain numbers for the record's per-row lists, where the index is the row of the reward
// dialog.
ValueVector intsOf(const std::vector<int32_t>& values) {
    ValueVector list;
    for (const int32_t value : values) list.push_back(Value(value));
    return list;
}

// Holds a running main scene and the helpers that build records, open screens and look into their
// widgets. Tests change the record through treasureIs() and then post the notification themselves.
class TreasureScreensTest : public test::GameViewTest {
protected:
    TreasureScreensTest() {
        main = add(MainScene::create());
        frames(1);
        // Drops what the scene sent while starting, so that a test's request counts begin at zero.
        socket->takeSent();
    }
    ~TreasureScreensTest() override {
        // The manager outlives the fixture, so a record left here would still be there for the
        // next test.
        ActivityDataManager::getInstance()->clearTreasureData();
        main->removeFromParent();
        frames(1);
    }

    // Gives the server time that lies the given number of seconds away, in milliseconds: in(90) is
    // 90000 ms ahead, and a negative value lies in the past.
    static int64_t in(int64_t seconds) { return server_timestamp() + seconds * kSecondMs; }

    /// The activity as the server describes it, with `changes` over a running one.
    static void treasureIs(ValueMap changes = {}) {
        // The defaults describe a hunt halfway through: rolling ends in an hour, the screens close
        // an hour later, and the chest has 40 of its 100 points. Three chips pay for single rolls
        // but not for ten. The wheel has ten prizes in slot order, the chest five prizes with five
        // chances.
        ValueMap record{{"start_time", Value(in(-3600))},
                        {"end_time", Value(in(3600))},
                        {"close_time", Value(in(7200))},
                        {"name", "Treasure Hunt"},
                        {"treasure_chest", "treasure_casino_chest1"},
                        {"treasure_point", 100},
                        {"point", 40},
                        {"cost_d1", "1020805;1"},
                        {"cost_d10", "1020805;10"},
                        {"chips", 3},
                        {"free_times", 0},
                        {"d_key", kTeleport},
                        {"random_reward_contents", itemsOf({{kTreasureScreensSpeedUp, 2},
                                                            {kSupplyChest, 1},
                                                            {kGemChest, 1},
                                                            {kTeleport, 1},
                                                            {kTreasureSword, 1},
                                                            {kTreasureScreensSpeedUp, 3},
                                                            {kSupplyChest, 2},
                                                            {kGemChest, 2},
                                                            {kTeleport, 2},
                                                            {kTreasureSword, 2}})},
                        {"big_reward_content", itemsOf({{kTreasureSword, 1},
                                                        {kTeleport, 2},
                                                        {kSupplyChest, 3},
                                                        {kGemChest, 4},
                                                        {kTreasureScreensSpeedUp, 5}})},
                        {"big_reward_chances", "5%;10%;15%;30%;40%"}};
        // A change replaces the whole value under its key, lists included. Each call starts from
        // the defaults again, so nothing carries over from an earlier call: after {"chips", 12}, a
        // call that changes only "point" puts the chips back to 3.
        for (auto& [key, value] : changes) record[key] = value;
        // Only the record is stored here. A test that wants an open panel to follow it posts a
        // notification afterwards.
        ActivityDataManager::getInstance()->addTreasureData(record);
    }

    void tapOn(const engine::Node* node) {
        // The assertion leaves only this helper, not the calling test: a null node is recorded as
        // a failure, no tap happens and the test goes on.
        ASSERT_NE(node, nullptr);
        // Taps the middle of the node. The point is taken in the node's own coordinates and
        // converted to the world's, so it holds wherever the parents stand.
        tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    /// A point of the screen that no dialog's window covers.
    void tapBeside() { tap({4, 4}); }

    /// The requests sent since the last look, with their parameters.
    template <class Dialog>
    Dialog* shown(ScreenId id) const {
        // The cast gives null when no screen is found under the id and also when the screen is of
        // another type, so one call serves the checks for open and for closed dialogs.
        return dynamic_cast<Dialog*>(main->find(id));
    }
    static std::string textIn(engine::Widget* part, std::string_view name) {
        const engine::Text* text = ui_get_child_text(part, name);
        return text ? text->getString() : "<none>";
    }
    static bool visibleIn(engine::Widget* part, std::string_view name) { return ui_is_visible(part, name); }

    /// The panel as the menu opens it, once its sheet has loaded and its wheel is built.
    TreasureLayer* openPanel() {
        UIManager::getInstance()->showTreasureLayer();
        frames(3);
        auto* panel = dynamic_cast<TreasureLayer*>(main->find(ScreenId::TreasureLayer));
        // Null also stands for a panel without its wheel. A test that has checked the result may
        // therefore use getListLayer() without a check of its own.
        return panel && panel->getListLayer() ? panel : nullptr;
    }
    /// Lets the wheel tick until it stops, at most `ticks` times; how many it took.
    int32_t ticksUntilStopped(TreasureListLayer* wheel, int32_t ticks) {
        // One tick of the wheel is four frames here. The state is looked at after the frames, so a
        // wheel that already stands still gives 1, and one that outlasts the limit gives -1, which
        // callers catch by asking for more than 0.
        for (int32_t tick = 1; tick <= ticks; ++tick) {
            frames(4);
            if (!wheel->isSpinning()) return tick;
        }
        return -1;
    }
    // A button counts as lit only when it is both bright and enabled. Null counts as not lit, so a
    // test that expects a dimmed button has to check the pointer separately if the button must
    // exist.
    static bool lit(const engine::Button* button) { return button && button->isBright() && button->isEnabled(); }
    /// The layout that a screen loaded.
    static engine::Widget* layoutOf(engine::Node* screen) {
        // Takes the first direct child that is a widget, in child order, without looking deeper;
        // null if there is none.
        for (engine::Node* node : screen->getChildren()) {
            if (auto* widget = dynamic_cast<engine::Widget*>(node)) return widget;
        }
        return nullptr;
    }
    /// The first label under the node that shows the text.
    static const engine::Label* labelShowing(const engine::Node* node, const std::string& text) {
        // Looks at the node itself and then depth first through its children, comparing the whole
        // text. Visibility plays no part, and the starting node must not be null.
        if (const auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text)
            return label;
        for (const engine::Node* child : node->getChildren()) {
            if (const engine::Label* found = labelShowing(child, text)) return found;
        }
        return nullptr;
    }

    MainScene* main = nullptr;
};

// The ten-roll result

TEST_F(TreasureScreensTest, TenRollCardsShowTheirItemsAndMarkTheFirstFeaturedOneOnly) {
    treasureIs();
    // Eleven wins: the window has ten cards, and draws no more.
    ValueMap reply{{"select", 3},
                   {"mode", 2},
                   {"reward_content", itemsOf({{kTreasureSword, 1},
                                               {kTreasureScreensSpeedUp, 1500},
                                               {kTeleport, 1},
                                               {kSupplyChest, 1},
                                               {kTeleport, 2},
                                               {kGemChest, 1},
                                               {kTreasureScreensSpeedUp, 1},
                                               {kTreasureScreensSpeedUp, 1},
                                               {kTreasureScreensSpeedUp, 1},
                                               {kTreasureScreensSpeedUp, 1},
                                               {kTreasureSword, 9}})}};
    // The window is opened straight from a reply, with no roll before it. The teleport, which is
    // the record's "d_key", stands at indexes 2 and 4 of the reply, so both a right and a wrong
    // place for the marker exist.
    TreasureTenRewardDialog::showWindow(reply);
    auto* dialog = shown<TreasureTenRewardDialog>(ScreenId::TreasureTenRewardDialog);
    ASSERT_NE(dialog, nullptr);
    engine::Widget* window = dialog->getWindow();
    EXPECT_EQ(textIn(window, "Label_top"), tr("207810"));
    EXPECT_EQ(textIn(window, "Label_text"), tr("207705"));
    // The last digit of a card's panel is its index in the reply: Panel_20 holds the sword,
    // Panel_21 the 1500 speed-ups.
    engine::Widget* sword = ui_get_child_widget(window, "Panel_20");
    engine::Widget* speedUp = ui_get_child_widget(window, "Panel_21");
    // A quality shows its frame; an item of none hides it. The count is "x" and the number, without separators.
    EXPECT_TRUE(visibleIn(sword, "Image_lv"));
    EXPECT_FALSE(visibleIn(speedUp, "Image_lv"));
    EXPECT_EQ(textIn(speedUp, "Label_n"), "x1500");
    // The tenth item has count 1 and the eleventh has count 9, so "x1" on the last card also shows
    // that the surplus win did not overwrite it.
    EXPECT_EQ(textIn(ui_get_child_widget(window, "Panel_29"), "Label_n"), "x1");
    // The frame turns round the third card, the first of the featured item, and nowhere else.
    ASSERT_NE(dialog->getMarker(), nullptr);
    EXPECT_EQ(dialog->getMarker()->getParent(), ui_get_child_widget(window, "Panel_at2"));
    // Panel_at4 belongs to the second teleport of the reply and must stay empty.
    EXPECT_TRUE(ui_get_child_widget(window, "Panel_at4")->getChildren().empty());
    for (int32_t card = 0; card < TreasureTenRewardDialog::kCardCount; ++card) {
        const std::string name = "Panel_2" + std::to_string(card);
        EXPECT_EQ(ui_get_child_widget(ui_get_child_widget(window, name), "Panel_particle")->getChildren().size(), 1U)
            << name;
    }

    // Only the cross closes it; a tap beside the window is swallowed.
    tapBeside();
    // The same two frames pass here as after the tap on the cross below, so a window that closes
    // with a delay would be noticed.
    frames(2);
    ASSERT_EQ(shown<TreasureTenRewardDialog>(ScreenId::TreasureTenRewardDialog), dialog);
    tapOn(ui_get_child_widget(window, "Button_close"));
    frames(2);
    EXPECT_EQ(shown<TreasureTenRewardDialog>(ScreenId::TreasureTenRewardDialog), nullptr);
}

// The grand chest

TEST_F(TreasureScreensTest, ThePickedCardShowsTheDrawnPrizeAndTheDrawnCardThePickedOnes) {
    treasureIs();
    struct Case {
        int32_t picked;
        int32_t select;
        std::vector<int32_t> prizes;  // the prize that each card shows
    };
    // The chest swaps two prizes: the picked card gets the drawn prize, and the card at the drawn
    // index gets the one that belonged to the picked card. With card 1 picked and slot 3 drawn, 0
    // 1 2 3 4 becomes 0 3 2 1 4. When both are 2, nothing moves.
    const Case cases[] = {{1, 3, {0, 3, 2, 1, 4}}, {2, 2, {0, 1, 2, 3, 4}}};
    const auto prizes = ActivityDataManager::getInstance()->getTreasureData()->getBigRewardContent()->getItemInfos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        TreasureBigRewardDialog::showWindow();
        auto* dialog = shown<TreasureBigRewardDialog>(ScreenId::TreasureBigRewardDialog);
        ASSERT_NE(dialog, nullptr);
        engine::Widget* window = dialog->getWindow();
        // Panel_30 to Panel_34 are the backs that take the pick, Panel_20 to Panel_24 the faces
        // beneath them, both numbered by card.
        tapOn(ui_get_child_widget(window, "Panel_3" + std::to_string(c.picked)));
        ASSERT_EQ(sent("tr").size(), 1U);
        // The tests mark the roll as answered before they post its reply or its refusal; the
        // notification alone stands only for the message to the screens.
        test::answered("tr");
        notify(note::kUiRollTreasureOk,
               ValueMap{{"select", c.select}, {"mode", 3}, {"item_id", kGemChest}, {"item_nums", 1500}});
        for (int32_t card = 0; card < TreasureBigRewardDialog::kCardCount; ++card) {
            const std::string index = std::to_string(card);
            engine::Widget* face = ui_get_child_widget(window, "Panel_2" + index);
            EXPECT_FALSE(visibleIn(window, "Panel_3" + index));
            EXPECT_TRUE(visibleIn(window, "Panel_2" + index));
            EXPECT_EQ(visibleIn(face, "Panel_p2" + index), card == c.picked) << card;
            // The expected prize comes from the record, by index, and not from the reply's own
            // item. With slot 3 drawn, the picked card shows the four gem chests of the record
            // although the reply says 1500.
            const auto& prize = prizes[static_cast<size_t>(c.prizes[static_cast<size_t>(card)])];
            EXPECT_EQ(textIn(face, "Label_name"), tr(ItemController::getItemName(prize.id, false))) << card;
            EXPECT_EQ(textIn(face, "Label_n"), "x" + std::to_string(prize.nums)) << card;
        }
        // The sword has a quality; the others hide their frames.
        EXPECT_TRUE(visibleIn(ui_get_child_widget(window, "Panel_20"), "Image_lv"));
        EXPECT_FALSE(visibleIn(ui_get_child_widget(window, "Panel_24"), "Image_lv"));
        // Closes the window and lets it go, so that the next case starts with all its cards face
        // down.
        TreasureBigRewardDialog::closeLayer();
        frames(2);
    }
}

// Follows one window through the replies that must leave its cards alone, then through one whose
// slot lies outside the prize list. Only three prizes are given for the five cards, so index
// checks matter on both sides of the swap.
TEST_F(TreasureScreensTest, OneGrandChestRollAtATimeAndRepliesOutsideThePrizesReadNothingBeyondThem) {
    treasureIs({{"big_reward_content", Value(itemsOf({{kTreasureSword, 1}, {kTeleport, 2}, {kSupplyChest, 3}}))}});
    TreasureBigRewardDialog::showWindow();
    auto* dialog = shown<TreasureBigRewardDialog>(ScreenId::TreasureBigRewardDialog);
    ASSERT_NE(dialog, nullptr);
    engine::Widget* window = dialog->getWindow();
    // A reply that no pick of this window asked for turns nothing over.
    test::answered("tr");
    notify(note::kUiRollTreasureOk, ValueMap{{"select", 1}, {"mode", 3}, {"item_id", kTeleport}, {"item_nums", 2}});
    EXPECT_TRUE(visibleIn(window, "Panel_30"));

    // The second tap comes while the first pick is waiting. It must neither send a roll nor move
    // the tapped index, because the reply turns over the card that index names.
    tapOn(ui_get_child_widget(window, "Panel_31"));
    tapOn(ui_get_child_widget(window, "Panel_33"));
    ASSERT_EQ(sent("tr").size(), 1U);
    EXPECT_EQ(dialog->getTappedIndex(), 1);
    // A refused roll lets the player pick again.
    test::answered("tr");
    notify(note::kUiRollTreasureError);
    frames(1);
    tapOn(ui_get_child_widget(window, "Panel_34"));
    const auto again = sent("tr");
    ASSERT_EQ(again.size(), 1U);
    // Mode 3 marks a grand chest roll, in the request as well as in the reply the window accepts.
    EXPECT_EQ(try_get_int_value(again[0].getParams(), "mode"), 3);
    EXPECT_EQ(dialog->getTappedIndex(), 4);

    // A roll of another mode is not the chest's.
    test::answered("tr");
    notify(note::kUiRollTreasureOk, ValueMap{{"select", 1}, {"mode", 1}});
    // Card 4 is the pending pick, so its back would be gone had the window taken the reply of a
    // wheel roll for its own.
    EXPECT_TRUE(visibleIn(window, "Panel_34"));
    // The server's slot lies beyond the three prizes: the picked card (4), and the cards past the list, have no prize.
    test::answered("tr");
    notify(note::kUiRollTreasureOk,
           ValueMap{{"select", 7}, {"mode", 3}, {"item_id", kTreasureSword}, {"item_nums", 1}});
    // Picked card 4 is to swap with slot 7, which has no prize, so its count stays empty even
    // though the reply names a sword. Card 3 keeps index 3, which is past the list of three. Cards
    // 0 to 2 keep their own counts 1, 2 and 3.
    const std::string counts[] = {"x1", "x2", "x3", "", ""};
    for (int32_t card = 0; card < TreasureBigRewardDialog::kCardCount; ++card) {
        engine::Widget* face = ui_get_child_widget(window, "Panel_2" + std::to_string(card));
        EXPECT_TRUE(face->isVisible()) << card;
        EXPECT_EQ(textIn(face, "Label_n"), counts[card]) << card;
    }
    // Turned over, the backs take no taps.
    tapOn(ui_get_child_widget(window, "Panel_20"));
    // The requests were last taken when the repeated pick was read, so anything found here would
    // come from a later step, this tap included.
    EXPECT_TRUE(sent("tr").empty());
}

// The prize list and the luck log

TEST_F(TreasureScreensTest, ThePrizeListShowsEachPrizeWithItsChanceAndNoneBeyondTheChances) {
    // Three chances for five prizes: the two lists are matched by index, and the last two prizes
    // have no partner.
    treasureIs({{"big_reward_chances", "10%;20%;30%"}});
    TreasureInfoDialog::showWindow(TreasureInfoDialog::kPrizeChances);
    auto* dialog = shown<TreasureInfoDialog>(ScreenId::TreasureInfoDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textIn(dialog->getWindow(), "Label_top"), tr("207811"));
    ASSERT_NE(dialog->getListView(), nullptr);
    const auto& rows = dialog->getListView()->getItems();
    // The number of rows follows the prizes, not the chances.
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(textIn(rows[1], "Label_name"), tr(ItemController::getItemName(kTeleport, false)) + " x2");
    EXPECT_EQ(textIn(rows[0], "Label_n"), "10%");
    EXPECT_EQ(textIn(rows[2], "Label_n"), "30%");
    EXPECT_TRUE(visibleIn(rows[0], "Image_lv"));
    EXPECT_FALSE(visibleIn(rows[1], "Image_lv"));
    // Rows 3 and 4 are still listed, but their chance label is hidden instead of showing a value
    // from beyond the list.
    for (size_t row = 3; row < rows.size(); ++row) EXPECT_FALSE(visibleIn(rows[row], "Label_n")) << row;
    // The chances come from the stored record, so this kind of the dialog has no reason to ask the
    // server for the log.
    EXPECT_TRUE(sent("gtll").empty());
}

// The log needs one request to the server. Opening it again while that request waits must not send
// another, and the waiting mark stays on the window until the list arrives.
TEST_F(TreasureScreensTest, TheLuckLogWaitsForItsOneRequestAndShowsTheMinuteOfEachWin) {
    treasureIs();
    TreasureInfoDialog::showWindow(TreasureInfoDialog::kLuckLog);
    auto* dialog = shown<TreasureInfoDialog>(ScreenId::TreasureInfoDialog);
    ASSERT_NE(dialog, nullptr);
    TreasureInfoDialog::showWindow(TreasureInfoDialog::kLuckLog);
    EXPECT_EQ(sent("gtll").size(), 1U);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(dialog->getWindow()));
    EXPECT_EQ(textIn(dialog->getWindow(), "Label_top"), tr("207834"));

    // The milliseconds never move the minute.
    const int64_t at = 1'736'942'459'999;
    ValueVector list{
        Value(ValueMap{{"nickname", "Anna"}, {"item_id", kTreasureSword}, {"item_nums", 3}, {"timestamp", Value(at)}}),
        // A lord may be named as one of the game's texts is keyed: his name stays his own.
        Value(ValueMap{{"nickname", "207834"}, {"item_id", kTreasureScreensSpeedUp}, {"item_nums", 1}})};
    notify(note::kUiGetTreasureLucklogOk, ValueMap{{"list", list}});
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(dialog->getWindow()));
    const auto& rows = dialog->getListView()->getItems();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(textIn(rows[0], "Label_name"), "Anna");
    EXPECT_EQ(textIn(rows[0], "Label_data"), getTimeDateString_minutes(at / 1000));
    // The count of a log row begins with a space, unlike the "x3" of the cards.
    EXPECT_EQ(textIn(rows[0], "Label_n"), " x3");
    EXPECT_EQ(textIn(rows[1], "Label_name"), "207834");
    // A win without its moment shows no date.
    EXPECT_EQ(textIn(rows[1], "Label_data"), "");
    EXPECT_TRUE(visibleIn(rows[0], "Image_lv"));
}

// An empty list is an answer too. If only filled lists ended the wait, the mark would stay on a
// log without wins.
TEST_F(TreasureScreensTest, AnEmptyLuckLogEndsTheWaitAndLeavesTheListEmpty) {
    treasureIs();
    TreasureInfoDialog::showWindow(TreasureInfoDialog::kLuckLog);
    auto* dialog = shown<TreasureInfoDialog>(ScreenId::TreasureInfoDialog);
    ASSERT_NE(dialog, nullptr);
    notify(note::kUiGetTreasureLucklogOk, ValueMap{{"list", ValueVector{}}});
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(dialog->getWindow()));
    EXPECT_TRUE(dialog->getListView()->getItems().empty());
}

// The roll-count rewards

TEST_F(TreasureScreensTest, EachRollRewardRowFollowsItsFlagAndTheRulesTabShowsTheDates) {
    // The three lists belong together by index, one entry for each row. With 60 rolls made, flag 2
    // is a reward already taken (10 rolls), flag 1 one that can be claimed (50) and flag 0 one not
    // yet reached (100).
    treasureIs({{"roll_times", 60},
                {"roll_reward_request_times", Value(intsOf({10, 50, 100}))},
                {"roll_reward_flags", Value(intsOf({2, 1, 0}))},
                {"roll_reward_content",
                 Value(ValueVector{Value(itemsOf({{kTreasureSword, 1}})),
                                   Value(itemsOf({{kTreasureScreensSpeedUp, 1}, {kTeleport, 2}, {kGemChest, 3}})),
                                   Value(itemsOf({{kTreasureSword, 1},
                                                  {kTreasureSword, 1},
                                                  {kTreasureSword, 1},
                                                  {kTreasureSword, 1},
                                                  {kTreasureSword, 1}}))})}});
    TreasureRankDialog::showWindow();
    auto* dialog = shown<TreasureRankDialog>(ScreenId::TreasureRankDialog);
    ASSERT_NE(dialog, nullptr);
    const auto& rows = dialog->getListView()->getItems();
    ASSERT_EQ(rows.size(), 3U);
    const int32_t needed[] = {10, 50, 100};
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(textIn(rows[row], "Label_name"), tr("207823", needed[row])) << row;
        // The text gets the needed number first and then the rolls made. The rolls are not capped
        // at the need, so the first row is given 10 and 60.
        EXPECT_EQ(textIn(rows[row], "Label_n"), tr("207824", needed[row], 60)) << row;
    }
    // A taken reward swaps its button for a label, while a reward not reached keeps its button,
    // dimmed and disabled.
    EXPECT_FALSE(visibleIn(rows[0], "Button_ok"));
    EXPECT_TRUE(visibleIn(rows[0], "Label_get"));
    const engine::Button* claim = ui_get_child_button(rows[1], "Button_ok");
    EXPECT_TRUE(claim->isVisible() && claim->isBright() && claim->isEnabled());
    const engine::Button* notYet = ui_get_child_button(rows[2], "Button_ok");
    EXPECT_TRUE(notYet->isVisible());
    EXPECT_FALSE(notYet->isBright() || notYet->isEnabled());
    // Only the row with flag 1 enters the claim list; a taken row and one not reached stay out.
    EXPECT_EQ(dialog->getClaimList(), std::vector<engine::Button*>{ui_get_child_button(rows[1], "Button_ok")});
    // Three items fill three places; five are more than a row shows, and it keeps its own look.
    EXPECT_TRUE(visibleIn(rows[1], "Panel_23"));
    EXPECT_FALSE(visibleIn(rows[1], "Panel_24"));
    // The item places of a row count from 1, unlike the cards of the other dialogs: Panel_22 is
    // the second item, the two teleports.
    EXPECT_EQ(textIn(ui_get_child_widget(rows[1], "Panel_22"), "Label_nm"), "x2");

    engine::Widget* window = dialog->getWindow();
    EXPECT_TRUE(visibleIn(window, "Image_s1"));
    EXPECT_FALSE(visibleIn(window, "Label_text"));
    // The tab is changed by a tap on its label. The marks Image_s1 and Image_s2 must change
    // places, and the rules text takes the place of the rows.
    tapOn(ui_get_child_widget(window, "Label_s2"));
    EXPECT_EQ(dialog->getTab(), TreasureRankDialog::kRulesTab);
    EXPECT_TRUE(visibleIn(window, "Image_s2"));
    EXPECT_FALSE(visibleIn(window, "Image_s1"));
    EXPECT_TRUE(visibleIn(window, "Label_text"));
    EXPECT_FALSE(visibleIn(window, "Panel_23"));
    const std::string rules = textIn(window, "Label_text");
    const auto record = ActivityDataManager::getInstance()->getTreasureData();
    // A find result of 0 means that the rules begin with this text; a text found further on, or
    // not at all, gives another value. The record's times are divided by 1000 because the date
    // function takes seconds.
    EXPECT_EQ(rules.find(tr("207813") + getTimeDateString_seconds(record->getStartTime() / 1000) + "~" +
                         getTimeDateString_seconds(record->getEndTime() / 1000) + "\n" + tr("207814")),
              0U);
    EXPECT_EQ(rules.substr(rules.size() - tr("207838").size()), tr("207838"));
}

// Covers the life of a claim: the tap sends it and dims its button, and until its answer or
// refusal no other claim may start. The waiting mark sits on the tapped button itself, so that the
// player sees which row is pending.
TEST_F(TreasureScreensTest, OneClaimAtATimeWearsItsOwnMarkUntilTheReplyOrARefusal) {
    treasureIs({{"roll_times", 60},
                {"roll_reward_request_times", Value(intsOf({10, 50}))},
                {"roll_reward_flags", Value(intsOf({1, 1}))},
                {"roll_reward_content", Value(ValueVector{Value(itemsOf({{kTreasureSword, 1}})),
                                                          Value(itemsOf({{kTreasureScreensSpeedUp, 1}}))})}});
    TreasureRankDialog::showWindow();
    auto* dialog = shown<TreasureRankDialog>(ScreenId::TreasureRankDialog);
    ASSERT_NE(dialog, nullptr);
    const auto& rows = dialog->getListView()->getItems();
    engine::Button* first = ui_get_child_button(rows[0], "Button_ok");
    engine::Button* second = ui_get_child_button(rows[1], "Button_ok");
    // The second row is tapped first, so that a dialog which simply claimed the first open row
    // would be caught by the index below.
    tapOn(second);
    tapOn(first);
    const auto claims = sent("gttr");
    ASSERT_EQ(claims.size(), 1U);
    // The index counts rows from 0, so 1 is the second row.
    EXPECT_EQ(try_get_int_value(claims[0].getParams(), "reward_index"), 1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(second));
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(first));
    EXPECT_FALSE(second->isBright());

    // The reply has stored the new flags: the row is claimed, the other still claimable.
    ActivityDataManager::getInstance()->getTreasureData()->rollRewardFlags = {1, 2};
    notify(note::kUiTreasureTimesOk);
    // The answer's command is the request's with an "e" in front: "gttr" is answered by "egttr",
    // as "tr" is by "etr". Refusals below carry the same form in "cmd", and that is how the dialog
    // can tell its own from another's.
    frameHandled(requests::answerOf("egttr", {}));
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(second));
    EXPECT_FALSE(visibleIn(rows[1], "Button_ok"));
    EXPECT_TRUE(visibleIn(rows[1], "Label_get"));
    EXPECT_EQ(dialog->getClaimList(), std::vector<engine::Button*>{first});

    // Another request's refusal leaves the claim waiting; its own gives the button back.
    tapOn(first);
    ASSERT_EQ(sent("gttr").size(), 1U);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(first));
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "etr"}});
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(first));
    // The claim is still waiting after the foreign refusal, so this tap must not send a second
    // one.
    tapOn(first);
    EXPECT_TRUE(sent("gttr").empty());
    notify(note::kLogicErrorMessage, ValueMap{{"cmd", "egttr"}});
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(first));
    EXPECT_TRUE(first->isBright());
}

// The lists have different lengths on purpose: two rewards, one number of rolls and no flags. The
// rewards decide the number of rows, and the shorter lists must be checked before they are read by
// row.
TEST_F(TreasureScreensTest, RowsBeyondTheShorterListsReadNothingBeyondThem) {
    treasureIs({{"roll_times", 60},
                {"roll_reward_request_times", Value(intsOf({10}))},
                {"roll_reward_flags", Value(ValueVector{})},
                {"roll_reward_content", Value(ValueVector{Value(itemsOf({{kTreasureSword, 1}})),
                                                          Value(itemsOf({{kTreasureScreensSpeedUp, 1}}))})}});
    TreasureRankDialog::showWindow();
    auto* dialog = shown<TreasureRankDialog>(ScreenId::TreasureRankDialog);
    ASSERT_NE(dialog, nullptr);
    const auto& rows = dialog->getListView()->getItems();
    ASSERT_EQ(rows.size(), 2U);
    // Without a flag a reward counts as not reached; without its number of rolls it shows no progress.
    EXPECT_TRUE(dialog->getClaimList().empty());
    EXPECT_FALSE(visibleIn(rows[1], "Label_n"));
    // Row 0 still has its number of rolls, so it shows its progress of 60 against 10 even without
    // a flag.
    EXPECT_EQ(textIn(rows[0], "Label_n"), tr("207824", 10, 60));
}

// The panel's buttons

TEST_F(TreasureScreensTest, TheRollButtonsFollowTheFreeRollsAndTheChips) {
    struct Case {
        const char* what;
        int32_t freeTimes;
        // Seconds from now until the next free roll; a negative value means it is already due.
        int64_t nextFreeIn;
        int32_t chips;
        int32_t rollOne;
        int32_t tenRolls;
        // Left empty where a countdown is expected, since that text depends on the time and is
        // built inside the loop.
        std::string freeLine;
    };
    // A due free roll comes first, whatever the chips. While it is still away, chips decide
    // between rolling (4 chips) and buying (none). Ten rolls depend on the chips alone: 3 or 4 are
    // too few and exactly 10 are enough.
    const Case cases[] = {
        {"the free roll is due", 1, -1, 0, TreasureLayer::kFreeRoll, TreasureLayer::kBuyTen, tr("207807", 1, 1)},
        {"the next free roll is 90 s away, no chips", 1, 90, 0, TreasureLayer::kBuyBeforeFree, TreasureLayer::kBuyTen,
         ""},
        {"the next free roll is away, chips", 1, 90, 4, TreasureLayer::kRollBeforeFree, TreasureLayer::kBuyTen, ""},
        {"no free rolls, 3 chips", 0, 0, 3, TreasureLayer::kRollWithChip, TreasureLayer::kBuyTen, tr("207809")},
        {"exactly the chips of ten rolls", 0, 0, 10, TreasureLayer::kRollWithChip, TreasureLayer::kRollTen,
         tr("207809")},
        {"no free rolls, no chips", 0, 0, 0, TreasureLayer::kBuyOne, TreasureLayer::kBuyTen, tr("207809")},
    };
    treasureIs();
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // One panel goes through all the cases, so each case also checks that the buttons leave the
    // state of the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        treasureIs({{"free_times", c.freeTimes},
                    {"spin_free", c.freeTimes},
                    {"next_free_timestamp", Value(in(c.nextFreeIn))},
                    {"chips", c.chips}});
        notify(note::kUiTreasureDataChange);
        EXPECT_EQ(panel->getRollOneState(), c.rollOne);
        EXPECT_EQ(panel->getTenRollState(), c.tenRolls);
        // Three states let the player roll once and light the roll button; in the others the buy
        // button is lit in its place, and never both.
        const bool rollsOne = c.rollOne == TreasureLayer::kFreeRoll || c.rollOne == TreasureLayer::kRollWithChip ||
                              c.rollOne == TreasureLayer::kRollBeforeFree;
        EXPECT_EQ(lit(panel->getRollOneButton()), rollsOne);
        EXPECT_EQ(lit(panel->getBuyOneButton()), !rollsOne);
        EXPECT_EQ(lit(panel->getRollTenButton()), c.tenRolls == TreasureLayer::kRollTen);
        const std::string line =
            c.freeLine.empty() ? tr("207808", getTimestampDeviationString(in(c.nextFreeIn), true)) : c.freeLine;
        EXPECT_EQ(textIn(panel->getBody(), "Label_left"), line);
        EXPECT_EQ(textIn(panel->getBody(), "Label_right"), tr("207805", c.chips));
    }
}

// Follows a free roll from its countdown to the standing wheel: it comes due by the clock alone,
// is sent once, and keeps the buttons dimmed until the light rests on the drawn slot.
TEST_F(TreasureScreensTest, TheFreeRollComesDueWithoutTheServerAndRollsOnceUntilTheWheelStops) {
    treasureIs({{"free_times", 1}, {"spin_free", 1}, {"next_free_timestamp", Value(in(90))}, {"chips", 0}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getRollOneState(), TreasureLayer::kBuyBeforeFree);
    // Passes the 90 seconds without a new record or a notification, so the change of state can
    // only come from the panel's own clock.
    seconds(91);
    EXPECT_EQ(panel->getRollOneState(), TreasureLayer::kFreeRoll);
    socket->takeSent();

    engine::Button* roll = panel->getRollOneButton();
    tapOn(roll);
    tapOn(roll);
    const auto rolls = sent("tr");
    ASSERT_EQ(rolls.size(), 1U);
    // Mode 0 is the free roll; ten rolls send mode 2 and a chest pick mode 3.
    EXPECT_EQ(try_get_int_value(rolls[0].getParams(), "mode"), 0);
    TreasureListLayer* wheel = panel->getListLayer();
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(lit(roll));
    EXPECT_FALSE(lit(panel->getBuyTenButton()) && lit(panel->getRollTenButton()));

    // The reply names slot 7 after five ticks: the light runs its twenty ticks and stops on the first 7 after them.
    for (int32_t tick = 0; tick < 5; ++tick) frames(4);
    const int32_t before = wheel->getTicker().step();
    // The record after the roll: no free roll left, the next one an hour away and 20 more points.
    // The chips are not named, so they return to the default of 3.
    treasureIs({{"free_times", 1}, {"spin_free", 0}, {"next_free_timestamp", Value(in(3600))}, {"point", 60}});
    test::answered("tr");
    notify(note::kUiRollTreasureOk, ValueMap{{"select", 7},
                                             {"mode", 0},
                                             {"item_id", kTreasureSword},
                                             {"item_nums", 1},
                                             {"roll_points", 20},
                                             {"critical", true}});
    frames(1);
    // Until the wheel stops the button stays dimmed, even when the record changes meanwhile, and rolls nothing.
    EXPECT_FALSE(lit(roll));
    notify(note::kUiTreasureDataChange);
    EXPECT_FALSE(lit(panel->getRollOneButton()));
    tapOn(panel->getRollOneButton());
    EXPECT_TRUE(sent("tr").empty());
    // Forty ticks are ample: the minimum run, and then at most one more round of the ring to reach
    // the slot.
    const int32_t ticks = ticksUntilStopped(wheel, 40);
    ASSERT_GT(ticks, 0);
    // Five ticks had passed when the step was noted, so adding 5 gives the ticks of the whole
    // spin. On a ring of ten slots that started at step 0, the light passes 7 and 17 and stops at
    // 27, the first 7 after twenty.
    EXPECT_GE(wheel->getTicker().step() - before + 5, 20);
    EXPECT_EQ(wheel->getTicker().step() % TreasureListLayer::kSlotCount, 7);
    EXPECT_EQ(wheel->litSlot(), 7);
    // A critical roll's gain is large, from the chest's corner.
    const engine::Label* gain = labelShowing(wheel, "+20");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->getFontSize(), 100);
    EXPECT_EQ(gain->getPosition(), engine::Vec2());
    // The stop rebuilds the buttons: the day's free roll is spent, and a chip rolls.
    EXPECT_EQ(panel->getRollOneState(), TreasureLayer::kRollBeforeFree);
    EXPECT_TRUE(lit(panel->getRollOneButton()));

    // The step carries over into the next roll.
    const int32_t stoppedAt = wheel->getTicker().step();
    wheel->startSpin(0);
    frames(4);
    // The step is not reset by a new spin, so the light goes on from the slot where it stopped:
    // after one tick it is one slot further, and does not jump back to 0.
    EXPECT_EQ(wheel->getTicker().step(), stoppedAt + 1);
}

// Two ways in which a spin has no slot to stop on: the server refuses the roll, or names slot 11,
// which a ring of ten never reaches. Waiting for that slot would keep the light running and the
// buttons dimmed for good.
TEST_F(TreasureScreensTest, ARefusedRollOrASlotOffTheRingStopsTheWheelAndGivesTheButtonsBack) {
    // Twelve chips pay for a single roll and for ten, so both roll buttons have to be lit again
    // once the wheel stops.
    treasureIs({{"chips", 12}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    TreasureListLayer* wheel = panel->getListLayer();
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        tapOn(panel->getRollOneButton());
        ASSERT_EQ(sent("tr").size(), 1U);
        ASSERT_TRUE(wheel->isSpinning());
        for (int32_t tick = 0; tick < 3; ++tick) frames(4);
        if (refused) {
            test::answered("tr");
            notify(note::kUiRollTreasureError);
        } else {
            test::answered("tr");
            notify(note::kUiRollTreasureOk, ValueMap{{"select", 11}, {"mode", 1}});
        }
        frames(1);
        EXPECT_FALSE(wheel->isSpinning());
        // A spin that ends without a prize puts the light back on slot 0, not on the slot it had
        // reached.
        EXPECT_EQ(wheel->litSlot(), 0);
        EXPECT_TRUE(lit(panel->getRollOneButton()));
        EXPECT_TRUE(lit(panel->getRollTenButton()));
    }
}

TEST_F(TreasureScreensTest, AReplyThatNamesNoModeStillStopsTheWheelOnItsSlot) {
    treasureIs({{"chips", 12}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    TreasureListLayer* wheel = panel->getListLayer();
    tapOn(panel->getRollOneButton());
    ASSERT_EQ(sent("tr").size(), 1U);
    ASSERT_TRUE(wheel->isSpinning());
    test::answered("tr");
    // The reply has a slot but no "mode". The wheel must still take it as the end of its own spin,
    // or the buttons would stay dimmed.
    notify(note::kUiRollTreasureOk, ValueMap{{"select", 4}, {"item_id", kTeleport}, {"item_nums", 1}});
    frames(1);
    ASSERT_GT(ticksUntilStopped(wheel, 40), 0);
    EXPECT_EQ(wheel->litSlot(), 4);
    EXPECT_TRUE(lit(panel->getRollOneButton()));
    EXPECT_TRUE(lit(panel->getRollTenButton()));
}

TEST_F(TreasureScreensTest, ARollAnsweredAfterItsWaitIsWonAtOnce) {
    treasureIs({{"chips", 12}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    TreasureListLayer* wheel = panel->getListLayer();
    tapOn(panel->getRollOneButton());
    ASSERT_EQ(sent("tr").size(), 1U);
    // A roll waits 30 seconds for its answer; one second more lets the wait lapse and gives the
    // buttons back.
    seconds(31);
    EXPECT_FALSE(wheel->isSpinning()) << "the lapsed wait stops the light";
    EXPECT_TRUE(lit(panel->getRollOneButton()));

    // The answer comes late: what the roll won is shown all the same.
    treasureIs({{"chips", 11}, {"point", 60}});
    test::answered("tr");
    notify(note::kUiRollTreasureOk,
           ValueMap{{"select", 3}, {"mode", 1}, {"item_id", kTeleport}, {"item_nums", 1}, {"roll_points", 20}});
    // The light is no longer running, so there is no stop to wait for: the gain, the chest's
    // progress and the chips must follow the reply at once, without a second spin.
    frames(1);
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_NE(labelShowing(wheel, "+20"), nullptr);
    EXPECT_EQ(textIn(layoutOf(wheel), "Label_jindu"), tr("207824", 100, 60));
    EXPECT_EQ(textIn(panel->getBody(), "Label_right"), tr("207805", 11));
}

TEST_F(TreasureScreensTest, AWheelWithoutPrizesWinsTheSingleRollAtOnceAndGivesTheButtonsBack) {
    // An empty prize list leaves the light no slot to run over, so the result cannot depend on the
    // wheel coming to a stop.
    treasureIs({{"chips", 12}, {"random_reward_contents", Value(itemsOf({}))}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    TreasureListLayer* wheel = panel->getListLayer();
    EXPECT_TRUE(wheel->getTicker().openSlots().empty());
    tapOn(panel->getRollOneButton());
    ASSERT_EQ(sent("tr").size(), 1U);
    // Even without a spin the button is dimmed while the request waits.
    EXPECT_FALSE(lit(panel->getRollOneButton()));
    // This record has the ten default prizes again, since the earlier change is not kept. The
    // panel was opened without them, and the roll is still expected to be won at once.
    treasureIs({{"chips", 11}, {"point", 60}});
    test::answered("tr");
    notify(note::kUiRollTreasureOk,
           ValueMap{{"select", 3}, {"mode", 1}, {"item_id", kTeleport}, {"item_nums", 1}, {"roll_points", 20}});
    frames(1);
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_NE(labelShowing(wheel, "+20"), nullptr);
    EXPECT_EQ(textIn(layoutOf(wheel), "Label_jindu"), tr("207824", 100, 60));
    EXPECT_TRUE(lit(panel->getRollOneButton()));
    EXPECT_TRUE(lit(panel->getRollTenButton()));
    EXPECT_EQ(textIn(panel->getBody(), "Label_right"), tr("207805", 11));
}

TEST_F(TreasureScreensTest, TenRollsOpenTheirResultAndSpinNothing) {
    // Exactly the price of ten rolls, so the record after them has no chips and the panel must
    // offer to buy the next ten.
    treasureIs({{"chips", 10}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    tapOn(panel->getRollTenButton());
    const auto rolls = sent("tr");
    ASSERT_EQ(rolls.size(), 1U);
    EXPECT_EQ(try_get_int_value(rolls[0].getParams(), "mode"), 2);
    EXPECT_FALSE(panel->getListLayer()->isSpinning());
    treasureIs({{"chips", 0}, {"point", 140}});
    test::answered("tr");
    notify(note::kUiRollTreasureOk,
           ValueMap{{"select", 2},
                    {"mode", 2},
                    {"reward_content", itemsOf({{kTreasureSword, 1}, {kTreasureScreensSpeedUp, 2}})}});
    frames(1);
    // The result of ten rolls comes in its own dialog. The wheel behind it has not moved, so the
    // buttons need not wait for a stop.
    EXPECT_NE(shown<TreasureTenRewardDialog>(ScreenId::TreasureTenRewardDialog), nullptr);
    EXPECT_EQ(panel->getTenRollState(), TreasureLayer::kBuyTen);
    EXPECT_TRUE(lit(panel->getBuyTenButton()));
}

TEST_F(TreasureScreensTest, WhileTenRollsWaitTheRollButtonsStaySpentAlsoWhenTheRecordComesAgain) {
    // Ten of the 13 chips go into the roll. The 3 that remain light the single roll at the end,
    // while another ten must be bought.
    treasureIs({{"chips", 13}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    sent("gti");
    tapOn(panel->getRollTenButton());
    ASSERT_EQ(sent("tr").size(), 1U);
    // The activity's record comes again while the ten rolls wait.
    notify(note::kUiTreasureDataChange);
    frames(1);
    EXPECT_FALSE(lit(panel->getRollOneButton()));
    EXPECT_FALSE(lit(panel->getRollTenButton()));
    tapOn(panel->getRollOneButton());
    EXPECT_TRUE(sent("tr").empty());
    EXPECT_FALSE(panel->getListLayer()->isSpinning());
    treasureIs({{"chips", 3}, {"point", 140}});
    test::answered("tr");
    notify(note::kUiRollTreasureOk,
           ValueMap{{"select", 2},
                    {"mode", 2},
                    {"reward_content", itemsOf({{kTreasureSword, 1}, {kTreasureScreensSpeedUp, 2}})}});
    frames(1);
    EXPECT_TRUE(lit(panel->getRollOneButton()));
    EXPECT_TRUE(lit(panel->getBuyTenButton()));
}

// The wheel's roll and the chest's pick both go out as "tr", so the lapse of one must not be taken
// for the end of the other.
TEST_F(TreasureScreensTest, ARollWhoseWaitLapsesLeavesTheGrandChestsPickWaiting) {
    treasureIs({{"point", 100}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    sent("gti");
    tapOn(panel->getRollOneButton());
    ASSERT_EQ(sent("tr").size(), 1U);
    seconds(20);
    TreasureBigRewardDialog::showWindow();
    auto* dialog = shown<TreasureBigRewardDialog>(ScreenId::TreasureBigRewardDialog);
    ASSERT_NE(dialog, nullptr);
    engine::Widget* card = ui_get_child_widget(dialog->getWindow(), "Panel_32");
    tapOn(card);
    ASSERT_EQ(sent("tr").size(), 1U);
    ASSERT_TRUE(RequestingSprite::hasRequestingSprite(card));
    // The single roll's 30 seconds are over: its wheel stops, and the chest's pick still waits for its own answer.
    seconds(11);
    EXPECT_FALSE(panel->getListLayer()->isSpinning());
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(card));
}

TEST_F(TreasureScreensTest, AfterTheEndOfRollingEveryButtonIsDimmedAndTheTopLineCountsToTheClose) {
    // Rolling ended a second ago, but the activity closes only in two hours, so the panel still
    // opens. Twelve chips would light both roll buttons if the time allowed it.
    treasureIs({{"chips", 12}, {"end_time", Value(in(-1))}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    for (engine::Button* button : {panel->getRollOneButton(), panel->getRollTenButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(lit(button));
        tapOn(button);
    }
    EXPECT_TRUE(sent("tr").empty());
    const auto record = ActivityDataManager::getInstance()->getTreasureData();
    frames(1);
    // The countdown aims at the closing time, because the end of rolling already lies in the past.
    EXPECT_EQ(textIn(layoutOf(panel->getListLayer()), "Label_top"),
              tr("207806", getTimestampDeviationString(record->getCloseTime(), true)));
}

// The wheel and the chest

TEST_F(TreasureScreensTest, AShortWheelFillsOnlyItsSlotsAndAFullChestOpensItsDialogFifteenFramesAfterTheTap) {
    // Six prizes leave part of the ring empty: only the filled slots may be open to the light. The
    // points equal the 100 that the chest needs, which makes it full.
    treasureIs({{"point", 100},
                {"random_reward_contents", Value(itemsOf({{kTreasureSword, 1},
                                                          {kTreasureScreensSpeedUp, 2},
                                                          {kTeleport, 3},
                                                          {kGemChest, 4},
                                                          {kSupplyChest, 5},
                                                          {kTreasureSword, 6}}))}});
    TreasureLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    TreasureListLayer* wheel = panel->getListLayer();
    EXPECT_EQ(wheel->getTicker().openSlots().size(), 6U);
    EXPECT_EQ(wheel->litSlot(), 0);
    ASSERT_NE(wheel->getChest(), nullptr);
    EXPECT_EQ(wheel->getChest()->getParent()->getName(), "Panel_at");

    // The chest is full: a tap opens it, and its dialog comes on the fifteenth frame.
    engine::Widget* chest = dynamic_cast<engine::Widget*>(wheel->getChest()->getParent());
    tapOn(chest);
    // The tap itself already uses up one frame of the countdown. With 15 frames, 14 remain here,
    // 13 more leave 1 and the dialog still closed, and the last one opens it.
    EXPECT_EQ(wheel->getChestCountdown(), TreasureListLayer::kChestOpenFrames - 1);
    frames(TreasureListLayer::kChestOpenFrames - 2);
    EXPECT_EQ(shown<TreasureBigRewardDialog>(ScreenId::TreasureBigRewardDialog), nullptr);
    frames(1);
    EXPECT_NE(shown<TreasureBigRewardDialog>(ScreenId::TreasureBigRewardDialog), nullptr);
}

}  // namespace
