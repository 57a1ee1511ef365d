// The controllers that answer from tables and records: mail titles, armies, alliance flows, prices, pictures, VIP
// bounds, the quest hub and the event notices.

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Controller/GameEventController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/MailController.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/TaskController.h"
#include "Classes/Controller/VipController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Event/NewEventRewardScrollLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Tests/Classes/Controller/ControllerTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Adds nothing of its own: the recorder, the layer and the helpers that read texts and commands
// are all inherited.
class SmallControllersTest : public test::ControllerTest {};

// The first number is the sub status and the second the status. The pairs 9/7 and 9/8 differ only
// in the status, so under sub status 9 the status picks the title.
TEST_F(SmallControllersTest, BattleReportsAreNamedByTheirSubStatusThenTheirStatus) {
    const struct {
        int32_t first, second;
        std::string title;
    } cases[] = {{1, 5, "131002"}, {5, 1, "131026"}, {9, 7, "131028"}, {9, 8, "131002"}, {0, 3, "131042"}};
    for (const auto& entry : cases) {
        EXPECT_EQ(MailController::getBattleReportTitle(entry.first, entry.second), entry.title)
            << entry.first << " " << entry.second;
    }
    // A null report must give a default title and picture instead of being dereferenced. The title
    // is the one that the pairs 1/5 and 9/8 get too.
    EXPECT_EQ(MailController::getBattleReportTitle(std::shared_ptr<BattleReport>()), "131002");
    EXPECT_EQ(MailController::getBattleReportImage(std::shared_ptr<BattleReport>()), "image_mail_2");
}

