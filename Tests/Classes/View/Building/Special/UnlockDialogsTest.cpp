// The unlock dialogs of the beastiary, the showroom, the temple, the black market and the avatar hall, as the city
// opens them.

#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/AvatarHall/AvatarUnlockDialog.h"
#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

// A row tells the tests what differs between the dialogs. Each TEST_P below runs once for every
// row, so a new dialog is covered by adding a row to kCases.
struct UnlockCase {
    const char* name;
    ScreenId screen;
    // show and close are static functions of the dialog classes, so a row can hold them as plain
    // pointers. The tests work through these and BuildingUnlockDialog and name no concrete dialog.
    void (*show)();
    void (*close)();
    int32_t buildingType;
    // The text key of the title. Its first four characters are also the prefix of the key for the
    // free button's caption: "144500" gives "1445" + "03" = "144503".
    const char* title;
    const char* freeSwitch;
    int32_t item;
    int32_t needed;
    /// The stronghold level that the free unlock needs.
    int32_t freeLevel;
    /// The special gift bag sold while the player holds too few; none: the missing items are sold.
    const char* giftBag;
};

// The numbers are used with one taken off: freeLevel - 1 is the stronghold that is too low, needed
// - 1 the stock that is too small. With the avatar hall's single item the second is 0, so its
// player then holds none.
const UnlockCase kCases[] = {
    {"Beastiary", ScreenId::BeastUnlockDialog, &BeastUnlockDialog::showWindow, &BeastUnlockDialog::closeLayer,
     BuildingType::kBeastiary, "144500", "beastiary_free", 1000420, 5, 7, "unlock_pound"},
    {"Showroom", ScreenId::ShowroomUnlockDialog, &ShowroomUnlockDialog::showWindow, &ShowroomUnlockDialog::closeLayer,
     BuildingType::kShowroom, "144600", "showroom_free", 1000424, 5, 9, "unlock_showroom"},
    {"Temple", ScreenId::TempleUnlockDialog, &TempleUnlockDialog::showWindow, &TempleUnlockDialog::closeLayer,
     BuildingType::kTemple, "144700", "temple_free", 1000425, 5, 9, "unlock_temple"},
    {"BlackMarket", ScreenId::BlackMarketUnlockDialog, &BlackMarketUnlockDialog::showWindow,
     &BlackMarketUnlockDialog::closeLayer, BuildingType::kBlackMarket, "144900", "blackmarket_free", 1000426, 5, 6, ""},
    // The avatar hall speaks with the temple's texts and offers its bag.
    {"AvatarHall", ScreenId::AvatarUnlockDialog, &AvatarUnlockDialog::showWindow, &AvatarUnlockDialog::closeLayer,
     BuildingType::kAvatarHall, "144700", "avatarhall_free", 1000421, 1, 3, "unlock_temple"},
};

// Runs one dialog against a city, a player's stock and a recorded socket. The usual course is to
// set the stronghold and the items, open with shown(), empty the socket, tap, and then read what
// the tap sent.
class UnlockDialogsTest : public test::AllianceViewTest, public testing::WithParamInterface<UnlockCase> {
protected:
    void standHeadquarters(int32_t level) { test::standBuilding(1, BuildingType::kHeadquarters, level, 1); }
    // Gives the player a count of the row's unlock item. The record id is the last three digits of
    // the item, 1000420 giving 420, so a second call in the same test writes to the same record.
    void hold(int32_t count) {
        const UnlockCase& c = GetParam();
        GameUser::getInstance()->addItem(
            {{"id", c.item % 1000}, {"uid", "me"}, {"item_id", c.item}, {"item_nums", count}, {"end_time", 0}});
    }
    // Opens the row's dialog, lets a frame pass and looks it up by its screen. The result is null
    // when the screen is not there or is of another class, so callers assert on it before use.
    BuildingUnlockDialog* shown() {
        GetParam().show();
        frames(1);
        return dynamic_cast<BuildingUnlockDialog*>(main->find(GetParam().screen));
    }
    bool isOpen() { return main->find(GetParam().screen) != nullptr; }
    // Takes what the socket has sent so far and returns the parameters of the requests with this
    // command. Requests of other commands are dropped with them, so two commands from one tap
    // cannot be read by two calls. Each call sees only what was sent since the last one.
    std::vector<ValueMap> sent(const std::string& command) {
        std::vector<ValueMap> found;
        for (auto& request : socket->takeSent())
            if (request.getCommand() == command) found.push_back(request.getParams());
        return found;
    }
    // Expects a single "ub" since the socket was last read, for this row's building: type 0 is the
    // free unlock, 1 the one paid with items. The ASSERT keeps the index 0 valid, but it leaves
    // only this helper, and the calling test goes on.
    void expectUnlock(int32_t type) {
        const auto unlocks = sent("ub");
        ASSERT_EQ(unlocks.size(), 1u);
        EXPECT_EQ(unlocks[0].at("type").asInt(), type);
        EXPECT_EQ(unlocks[0].at("building_id").asInt(), GetParam().buildingType);
    }
};

