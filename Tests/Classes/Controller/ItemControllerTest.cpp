/*
 * Checks how the item controller answers questions about item ids and how it decides whether a use
 * may go ahead. Tests put the player in a state by adding items, marches, buffs or effects to the
 * data singletons, then call the controller and compare return values, callback counts, posted
 * notifications, shown texts and sent commands. Ids come either from a search of the loaded
 * configuration or from constants that the configuration must contain. Posts and commands are
 * drained when taken, so each later expectation covers only what happened since the previous take.
 */
#include "Classes/Controller/ItemController.h"

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Item/SpeedUpItems.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Tests/Classes/Controller/ControllerTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

namespace {

class ItemControllerTest : public test::ControllerTest {
protected:
    ItemController* items = ItemController::getInstance();

    /// The first item of the bag's table whose use-all kind is `kind`.
    static int32_t itemOfUseAll(int32_t kind) {
        // An id counts only if it has both a description and a configuration, because callers
        // dereference both.
        for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
            if (desc->getUseAll() == kind && ItemConfig::getItemConfig(id)) return id;
        }
        // 0 means that no item has this kind; callers assert against it before using the id.
        return 0;
    }
    static void hold(int32_t itemId, int32_t count) {
        // The item id doubles as the record's own id, so different items are held under different
        // record ids.
        GameUser::getInstance()->addItem({{"id", itemId}, {"uid", "i"}, {"item_id", itemId}, {"item_nums", count}});
    }
};

TEST_F(ItemControllerTest, KindsOneTwoFourAndFiveAreUsedInBatches) {
    // The list includes the gaps at 0 and 3 and a value beyond each end, so a plain range check
    // such as 1 to 5 would fail on 3.
    const std::pair<int32_t, bool> cases[] = {{0, false}, {1, true}, {2, true},  {3, false},
                                              {4, true},  {5, true}, {6, false}, {-1, false}};
    for (const auto& [kind, batch] : cases) EXPECT_EQ(ItemController::isUseAll(kind), batch) << kind;
}

TEST_F(ItemControllerTest, TheBatchLimitFollowsTheKindsEffect) {
    const int32_t item = itemOfUseAll(1);
    ASSERT_NE(item, 0);
    // Not held: nothing; held without the effect: -2; with it: its value.
    EXPECT_EQ(ItemController::getUseAllCount(item), 0);
    hold(item, 3);
    // -2 is distinct from the 0 of an item that isn't held: the item is there, but no effect sets
    // a limit.
    EXPECT_EQ(ItemController::getUseAllCount(item), -2);
    // The limit is the effect's value, not the number held: with 3 items and a value of 50 the
    // answer is 50.
    EffectDataManager::getInstance()->addEffectData({{"id", 1}, {"uid", "e"}, {"effect_id", 13}, {"effect_value", 50}});
    EXPECT_EQ(ItemController::getUseAllCount(item), 50);
    EXPECT_EQ(ItemController::getUseAllCount(999999), 0);
}

TEST_F(ItemControllerTest, NamesColoursAndCountsFollowTheKindOfTheId) {
    int32_t gemId = 0;
    for (const auto& [id, gem] : GemConfig::getGemConfigs()) {
        // Only a gem without an item description will do, so that the lookups below must be
        // answered from the gem table. The loop doesn't stop at a match, so the last one is kept.
        if (!ItemDesc::getItemDesc(id)) gemId = id;
    }
    ASSERT_NE(gemId, 0);
    const auto gem = GemConfig::getGemConfig(gemId);
    EXPECT_TRUE(ItemController::isGem(gemId));
    EXPECT_FALSE(ItemController::isItem(gemId));
    // With the flag set, the name is wrapped in a text that takes the colour plus one: a gem of
    // colour 0 is shown with "1".
    EXPECT_EQ(ItemController::getItemName(gemId, true),
              tr("900307", std::to_string(gem->getColor() + 1), tr(gem->getName())));
    EXPECT_EQ(ItemController::getItemName(gemId, false), tr(gem->getName()));
    EXPECT_EQ(ItemController::getItemColor(gemId), gem->getColor());
    EXPECT_EQ(ItemController::getItemIcon(gemId), gem->getIcon());

    const int32_t plain = itemOfUseAll(1);
    // The -1 expected below is the answer for an item that is not equipment, so the sample must
    // not be equipment.
    ASSERT_NE(ItemConfig::getItemConfig(plain)->getType(), ItemConfig::kEquipment);
    EXPECT_EQ(ItemController::getItemColor(plain), -1);
    EXPECT_EQ(ItemController::getItemIcon(plain), ItemDesc::getItemDesc(plain)->getIconBg());
    EXPECT_FALSE(ItemController::hasItem(plain));
    hold(plain, 2);
    EXPECT_TRUE(ItemController::hasItem(plain));
    EXPECT_EQ(ItemController::getItemNum(plain), 2);
    EXPECT_EQ(ItemController::getItemName(-5, true), "");
    EXPECT_EQ(ItemController::getItemColor(-5), -1);
}