// The head count alone, 2,100,000,000, still fits in 32 bits, whose limit is 2,147,483,647. Only
// the multiplication by a load of 2 or more goes past it, to at least 4,200,000,000.
TEST_F(SmallControllersTest, ArmiesAreCountedWithoutOverflowAndReservedMarchesAreLeftOut) {
    ArmDesc::table().load();
    std::shared_ptr<ArmDesc> troop;
    // The last row with a load above 1 is kept. With a load of 1 the total would fit in 32 bits
    // and the test would prove nothing.
    for (const auto& [id, row] : ArmDesc::table().all()) {
        if (row->getLoad() > 1) troop = row;
    }
    ASSERT_TRUE(troop);
    GameUser::getInstance()->addBarrackDatas(
        {ValueMap{{"soldier_id", troop->getId()}, {"soldier_nums", 2'000'000'000}, {"military_nums", 100'000'000}}});
    // The load counts both the soldiers at home and those in military_nums, and the expected value
    // is widened before it is multiplied so that it can't overflow itself.
    EXPECT_EQ(BattleController::getAllLoad(), int64_t{troop->getLoad()} * 2'100'000'000);
    // The 100,000,000 of military_nums are part of the load above but are not available.
    EXPECT_EQ(BattleController::getAvailableCount(), 2'000'000'000);

    const std::string uid = GameUser::getInstance()->getId();
    // Both marches belong to the player and have the same status, so the identity alone decides: 2
    // is left out of the count, 1 is counted.
    GameUser::getInstance()->addMarchQueue({{"id", 1}, {"uid", uid}, {"status", 1}, {"identity", 2}});
    GameUser::getInstance()->addMarchQueue({{"id", 2}, {"uid", uid}, {"status", 1}, {"identity", 1}});
    EXPECT_EQ(BattleController::getMarchingQueueCount(), 1);
    EXPECT_EQ(BattleController::getInjuredCount(), 0);
}

TEST_F(SmallControllersTest, ATroopIsTrainableOnceUnlockedAndItsBuildingStands) {
    ArmDesc::table().load();
    std::shared_ptr<ArmDesc> troop;
    // The troop must need a building but no science, so that the building is the one condition
    // that changes during the test and the research check can pass without any research.
    for (const auto& [id, row] : ArmDesc::table().all()) {
        if (!row->getNeedBuilding().empty() && row->getNeedScience().empty()) troop = row;
    }
    ASSERT_TRUE(troop);
    // The need is written as the building's id, a semicolon and the level, which is why exactly
    // two numbers are required before either is used.
    const std::vector<int32_t> need = getIntVectorFromString(troop->getNeedBuilding(), ";");
    ASSERT_EQ(need.size(), 2U);
    BarrackData record;
    record.setSoldierId(troop->getId());
    // The record is unlocked from the start, so the refusals that follow come from the building
    // alone.
    record.setUnlock(1);
    // A building the city has never built meets no level.
    int32_t level = -1;
    EXPECT_FALSE(BattleController::isSoldierTrainingBuildingOK(record, level));
    // A failed check reports the level that is needed through its second argument, in place of the
    // -1 put there before.
    EXPECT_EQ(level, need[1]);
    EXPECT_FALSE(BattleController::isSoldierUnlock(record));
    addBuildings({ValueMap{{"id", 1}, {"itemid", need[0]}, {"level", need[1]}, {"status", 0}}});
    EXPECT_TRUE(BattleController::isSoldierUnlock(record));
    int32_t science = -1;
    EXPECT_TRUE(BattleController::isSoldierTrainingResearchOK(record, science));
    // The out argument is left untouched when no science is needed, so a caller has to initialise
    // it.
    EXPECT_EQ(science, -1);
    // The building still stands here: a record that is not unlocked is refused whatever the city
    // has.
    record.setUnlock(0);
    EXPECT_FALSE(BattleController::isSoldierUnlock(record));
}

// The detail request only stores the war's id. The id is held until the list reports that it is
// shown, which consumes it, so a second report of the list has nothing left to open.
TEST_F(SmallControllersTest, AWarsDetailFollowsItsListOnce) {
    AllianceController* alliance = AllianceController::getInstance();
    // Zero means that no detail is pending, so a request for war 0 leaves nothing behind.
    notify("ui_alliance_war_detail_show", {{"war_id", 0}});
    EXPECT_EQ(alliance->getPendingWarId(), 0);
    // The list may also be shown with nothing pending. This must not disturb the request for war
    // 12 that comes next.
    notify("ui_alliance_war_showed");
    notify("ui_alliance_war_detail_show", {{"war_id", 12}});
    EXPECT_EQ(alliance->getPendingWarId(), 12);
    notify("ui_alliance_war_showed");
    EXPECT_EQ(alliance->getPendingWarId(), 0);

    // A rally leaves room for what its attackers still lack.
    const auto rally = makeRecord<AllianceWarData>({{"type", 2}, {"att_troops_max", 1000}, {"att_troops_total", 900}});
    // The attackers lack 1000 - 900 = 100 troops, so the march may take 100, or less if the
    // player's own limit is lower.
    EXPECT_EQ(AllianceController::getMarchingMax(rally), std::min(Building::getMarchingMax(), 100));
    // Without a rally only the player's own limit counts.
    EXPECT_EQ(AllianceController::getMarchingMax(nullptr), Building::getMarchingMax());
}

TEST_F(SmallControllersTest, AKingMayNotDismissHisAlliance) {
    GameUser* user = GameUser::getInstance();
    // The player becomes king by a record for his own server that carries his own id as
    // kingdom_uid.
    WorldDataManager::getInstance()->addKingdomWarData(
        {{"server_id", user->getWorldServerId()}, {"kingdom_uid", user->getId()}});
    AllianceController::getInstance()->doWhenAlliaceManageConfigClick(1300, "menu");
    // The refusal has to be the only text: a further one, such as a question to confirm, would
    // fail the match.
    EXPECT_THAT(takeShownTexts(), ElementsAre(tr("W30024")));
}

TEST_F(SmallControllersTest, StorePricesKeepTheFirstOfEachIdAndFallBackToDollars) {
    PayController* pay = PayController::getInstance();
    notify("payment_product_query",
           {{"list", ValueVector{ValueMap{{"id", "gold_1"}, {"price", "4,99 €"}, {"currency", "EUR"}},
                                 ValueMap{{"id", "gold_1"}, {"price", "9,99 €"}}, Value(3)}}});
    // The second gold_1, at 9,99 €, is ignored, and the entry that is a plain number and no map is
    // skipped. One product remains of the three entries.
    EXPECT_EQ(pay->getLocalPrice("gold_1", 4.99), "4,99 €");
    EXPECT_EQ(pay->getProducts().size(), 1U);
    // An empty list keeps what is known; a new one replaces it.
    notify("payment_product_query", {{"list", ValueVector{}}});
    EXPECT_EQ(pay->getLocalPrice("gold_1", 4.99), "4,99 €");
    notify("payment_product_query", {{"list", ValueVector{ValueMap{{"id", "gold_2"}, {"price", "1 €"}}}}});
    // The list with gold_2 alone has dropped gold_1, so the price now comes from the amount passed
    // in and no longer from the store.
    EXPECT_EQ(pay->getLocalPrice("gold_1", 0.99), "$0.99");
    // A whole amount is written without decimals: 5.0 gives $5, while 0.99 above keeps both
    // digits.
    EXPECT_EQ(pay->getLocalPrice("gold_3", 5.0), "$5");
}

TEST_F(SmallControllersTest, SharedPicturesAndBounds) {
    EXPECT_EQ(ResourceController::getResourceSmallIcon(1), "wood_icon");
    EXPECT_EQ(ResourceController::getResourceBuffIcon(6), "gold_icon");
    // A type without a picture gives an empty name, so callers must be ready for one.
    EXPECT_EQ(ResourceController::getResourceSmallIcon(7), "");
    // Ranks 0 and 6, just outside 1 to 5, both fall back to the picture of rank 1.
    EXPECT_EQ(ResourceController::getAlliancePrivilegeIcon(0), "icon_rank_1");
    EXPECT_EQ(ResourceController::getAlliancePrivilegeIcon(6), "icon_rank_1");
    EXPECT_EQ(ResourceController::getAlliancePrivilegeIcon(5), "icon_rank_5");
    // The two backgrounds have different defaults for quality 0: icon_bg1 for the square one and
    // icon_bg7 for the circle.
    EXPECT_EQ(ResourceController::getQualityBackground(0), "icon_bg1");
    EXPECT_EQ(ResourceController::getQualityBackgroundCircle(0), "icon_bg7");
    EXPECT_EQ(ResourceController::getEventRankIcon(3), "rank3_icon");
    EXPECT_EQ(ResourceController::getGearColor(3), (engine::Color{70, 175, 255, 255}));
    EXPECT_EQ(ResourceController::getGearColor(9), (engine::Color{135, 135, 135, 255}));
    EXPECT_EQ(ResourceController::getInstance()->getBackgroundMusic(), "audio/city.mp3");
    // The VIP view goes two levels beyond the highest level, so this bound must not be used to
    // look up a level that exists.
    EXPECT_EQ(VipController::getMaxViewLevel(), VipController::getMaxLevel() + 2);
    EXPECT_EQ(TaskController::getTaskTypeIcon(2), "quest_vip_icon");
    EXPECT_EQ(TaskController::getTaskTypeIcon(7), "quest_city_icon");
}

TEST_F(SmallControllersTest, AnOpenQuestHubIsOnlyRefreshed) {
    TaskController* tasks = TaskController::getInstance();
    tasks->setTaskEntranceOpened(true);
    // Empties the recorder, so that whatever the setter posted is not taken for the effect of the
    // opening.
    posted.take();
    tasks->openTaskEntranceLayer();
    EXPECT_THAT(posted.take(), ElementsAre("ui_refresh_task_entrace_layer"));
}

TEST_F(SmallControllersTest, ARoomNoticeExplainsAndForgetsTheOwnRoom) {
    // The controller has to exist before the notice is posted, because it is the one that reacts
    // to it.
    GameEventController::getInstance();
    LocalDataManager* local = LocalDataManager::getInstance();
    local->setUserDefinedRoomName("mine");
    local->setUserDefinedRoomId("r1");
    local->setUserDefinedRoomType(2);

    // A notice about another room is explained to the player, but his own room stays stored.
    notify("ui_room_notice_event", {{"room_name", "other"}, {"operation", 32903}});
    EXPECT_THAT(takeShownTexts(), ElementsAre(game::ui::getText("W60035", "%s", "other")));
    EXPECT_EQ(local->getUserDefinedRoomId(), "r1");

    posted.take();
    notify("ui_room_notice_event", {{"room_name", "mine"}});
    EXPECT_THAT(takeShownTexts(), ElementsAre(game::ui::getText("W60033", "%s", "mine")));
    // Leaving is announced twice, before and after, and both follow the notice itself. Listeners
    // can rely on this order.
    EXPECT_THAT(posted.take(),
                ElementsAre("ui_room_notice_event", "ui_leave_custom_channle_before", "ui_leave_custom_channle_after"));
    EXPECT_EQ(local->getUserDefinedRoomName(), "");
    EXPECT_EQ(local->getUserDefinedRoomId(), "");
    EXPECT_EQ(local->getUserDefinedRoomType(), 0);
}

TEST_F(SmallControllersTest, AnAllianceRankRewardOpensForThatRankOfThatKind) {
    // The event id, the kind of row, the rank, then the alliance's name.
    GameEventController::getInstance()->showAllianceRankRewardInfoWindow(7, 3, 2, "(IRW)Iron Wardens");
    // The count is asserted first because back() on an empty list is undefined.
    ASSERT_EQ(layer->getWindows().size(), 1u);
    // The cast gives null if some other window was opened, and the next line stops the test before
    // the pointer is used.
    auto* window = dynamic_cast<NewEventRewardInfoWindow*>(layer->getWindows().back());
    ASSERT_TRUE(window && window->getList());
    EXPECT_EQ(window->getList()->getItemType(), 3);
    EXPECT_EQ(window->getList()->getRank(), 2);
}

TEST_F(SmallControllersTest, APresetSkillPageOpensOnlyForALord) {
    // The precondition of the test: the user has no lord yet, so there is nobody whose skills the
    // page could show.
    ASSERT_FALSE(GameUser::getInstance()->getGeneral());
    posted.take();
    HeroController::getInstance()->openPreSetSkillLayer(GameUser::getInstance()->getId(), 1);
    EXPECT_THAT(posted.take(), IsEmpty()) << "no empty page without the lord";
}

TEST_F(SmallControllersTest, ABagWithoutDataStartsNoPurchase) {
    // No bag has this id. The purchase must end without a message to the player and without a
    // request to the server.
    RechargeController::getInstance()->buyProduct(424242);
    EXPECT_THAT(shownTexts(), IsEmpty());
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(SmallControllersTest, ARandomMoveWithATimedTeleportAsksWithoutLookingAtTheGold) {
    constexpr int32_t kRandomTeleport = 1000010;
    GameUser* user = GameUser::getInstance();
    ASSERT_TRUE(ItemConfig::getItemConfig(kRandomTeleport));
    ASSERT_GT(ItemConfig::getItemConfig(kRandomTeleport)->getPrice(), 0);
    user->addGeneral({{"target_id", user->getId()}, {"status", 0}});
    // The player can't afford the item. If the gold were looked at, the shortage would show up in
    // the texts checked below.
    ASSERT_LT(user->getVillage()->getDiamond(), ItemConfig::getItemConfig(kRandomTeleport)->getPrice());
    // The only copy is a timed one; the bag offers it for use like any other.
    user->addItem({{"id", 7},
                   {"uid", user->getId()},
                   {"item_id", kRandomTeleport},
                   {"item_nums", 1},
                   {"end_time", server_timestamp() + 3600000}});
    // The lookup by item id does not find the timed copy, so a check that used it alone would
    // conclude that the player has no teleport and would turn to the gold.
    ASSERT_FALSE(user->getItem(kRandomTeleport));
    posted.take();
    WorldController::getInstance()->confirmMoveCity(kRandomTeleport);
    EXPECT_THAT(shownTexts(), ElementsAre(tr("A20004"))) << "the move is asked, not the gold";
    EXPECT_THAT(posted.take(), IsEmpty()) << "nothing cancels the move";
    confirmTop();
    // The command goes out only after the player has confirmed, and only once.
    EXPECT_THAT(takeCommands(), ElementsAre("ui"));
}

}  // namespace