TEST_P(UnlockDialogsTest, TheFreeUnlockWaitsForTheStrongholdAndGivesItsButtonBackOnARefusal) {
    const UnlockCase& c = GetParam();
    FunctionDesc::addFunctionDesc({{"id", c.freeSwitch}, {"open", 0}});
    // One level short of the free unlock: 6 for the beastiary, which needs 7.
    standHeadquarters(c.freeLevel - 1);
    hold(0);
    BuildingUnlockDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(test::textOf(dialog->getWindow(), "Label_top"), tr(c.title));
    // A closed switch row still offers the free way: only its presence counts.
    EXPECT_TRUE(dialog->isFreeMode());
    ASSERT_NE(dialog->getFreeButton(), nullptr);
    EXPECT_FALSE(dialog->getFreeButton()->isBright());
    // The caption names the level still to be reached: for the beastiary it is text "144503" with
    // "7" filled in.
    EXPECT_EQ(test::textOf(dialog->getFreeButton(), "Label_down"),
              tr(std::string(c.title, 4) + "03", std::to_string(c.freeLevel)));
    socket->takeSent();
    // One level short: the dimmed free button sends nothing and the dialog stays.
    tapOn(dialog->getFreeButton());
    EXPECT_TRUE(sent("ub").empty());

    standHeadquarters(c.freeLevel);
    hold(0);
    // The raised level is checked on a dialog opened after the change. The old one is closed and a
    // frame passes first, so that shown() does not find the dimmed one again.
    c.close();
    frames(1);
    dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getFreeButton()->isBright());
    socket->takeSent();
    tapOn(dialog->getFreeButton());
    expectUnlock(0);
    EXPECT_TRUE(dialog->isUnlocking());
    // While it waits a second tap repeats nothing.
    tapOn(dialog->getFreeButton());
    EXPECT_TRUE(sent("ub").empty());
    // Refused: the button answers again, and the dialog stays open.
    test::answered("ub");
    // The beastiary's notes serve every dialog here: each row of kCases is refused by this one and
    // confirmed by its counterpart below.
    notify(note::kUnlockBeastiaryFailed, ValueMap{});
    frames(1);
    EXPECT_FALSE(dialog->isUnlocking());
    EXPECT_TRUE(isOpen());
    tapOn(dialog->getFreeButton());
    expectUnlock(0);
    // The confirmation closes it.
    notify(note::kUnlockBeastiaryOk);
    frames(2);
    EXPECT_FALSE(isOpen());
}

// The stronghold is high enough, so it is the missing switch row and not the level that takes the
// free way off. The test therefore needs a FunctionDesc table without the row that the test above
// adds.
TEST_P(UnlockDialogsTest, WithoutTheSwitchTheFreeButtonOnlyCloses) {
    standHeadquarters(GetParam().freeLevel);
    hold(0);
    BuildingUnlockDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isFreeMode());
    EXPECT_EQ(test::textOf(dialog->getFreeButton(), "Label_center"), tr("B100034"));
    socket->takeSent();
    tapOn(dialog->getFreeButton());
    frames(1);
    EXPECT_TRUE(sent("ub").empty());
    EXPECT_FALSE(isOpen());
}