TEST_F(ItemControllerTest, AMagicShieldIsRefusedWhileAMarchAttacks) {
    int32_t used = 0;
    const ItemController::Callback use = [&used] { ++used; };
    // With nothing in the way the use goes ahead.
    items->checkMagicShieldItem(use);
    EXPECT_EQ(used, 1);

    GameUser::getInstance()->addMarchQueue(
        {{"id", 1}, {"uid", GameUser::getInstance()->getId()}, {"status", 1}, {"march_type", 9}, {"identity", 1}});
    // Drops whatever adding the march posted, since the expectation below lists the posts exactly.
    posted.take();
    items->checkMagicShieldItem(use);
    EXPECT_EQ(used, 1);
    EXPECT_THAT(posted.take(), ElementsAre("ui_magic_shield_error_by_attack", "ui_use_all_item_cancel"));
    // The refusal carries no payload; the player is told why all the same.
    EXPECT_THAT(shownTexts(), ElementsAre(tr("W40019")));
}

TEST_F(ItemControllerTest, AShieldThatReplacesARunningShieldPassesTheWarChecksToo) {
    constexpr int32_t kShieldFor24Hours = 1031001, kShieldFor8HoursStatus = 700081;
    // A start of 1 and an end 600 seconds ahead make the buff still running when the shield is
    // used.
    EffectDataManager::getInstance()->addCityBuffData({{"id", 1},
                                                       {"uid", GameUser::getInstance()->getId()},
                                                       {"buff_type", kShieldFor8HoursStatus},
                                                       {"starttime", 1},
                                                       {"endtime", server_timestamp_seconds() + 600}});
    int32_t used = 0;
    const auto useShield = [&] { items->useItem(ItemConfig::getItemConfig(kShieldFor24Hours), [&] { ++used; }, {}); };
    // The question comes first; with nothing in the way, its OK uses the shield.
    useShield();
    EXPECT_THAT(shownTexts(), ElementsAre(tr("A200027")));
    confirmTop();
    EXPECT_EQ(used, 1);

    GameUser::getInstance()->addMarchQueue(
        {{"id", 1}, {"uid", GameUser::getInstance()->getId()}, {"status", 1}, {"march_type", 9}, {"identity", 1}});
    posted.take();
    useShield();
    // The march posts no refusal yet: the replacement question comes first, and the war checks run
    // only after its OK.
    EXPECT_THAT(posted.take(), IsEmpty());
    confirmTop();
    EXPECT_EQ(used, 1);
    // Confirming the dialog may post other names as well, so only the presence of these two is
    // required.
    EXPECT_THAT(posted.take(), IsSupersetOf({"ui_magic_shield_error_by_attack", "ui_use_all_item_cancel"}));
}

TEST_F(ItemControllerTest, AShieldWithCapturedHeroesAsksFirst) {
    GameUser::getInstance()->addTips({{"has_capture", true}});
    ASSERT_TRUE(GameUser::getInstance()->hasCapturedGenerals());
    int32_t used = 0;
    items->checkMagicShieldItem([&used] { ++used; });
    // The callback waits for the answer and runs only once the question is confirmed.
    EXPECT_EQ(used, 0);
    EXPECT_THAT(shownTexts(), ElementsAre(tr("A40010")));
    confirmTop();
    EXPECT_EQ(used, 1);
}

