/*
 * Drives the detail screen of one alliance war with server messages and taps, and checks its
 * slots, its unlock and buy windows, its head, its march rows and the ways it closes. A test
 * builds a war and its marches as value maps; open() stores the war, shows the screen and answers
 * its request for marches, and further taps and pushes follow from there. Outgoing requests are
 * read with sent(), which empties the socket's list, so a test clears that list before a step it
 * wants to measure. The frames() calls after a push or tap let the screen catch up before it is
 * checked.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/IQueue.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/View/Alliance/War/AllianceWarDetailTableViewLayer.h"
#include "Classes/View/Alliance/War/AllianceWarSlotWidget.h"
#include "Classes/View/Alliance/War/AllianceWarTitleWidget.h"
#include "Classes/View/Alliance/War/NewAllianceWarDetailLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace alliance_war_detail {
namespace {

using Slots = AllianceWarDetailTableViewLayer;
using Row = AllianceWarSlotWidget;
using testing::ElementsAre;

constexpr int32_t kWar = 5;
constexpr int32_t kBanner = NewAllianceWarDetailLayer::kUnlockItem;
constexpr int32_t kBannerPrice = 200;

// Client clock plus the user's time difference, in milliseconds: 600'000 is ten minutes. The times
// of wars and marches are built from it, so that they lie around the present moment.
int64_t now() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

/// A slot as the server sends it: -1 locked, 0 open, 1 held by the member.
ValueMap slot(int32_t status, const std::string& uid = "", const std::string& nickname = "") {
    return {{"status", status}, {"uid", uid}, {"nickname", nickname}};
}
ValueVector openSlots(int32_t count) { return ValueVector(static_cast<size_t>(count), Value(slot(0))); }

/// A rally of the player's alliance 7 on Osric's city, gathering for ten minutes more.
ValueMap rally(ValueVector slots) {
    // The start lies a minute back and the end ten minutes ahead, so the war is running. A test
    // that needs a defence overwrites the type, the two alliance ids and the defender's uid.
    return {{"id", kWar},
            {"type", 2},
            {"starttime", now() - 60'000},
            {"endtime", now() + 600'000},
            {"start_x", 10},
            {"start_y", 20},
            {"start_server_id", 987},
            {"x", 30},
            {"y", 40},
            {"server_id", 987},
            {"att_alliance_id", "7"},
            {"att_alliance_shortname", "IRW"},
            {"att_nickname", "Bran"},
            {"att_troops_total", 1'500},
            {"att_troops_max", 40'000},
            {"def_alliance_id", "9"},
            {"def_nickname", "Osric"},
            {"slots", std::move(slots)}};
}

/// A march of the war: type 15 on its way to the rally point, 16 arrived there.
ValueMap march(int32_t id, const std::string& uid, int32_t type, ValueMap troops = {{"200101", 1'500}}) {
    // The queue id is the march id plus 50, so march 81 belongs to queue 131. The boost test
    // relies on this sum.
    return {{"id", id},
            {"uid", uid},
            {"nickname", uid + "_lord"},
            {"march_type", type},
            {"queueid", id + 50},
            {"march_content", troops},
            {"starttime", now() - 30'000},
            {"endtime", now() + 90'000}};
}

void push(const std::string& command, ValueMap params) {
    // Wraps the command and its parameters as one message and hands it straight to the handler,
    // without passing through the socket.
    ExtensionHandler::getInstance()->handle({{"cmd", command}, {"params", std::move(params)}});
}

// A missing widget counts as not shown, so a false result alone does not prove that the name
// exists.
bool shown(engine::Widget* root, const char* name) {
    engine::Widget* widget = ui_get_child_widget(root, name);
    return widget && widget->isVisible();
}

// False for a dim button, and also for a name that is missing or belongs to something other than a
// button.
bool bright(engine::Widget* root, const char* name) {
    const auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(root, name));
    return button && button->isBright();
}

// The player starts as a rank 3 member of alliance 7 with 100'000 diamonds and no banners. Without
// a call of hold() first, a tap on a locked row whose slot costs banners leads to the buy window
// instead of the unlock window.
class AllianceWarDetailTest : public test::AllianceViewTest {
protected:
    AllianceWarDetailTest() {
        joinAs(3);
        // The rows are added only where the tables lack the banner. Its price may therefore differ
        // from kBannerPrice, and the tests read it from ItemConfig.
        if (!ItemConfig::getItemConfig(kBanner)) ItemConfig::table().add({{"id", kBanner}, {"price", kBannerPrice}});
        if (!ItemDesc::getItemDesc(kBanner))
            ItemDesc::table().add({{"id", kBanner}, {"name", "item_x"}, {"icon_bg", "gold_icon"}});
        diamonds(100'000);
        socket->takeSent();
    }

    static void hold(int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", kBanner}, {"uid", "u"}, {"item_id", kBanner}, {"item_nums", count}, {"end_time", 0}});
    }
    static void diamonds(double amount) {
        GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, amount);
        GameUser::getInstance()->getResource()->update(0);
    }

    // Takes everything off the socket's list and returns the parameters of the matching requests.
    // Requests with other commands are dropped on the way, so a second call for another command
    // would not find them.
    std::vector<ValueMap> sent(const std::string& command) {
        std::vector<ValueMap> requests;
        for (auto& request : socket->takeSent())
            if (request.getCommand() == command) requests.push_back(request.getParams());
        return requests;
    }

    /// Opens the war's detail as a tap on its row does, and answers the marches asked for.
    NewAllianceWarDetailLayer* open(const ValueMap& war, const ValueVector& marches) {
        // The war has to be stored first, because updateWarDetail gets nothing but its id.
        AllianceDataManager::getInstance()->addAllianceWarData(war);
        main->getNewAllianceWarDetailLayer()->updateWarDetail(try_get_int_value(war, "id"));
        main->showNewAllianceWarDetailLayer();
        frames(4);
        auto* screen = dynamic_cast<NewAllianceWarDetailLayer*>(main->find(ScreenId::NewAllianceWarDetailLayer));
        // Without a screen or a list there is nothing to answer, and the caller's own assert stops
        // the test. The busy mark is checked before the reply, as it shows that the list is still
        // waiting for its marches.
        if (screen && screen->getList()) {
            EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen->getList()));
            reply(war, marches);
        }
        return screen;
    }
    void reply(const ValueMap& war, const ValueVector& marches) {
        // Answers with a single page that holds all the marches, so item_count equals the size of
        // the list. The war travels along under "warinfo", and its id is repeated as "warid".
        push("egawd", {{"page", 0},
                       {"per_page_limit", 10},
                       {"item_count", static_cast<int32_t>(marches.size())},
                       {"warid", try_get_int_value(war, "id")},
                       {"queue_list", marches},
                       {"warinfo", war}});
        frames(2);
    }

    static std::vector<Row*> rows(NewAllianceWarDetailLayer* screen) {
        // Sorted by index, so that position 0 is the first entry of the list whatever order the
        // row widgets come in. Call this again after a redraw instead of keeping the old pointers,
        // since a row widget may by then show another entry.
        std::vector<Row*> all = screen->getList()->shownRows<Row>();
        std::sort(all.begin(), all.end(), [](Row* a, Row* b) { return a->getIndex() < b->getIndex(); });
        return all;
    }
    static std::vector<int32_t> states(NewAllianceWarDetailLayer* screen) {
        std::vector<int32_t> found;
        for (Row* row : rows(screen)) found.push_back(row->getState());
        return found;
    }
    engine::Widget* panel(NewAllianceWarDetailLayer* screen, const char* name) {
        return ui_get_child_widget(screen->getWindow(), name);
    }
    void tapIn(engine::Widget* root, const char* name) { tapOn(ui_get_child_widget(root, name)); }
    /// A tap on the last row's unlock button.
    void tapLastLocked(NewAllianceWarDetailLayer* screen) {
        // The last slot of the war must be a locked one. Button_15 is also the join button of a
        // kept slot, so on another kind of row the same tap would do something else.
        const auto shownRows = rows(screen);
        ASSERT_FALSE(shownRows.empty());
        tapIn(shownRows.back()->getLayout(), "Button_15");
        frames(1);
    }
};

// Slots and marches merge into one list. The third slot is kept for "ally", whose march 81 is
// under way, so the march stands in its place; "other" has no march and stays a reserved slot.
TEST_F(AllianceWarDetailTest, ARallyShowsEachKindOfSlotAndOnlyItsHolderMayJoinAKeptOne) {
    ValueVector slots{Value(slot(0)),
                      Value(slot(1, "me", "Me")),
                      Value(slot(1, "ally", "Ally")),
                      Value(slot(1, "other", "135175")),
                      Value(slot(-1)),
                      Value(slot(-1))};
    NewAllianceWarDetailLayer* screen = open(rally(slots), {Value(march(81, "ally", 15))});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen->getList()));
    EXPECT_FALSE(screen->getList()->getOverlay()->isVisible());
    EXPECT_THAT(screen->getList()->getEntries(),
                ElementsAre(Slots::OPEN_SLOT_ID, Slots::RESERVED_SLOT_ID, 81, Slots::RESERVED_SLOT_ID,
                            Slots::LOCKED_SLOT_ID, Slots::LOCKED_SLOT_ID));
    EXPECT_THAT(states(screen),
                ElementsAre(Row::kOpen, Row::kReserved, Row::kMarching, Row::kReserved, Row::kLocked, Row::kLocked));
    const auto shownRows = rows(screen);
    ASSERT_EQ(shownRows.size(), 6U);
    // The label counts from 1 while the row index counts from 0, so the row at index 5 reads 6.
    EXPECT_EQ(test::textOf(shownRows[0]->getLayout(), "Label_8"), "1");
    EXPECT_EQ(test::textOf(shownRows[5]->getLayout(), "Label_8"), "6");
    // Slot 2 is kept for "me" and slot 4 for "other", so only the first of these two buttons is
    // bright for the player.
    EXPECT_TRUE(bright(shownRows[1]->getLayout(), "Button_15"));
    EXPECT_FALSE(bright(shownRows[3]->getLayout(), "Button_15"));
    // Names stand as the players wrote them, even when one is a text key.
    EXPECT_EQ(test::textOf(shownRows[1]->getLayout(), "Label_17"), "Me");
    EXPECT_EQ(test::textOf(shownRows[3]->getLayout(), "Label_17"), "135175");
    EXPECT_EQ(test::textOf(shownRows[2]->getLayout(), "Label_5"), "ally_lord");
    // The number is the sum of the march's content, here a single kind with 1'500, printed with a
    // comma for the thousands.
    EXPECT_EQ(test::textOf(shownRows[2]->getLayout(), "Label_6"), "Troops: 1,500");
    EXPECT_TRUE(shown(shownRows[2]->getLayout(), "ProgressBar_28"));
    EXPECT_TRUE(shown(shownRows[2]->getLayout(), "Label_10"));

    // A dim join button takes no tap; the holder's asks for the march setup.
    EXPECT_FALSE(shownRows[3]->onClick(nullptr));
    tapIn(shownRows[3]->getLayout(), "Button_15");
    EXPECT_FALSE(screen->isSelfWindowShowing());

    // Any locked row unlocks the first locked slot, counted from 1.
    tapLastLocked(screen);
    // The tapped row is slot 6, but slots 5 and 6 are both locked and the first of them is taken.
    // Slot 5 costs one banner and the player has none, hence the buy window.
    EXPECT_EQ(screen->getPendingSlot(), 5);
    EXPECT_TRUE(screen->isSelfWindowShowing());
    EXPECT_EQ(screen->getWindowMode(), NewAllianceWarDetailLayer::kBuyWindow);
}

// Slots 1 to 3 cost nothing. From slot 4 on the cost is 2 to the power of (number - 4) / 3,
// rounded down: slot 9 gives 5 / 3 = 1 and so 2 banners, slot 10 gives 6 / 3 = 2 and so 4. The
// numbers chosen lie mostly at the edges of the groups of three, where a miscount by one would
// show.
TEST_F(AllianceWarDetailTest, TheCostOfASlotDoublesEveryThreeSlots) {
    const std::vector<std::pair<int32_t, int32_t>> costs{{1, 0}, {3, 0},  {4, 1},  {6, 1}, {7, 2},
                                                         {9, 2}, {10, 4}, {13, 8}, {15, 8}};
    for (const auto& [number, cost] : costs)
        EXPECT_EQ(NewAllianceWarDetailLayer::numItemsToUnlockSlot(number), cost) << number;
}

// Slot 4 is the first locked one and costs one banner, which the three held cover, so the unlock
// window opens at once. The same slot can be asked for three times in a row, because none of the
// replies carries a changed list of slots.
TEST_F(AllianceWarDetailTest, AnUnlockForAnyoneNeverJoinsAndAFailedOneForOneselfLeavesNoWishToJoin) {
    hold(3);
    ValueVector slots = openSlots(3);
    slots.push_back(Value(slot(-1)));
    slots.push_back(Value(slot(-1)));
    NewAllianceWarDetailLayer* screen = open(rally(slots), {});
    ASSERT_NE(screen, nullptr);
    tapLastLocked(screen);
    ASSERT_EQ(screen->getWindowMode(), NewAllianceWarDetailLayer::kUnlockWindow);
    engine::Widget* unlock = panel(screen, "Panel_t5");
    EXPECT_TRUE(shown(screen->getWindow(), "Panel_t5"));
    EXPECT_FALSE(shown(screen->getWindow(), "Panel_t3"));
    EXPECT_EQ(test::textOf(unlock, "Label_59"), "1");
    EXPECT_TRUE(bright(unlock, "Button_8"));

    // For myself: the request, a wait that a tap outside does not end, and a refusal that wishes nothing more.
    socket->takeSent();
    tapIn(unlock, "Button_8");
    auto unlocks = sent("eatml");
    ASSERT_EQ(unlocks.size(), 1U);
    EXPECT_EQ(try_get_int_value(unlocks[0], "warid"), kWar);
    // slot_type tells the server whom the slot is for: 1 for the player, 0 for anyone. Only the
    // first kind sets the wish to join afterwards.
    EXPECT_EQ(try_get_int_value(unlocks[0], "slot_type"), 1);
    EXPECT_TRUE(screen->isJoinAfterUnlock());
    tap({5, 5});
    frames(1);
    EXPECT_TRUE(screen->isSelfWindowShowing());
    // Another alert while it waits is not its answer: the banners are not spent on a second unlock.
    notify(note::kUiErrorMessage, ValueMap{{"icon", "icon_tip0"}, {"text", "W40005"}});
    frames(2);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(ui_get_child_widget(unlock, "Button_8")));
    // The busy mark sits on Button_8, yet the other unlock button has to be blocked as well, or
    // one wait could send two requests.
    tapIn(unlock, "Button_9");
    EXPECT_TRUE(sent("eatml").empty());
    // Flag 0 is the refusal. It closes the window and also clears the wish to join that was set
    // with the request, so the wish cannot carry over to a later unlock.
    push("eeatml", {{"flag", 0}});
    frames(2);
    EXPECT_FALSE(screen->isSelfWindowShowing());
    EXPECT_FALSE(screen->isJoinAfterUnlock());

    // For anyone: no wish to join, and the reply closes the window.
    tapLastLocked(screen);
    socket->takeSent();
    tapIn(unlock, "Button_9");
    unlocks = sent("eatml");
    ASSERT_EQ(unlocks.size(), 1U);
    EXPECT_EQ(try_get_int_value(unlocks[0], "slot_type"), 0);
    EXPECT_FALSE(screen->isJoinAfterUnlock());
    push("eeatml", {{"flag", 1}});
    frames(2);
    EXPECT_FALSE(screen->isSelfWindowShowing());

    // A reply without its flag keeps the window.
    tapLastLocked(screen);
    tapIn(unlock, "Button_9");
    // This reply names the war but says neither yes nor no, so it must not be taken for a success
    // or a refusal. The window stays until the player closes it with Button_4.
    push("eeatml", {{"warid", kWar}});
    frames(2);
    EXPECT_TRUE(screen->isSelfWindowShowing());
    tapIn(screen->getWindow(), "Button_4");
    EXPECT_FALSE(screen->isSelfWindowShowing());
}

// Slot 4 costs one banner and one is held, so the unlock window opens and the banners are no
// reason for the dim button. The cause is slot 1, which is already kept for "me".
TEST_F(AllianceWarDetailTest, AKeptSlotOfOneselfDimsTheUnlockForOneself) {
    hold(1);
    ValueVector slots{Value(slot(1, "me", "Me")), Value(slot(0)), Value(slot(0)), Value(slot(-1))};
    NewAllianceWarDetailLayer* screen = open(rally(slots), {});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->canUnlockSlotForMyself());
    tapLastLocked(screen);
    engine::Widget* unlock = panel(screen, "Panel_t5");
    EXPECT_FALSE(bright(unlock, "Button_8"));
    socket->takeSent();
    tapIn(unlock, "Button_8");
    EXPECT_TRUE(sent("eatml").empty());
}

TEST_F(AllianceWarDetailTest, BuyingChecksTheWholeSumAndTurnsIntoTheUnlockOfTheSameSlot) {
    ValueVector slots = openSlots(6);
    slots.push_back(Value(slot(-1)));
    NewAllianceWarDetailLayer* screen = open(rally(slots), {});
    ASSERT_NE(screen, nullptr);
    // Slot 7 takes two banners; the player has none.
    screen->unlockSLot(7);
    // Slot 7 is the first of the third group of three, so it costs 2 banners. With none in the bag
    // the window opens to buy instead of to unlock.
    ASSERT_EQ(screen->getWindowMode(), NewAllianceWarDetailLayer::kBuyWindow);
    engine::Widget* buy = panel(screen, "Panel_t3");
    EXPECT_TRUE(shown(screen->getWindow(), "Panel_t3"));
    EXPECT_EQ(test::textOf(buy, "Label_1"), "Rally Banners that this slot needs: 2");
    EXPECT_EQ(test::textOf(buy, "Label_2"), "You have: 0");
    // The sum covers both missing banners: at a price of 200 the label would read 400. It is
    // worked out from the loaded price, since the table may bring its own.
    EXPECT_EQ(test::textOf(buy, "Label_50"), num_to_english_text(2 * ItemConfig::getItemConfig(kBanner)->getPrice()));

    socket->takeSent();
    tapIn(buy, "Button_9");
    frames(2);
    const auto bought = sent("bi");
    // One request carries the whole count; the two banners are not bought one by one.
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(try_get_int_value(bought[0], "item_id"), kBanner);
    EXPECT_EQ(try_get_int_value(bought[0], "item_nums"), 2);
    // Another change of the bag, without the banners, or another alert, is not the purchase's: it still waits, and
    // buys nothing more.
    notify(note::kUiErrorMessage, ValueMap{{"icon", "icon_tip0"}, {"text", "W40005"}});
    notify(note::kUiPushItemList);
    frames(2);
    EXPECT_TRUE(screen->isSelfWindowShowing());
    EXPECT_EQ(screen->getWindowMode(), NewAllianceWarDetailLayer::kBuyWindow);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(ui_get_child_widget(buy, "Button_9")));
    tapIn(buy, "Button_9");
    frames(2);
    EXPECT_TRUE(sent("bi").empty());
    // The bag comes with both: the window unlocks slot 7 now.
    hold(2);
    notify(note::kUiPushItemList);
    frames(2);
    EXPECT_TRUE(screen->isSelfWindowShowing());
    // The window stays open and only changes its mode. What counts is the number of banners in the
    // bag when the notification comes, not the notification itself, which came once before without
    // effect.
    EXPECT_EQ(screen->getWindowMode(), NewAllianceWarDetailLayer::kUnlockWindow);
    // The slot has to outlast the purchase, or the unlock that follows would be for the wrong one.
    EXPECT_EQ(screen->getPendingSlot(), 7);
    EXPECT_EQ(test::textOf(panel(screen, "Panel_t5"), "Label_58"), "2");

    // Slot 10 takes four: gold for one of the two missing but not for both buys nothing.
    screen->unlockSLot(10);
    ASSERT_EQ(screen->getWindowMode(), NewAllianceWarDetailLayer::kBuyWindow);
    EXPECT_EQ(test::textOf(buy, "Label_2"), "You have: 2");
    // Four banners are needed and two held, so two are missing. At a price of 200 the player now
    // has 300, enough for one but short of the 400 for both; a check against the price of a single
    // banner would let the request out.
    diamonds(ItemConfig::getItemConfig(kBanner)->getPrice() * 1.5);
    socket->takeSent();
    tapIn(buy, "Button_9");
    frames(2);
    EXPECT_TRUE(sent("bi").empty());
}

// The same screen shows a rally first and a defence after it, so the second half also checks that
// texts, button and height are set anew for the other kind of war.
TEST_F(AllianceWarDetailTest, TheHeadOfARallyAndOfATeamDefence) {
    NewAllianceWarDetailLayer* screen = open(rally(openSlots(3)), {});
    ASSERT_NE(screen, nullptr);
    AllianceWarTitleWidget* title = screen->getTitle();
    ASSERT_NE(title, nullptr);
    // From here to the end of the test this local name hides the fixture's scene pointer `main`.
    engine::Widget* main = title->getMainPanel();
    EXPECT_EQ(test::textOf(title->getAttackerPanel(), "Label_5"), "(IRW)Bran");
    EXPECT_EQ(test::textOf(main, "Label_9"), "Osric");
    EXPECT_EQ(test::textOf(main, "Label_5"), "1,500/40,000");
    EXPECT_EQ(test::textOf(main, "Label_16"), "Gathering");
    // A kingdom without its row goes by its own number.
    EXPECT_EQ(test::textOf(main, "Label_8"), "K:987 X:30 Y:40");
    EXPECT_FALSE(shown(main, "Button_9"));
    EXPECT_FLOAT_EQ(main->getContentSize().height, AllianceWarTitleWidget::kAttackHeight);
    // Kept as a number, because the same title widget is resized when the screen turns to the
    // defence.
    const float rallyHeight = title->getContentSize().height;

    // The player's own city defended: the reinforce button shows, dim, and the head is taller.
    ValueMap defence = rally({});
    // A new id makes this a second war beside number 5. With the alliance ids swapped, alliance 7
    // now defends, and def_uid makes the city the player's own.
    defence["id"] = 6;
    defence["type"] = 4;
    defence["att_alliance_id"] = "9";
    defence["def_alliance_id"] = "7";
    defence["def_uid"] = "me";
    defence["def_troops_total"] = 300;
    defence["def_troops_max"] = 900;
    AllianceDataManager::getInstance()->addAllianceWarData(defence);
    // Turns the open screen to the other war without closing it. The reply then brings the marches
    // of war 6.
    screen->updateWarDetail(6);
    reply(defence, {Value(march(91, "ally", 16)), Value(march(92, "friend", 16))});
    // A defence counts the defender's troops. The record still holds the attacker's 1'500 and
    // 40'000 from rally(), and these must not appear.
    EXPECT_EQ(test::textOf(main, "Label_5"), "300/900");
    EXPECT_TRUE(shown(main, "Button_9"));
    // Visible but dim because the city is the player's own. When a friend's city is defended, as
    // in the test of the free places, the same button is bright.
    EXPECT_FALSE(bright(main, "Button_9"));
    EXPECT_FLOAT_EQ(main->getContentSize().height, AllianceWarTitleWidget::kDefenceHeight);
    // The whole head grows by exactly as much as its main panel, so the part outside that panel
    // keeps its height.
    EXPECT_FLOAT_EQ(title->getContentSize().height - rallyHeight,
                    AllianceWarTitleWidget::kDefenceHeight - AllianceWarTitleWidget::kAttackHeight);
}

// Wonder 31 gets its row here, while 404 has none. The row's name is a text key, and the label
// shows the words of that key, "Target:", instead of the defender's nickname.
TEST_F(AllianceWarDetailTest, AWonderWithoutItsRowNamesNoTarget) {
    ValueMap war = rally(openSlots(3));
    war["rally_type"] = 15;
    war["wonder_id"] = 31;
    WonderBattleConfig::addWonderBattleConfig({{"id", 31}, {"name", "135169"}, {"order", 1}}, true);
    NewAllianceWarDetailLayer* screen = open(war, {});
    ASSERT_NE(screen, nullptr);
    engine::Widget* main = screen->getTitle()->getMainPanel();
    EXPECT_EQ(test::textOf(main, "Label_9"), "Target:");
    EXPECT_FALSE(shown(main, "Image_15"));
    // The width of Label_3 is cut to a whole number before the gap is added, so a width of 80.6
    // would count as 80. Without the cut the expected place could be off by a fraction.
    EXPECT_FLOAT_EQ(
        ui_get_child_widget(main, "Label_9")->getPositionX(),
        static_cast<float>(static_cast<int32_t>(ui_get_child_widget(main, "Label_3")->getContentSize().width) +
                           AllianceWarTitleWidget::kWonderNameGap));
    war["wonder_id"] = 404;
    AllianceDataManager::getInstance()->addAllianceWarData(war);
    // The war is stored again under the same id and the title is refreshed directly. The name of
    // wonder 31 has to be cleared, not just left unset, or the old target would remain on view.
    screen->getTitle()->updateWarTitle(kWar);
    EXPECT_EQ(test::textOf(main, "Label_9"), "");
}

TEST_F(AllianceWarDetailTest, ATeamDefenceListsItsMarchesThenTheFreePlaces) {
    ValueMap defence = rally({});
    defence["type"] = 4;
    defence["att_alliance_id"] = "9";
    defence["def_alliance_id"] = "7";
    defence["def_uid"] = "friend";
    NewAllianceWarDetailLayer* screen = open(defence, {Value(march(91, "ally", 16)), Value(march(92, "friend", 16))});
    ASSERT_NE(screen, nullptr);
    Slots* list = screen->getList();
    const int32_t places = list->getSlotCount();
    // With fewer than two places the resize below would cut marches from the expected list instead
    // of filling it up.
    ASSERT_GE(places, 2);
    std::vector<int32_t> expected{91, 92};
    // Keeps the two march ids and fills the rest with the empty mark: with five places the list
    // would be 91, 92 and three empty ones.
    expected.resize(static_cast<size_t>(places), Slots::EMPTY_SLOT_ID);
    EXPECT_EQ(list->getEntries(), expected);
    // The city belongs to "friend", so the player can send help there.
    EXPECT_TRUE(bright(screen->getTitle()->getMainPanel(), "Button_9"));
}

TEST_F(AllianceWarDetailTest, AMarchOpensToItsTroopsAndAPushShutsItAgain) {
    ValueMap troops{{"200101", 100}, {"200201", 50}, {"200301", 20}, {"999999", 5}};
    NewAllianceWarDetailLayer* screen =
        open(rally({Value(slot(1, "ally", "Ally")), Value(slot(0))}), {Value(march(81, "ally", 16, troops))});
    ASSERT_NE(screen, nullptr);
    Row* row = rows(screen)[0];
    ASSERT_EQ(row->getState(), Row::kArrived);
    EXPECT_EQ(test::textOf(row->getLayout(), "Label_7"), "Arrived");
    // The total takes in the unknown kind too: 100 + 50 + 20 + 5 = 175, although that kind gets no
    // row of its own when the march is opened.
    EXPECT_EQ(test::textOf(row->getLayout(), "Label_6"), "Troops: 175");
    tapOn(row->getLayout());
    // Fetched again after the tap, since the redraw may have given the entry to another row
    // widget.
    row = rows(screen)[0];
    EXPECT_TRUE(row->isExpanded());
    // Three kinds have a row; the unknown one is left out.
    EXPECT_EQ(row->getTroopRows().size(), 3U);
    // Each of the three troop rows adds 35, and a fixed 60 comes on top, so the open row is 165
    // taller than the shut one.
    EXPECT_FLOAT_EQ(screen->getList()->getHeights()[0], Row::getNormalHeight() + 35 * 3 + 60);
    tapOn(row->getLayout());
    EXPECT_FLOAT_EQ(screen->getList()->getHeights()[0], Row::getNormalHeight());
    tapOn(rows(screen)[0]->getLayout());
    ASSERT_TRUE(rows(screen)[0]->isExpanded());

    // The row was opened a third time so that the push meets it open. Both the row and the height
    // kept by the list must go back, or the row would be shut inside a space that is too tall.
    push("paw", {{"operation", "UPDATE"}, {"war_id", kWar}, {"war_data", rally({Value(slot(1, "ally", "Ally"))})}});
    frames(2);
    EXPECT_FALSE(rows(screen)[0]->isExpanded());
    EXPECT_FLOAT_EQ(screen->getList()->getHeights()[0], Row::getNormalHeight());
}

TEST_F(AllianceWarDetailTest, ABoostOfAMarchThatLeftOpensNothing) {
    NewAllianceWarDetailLayer* screen =
        open(rally({Value(slot(1, "ally", "Ally")), Value(slot(0))}), {Value(march(81, "ally", 15))});
    ASSERT_NE(screen, nullptr);
    // The list holds no march with this id, as when a march leaves between the drawing of its
    // button and the tap. Neither the boost screen nor a queue for it may be set.
    screen->getList()->onBoostClicked(404);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::BoostLayer), nullptr);
    EXPECT_EQ(screen->getList()->getBoostQueue(), nullptr);
    tapIn(rows(screen)[0]->getLayout(), "Button_11");
    frames(2);
    ASSERT_NE(screen->getList()->getBoostQueue(), nullptr);
    EXPECT_EQ(screen->getList()->getBoostQueue()->getId(), 131);
    EXPECT_NE(main->find(ScreenId::BoostLayer), nullptr);
}

TEST_F(AllianceWarDetailTest, TheDetailClosesWithTheWarListAndTheAllianceOnceTheWarIsOverOrGone) {
    ValueMap war = rally(openSlots(3));
    // Only 300 milliseconds remain, so the one second that passes further down goes beyond the
    // end.
    war["endtime"] = now() + 300;
    NewAllianceWarDetailLayer* screen = open(war, {});
    ASSERT_NE(screen, nullptr);
    main->showNewAllianceWarLayer();
    frames(2);
    // Shows the detail once more after the war list was opened, so that both screens are there
    // when the war runs out.
    main->showNewAllianceWarDetailLayer();
    frames(2);
    socket->takeSent();
    seconds(1);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::NewAllianceWarDetailLayer), nullptr);
    EXPECT_EQ(main->find(ScreenId::NewAllianceWarLayer), nullptr);
    const auto unsubscribed = sent("swdu");
    ASSERT_FALSE(unsubscribed.empty());
    // The last "swdu" is the one looked at, because more than one may have gone out since the list
    // was cleared.
    EXPECT_EQ(try_get_int_value(unsubscribed.back(), "type"), 1);

    // War 5 is stored anew with ten minutes to go, so time cannot close the screen in this half.
    screen = open(rally(openSlots(3)), {});
    ASSERT_NE(screen, nullptr);
    // The removal of another war comes first. The screen must compare the id, or any removed war
    // would close it.
    push("paw", {{"operation", "DEL"}, {"war_id", 404}});
    frames(2);
    EXPECT_NE(main->find(ScreenId::NewAllianceWarDetailLayer), nullptr);
    push("paw", {{"operation", "DEL"}, {"war_id", kWar}});
    frames(2);
    EXPECT_EQ(main->find(ScreenId::NewAllianceWarDetailLayer), nullptr);
}

}  // namespace
}  // namespace alliance_war_detail