TEST_P(UnlockDialogsTest, EnoughItemsUnlockWithThemAndALostAnswerEndsTheWait) {
    const UnlockCase& c = GetParam();
    // Level 1 is below every freeLevel in kCases, so the unlock here rests on the items alone.
    standHeadquarters(1);
    hold(c.needed);
    BuildingUnlockDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    // The two panels exclude each other: Panel_bt3 stands for enough items, Panel_bt2 for too few.
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_bt3"));
    EXPECT_FALSE(ui_is_visible(dialog->getWindow(), "Panel_bt2"));
    EXPECT_EQ(test::textOf(dialog->getWindow(), "Label_number"), tr("140302", c.needed));
    socket->takeSent();
    tapOn(dialog->getItemButton());
    expectUnlock(1);
    EXPECT_TRUE(dialog->isUnlocking());
    tapOn(dialog->getItemButton());
    EXPECT_TRUE(sent("ub").empty());
    // No answer in 30 seconds: the wait ends and the button is the player's again.
    seconds(31);
    // The 31 seconds go just past the limit of 30. The second request below shows that the button
    // really works again, not only that the flag has fallen.
    EXPECT_FALSE(dialog->isUnlocking());
    tapOn(dialog->getItemButton());
    expectUnlock(1);
}

TEST_P(UnlockDialogsTest, TooFewItemsLeadToThePurchaseAndCloseTheDialog) {
    const UnlockCase& c = GetParam();
    standHeadquarters(1);
    // One item short, which for the avatar hall means none at all. The comparison must therefore
    // count exactly needed as enough and needed - 1 as too few.
    hold(c.needed - 1);
    if (*c.giftBag) {
        RechargeDataManager::getInstance()->addSpecialGiftBagData(
            {{"id", 91}, {"special_name", c.giftBag}, {"name", "R10006"}, {"product_id", "p91"}});
    }
    BuildingUnlockDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_bt2"));
    socket->takeSent();
    tapOn(dialog->getItemButton());
    frames(2);
    // The same item button that sends "ub" with enough items only leads to a purchase here.
    EXPECT_TRUE(sent("ub").empty());
    EXPECT_FALSE(isOpen());
    if (*c.giftBag) {
        // The known bag is offered in place of the store.
        EXPECT_NE(RechargeDataManager::getInstance()->getGiftBagData(91), nullptr);
        EXPECT_EQ(main->find(ScreenId::RechargeLayer), nullptr);
    } else {
        // The missing one is sold, though the player holds as many as are missing.
        EXPECT_NE(main->find(ScreenId::BuyItemConfirmDialog), nullptr);
    }
}

// The item id 999999 stands for an item without a description. The choice of panel and the tap
// must rest on the counts alone.
TEST_P(UnlockDialogsTest, AnUnlockItemWithoutItsDescriptionStillChoosesThePanelByTheCounts) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(GetParam().buildingType);
    ASSERT_NE(desc, nullptr);
    // Puts the building's own unlock item back when the test ends, also when an ASSERT leaves it
    // early. The description comes from the shared config manager, and the tests after this one
    // would otherwise read the changed item.
    struct Restore {
        std::shared_ptr<BuildingDesc> desc;
        std::string item;
        ~Restore() { desc->setUnlockItem(item); }
    } restore{desc, desc->getUnlockItem()};
    // The format is item id, semicolon, count, so the dialog is to ask for 3 of item 999999.
    desc->setUnlockItem("999999;3");
    standHeadquarters(1);
    // The test gives the player none of this item, and 0 of 3 is too few, hence Panel_bt2.
    BuildingUnlockDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_bt2"));
    EXPECT_FALSE(ui_is_visible(dialog->getWindow(), "Panel_bt3"));
    ASSERT_NE(dialog->getItemButton(), nullptr);
    EXPECT_EQ(dialog->getUnlockItemCount(), 3);
    socket->takeSent();
    tapOn(dialog->getItemButton());
    frames(2);
    EXPECT_TRUE(sent("ub").empty());
    EXPECT_FALSE(isOpen());
}

// The names become the last part of the test names, so a run shows for instance .../Temple.
// GoogleTest wants them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buildings, UnlockDialogsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

}  // namespace