TEST_F(ItemControllerTest, AGiftBagReplyCountsOnlyWhenItComesInTime) {
    items->getGiftBagFromServer(1000010);
    EXPECT_THAT(takeCommands(), ElementsAre("gsg"));
    EXPECT_EQ(items->getPendingGiftItemId(), 1000010);
    // A reply after 3 seconds is ignored and leaves the id pending, while one after 1 second
    // clears it to -1.
    seconds(3);
    notify("exchangeGiftBagDataBack");
    EXPECT_EQ(items->getPendingGiftItemId(), 1000010);

    // A new request replaces the id still pending from the ignored reply, and its own time is
    // counted afresh.
    items->getGiftBagFromServer(1000011);
    seconds(1);
    notify("exchangeGiftBagDataBack");
    EXPECT_EQ(items->getPendingGiftItemId(), -1);
}

TEST_F(ItemControllerTest, AnItemHeldAndUsedWithoutAskingIsUsedAtOnce) {
    constexpr int32_t kSurveyorsPlan = 1000090;
    int32_t used = 0;
    const auto use = [&] { ++used; };
    // Not held: the buy-and-use dialog's business, which first asks for the item's gift bag.
    items->showBuyItemConfigWnd(kSurveyorsPlan, use, 1, "");
    EXPECT_EQ(used, 0);
    EXPECT_THAT(takeCommands(), ElementsAre("gsg"));
    hold(kSurveyorsPlan, 1);
    // One is held but two are wanted, so this goes to the dialog as well and sends the second
    // "gsg".
    items->showBuyItemConfigWnd(kSurveyorsPlan, use, 2, "");
    EXPECT_EQ(used, 0);
    items->showBuyItemConfigWnd(kSurveyorsPlan, use, 1, "");
    EXPECT_EQ(used, 1);
    // The single command belongs to the call for two; the direct use that followed sent none.
    EXPECT_THAT(takeCommands(), ElementsAre("gsg"));
    // A held item with no callback must simply return; the test passes if this call doesn't crash.
    items->showBuyItemConfigWnd(kSurveyorsPlan, nullptr, 1, "");
}

TEST_F(ItemControllerTest, TheUseAllQuestionNamesTheCount) {
    items->useAllItem(ItemConfig::getItemConfig(itemOfUseAll(1)), 7);
    EXPECT_THAT(shownTexts(), ElementsAre(tr("A60001", 7)));
    items->useAllItem(nullptr, 7);
    // The text of the first question is still listed, so a count of 1 shows that the null item
    // added none.
    EXPECT_EQ(shownTexts().size(), 1U);
}

TEST_F(ItemControllerTest, ASpeedUpServesTheQueuesOfItsKind) {
    // Items of the bag's table, and the queue kinds 1 to 9 for which each is a speed-up.
    constexpr int32_t kAnyJob = 1010101, kConstruction = 1010301, kResearch = 1010401, kMarch = 1010201;
    constexpr int32_t kWoodPack = 1020101;
    // Each position stands for a queue kind and holds its digit if the item serves it, or 0 if
    // not: "123406709" serves all but 5 and 8.
    const std::pair<int32_t, std::string> cases[] = {{kAnyJob, "123406709"},   {kConstruction, "100000000"},
                                                     {kResearch, "020000000"}, {kMarch, "000050000"},
                                                     {kWoodPack, "000000000"}, {999999, "000000000"}};
    for (const auto& [id, expected] : cases) {
        std::string served;
        for (int32_t queue = 1; queue <= 9; ++queue) {
            // 999999 has no description, so the check is also run with a null one and must answer
            // false for each queue.
            served += isQueueTypeValid(ItemDesc::getItemDesc(id), queue) ? static_cast<char>('0' + queue) : '0';
        }
        EXPECT_EQ(served, expected) << id;
        // An item is a speed-up exactly when it serves at least one of the nine queues.
        EXPECT_EQ(ItemController::isSpeedUpItem(id), expected != "000000000") << id;
    }
    // A speed-up is not among the items whose batch use shows a result.
    EXPECT_FALSE(ItemController::showBatchUseResult(kAnyJob));
}

}  // namespace
