// The player's records answer what the tables' rows ask of them (Config/PlayerFacts.h).

#include "Classes/Config/PlayerFacts.h"

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/Event/EventInfoData.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"

namespace {

// These three look the instance up at each call, so a hook reads the records as they are when it
// is asked, not as they were when it was registered.
GameUser& gameUser() { return *GameUser::getInstance(); }
BuildingDataManager& cityBuildings() { return *BuildingDataManager::getInstance(); }
LocalDataManager& deviceSettings() { return *LocalDataManager::getInstance(); }

void provideCityFacts() {
    using namespace player;
    // A type without a building gives 0, so the caller cannot tell it from a building at level 0.
    // FirstBuildingLevel below keeps the two apart.
    HighestBuildingLevel::provide([](int32_t type) {
        const Building::Ptr highest = Building::getHighestLevelBuilding(type);
        return highest ? highest->getLevel() : 0;
    });
    // Takes whichever building getBuildingByType() returns, which need not be the highest. No
    // value means that there is no such building.
    FirstBuildingLevel::provide([](int32_t type) -> std::optional<int32_t> {
        if (const Building::Ptr building = cityBuildings().getBuildingByType(type)) return building->getLevel();
        return std::nullopt;
    });
    HasBuilding::provide([](int32_t type) { return Building::hasBuilding(type); });
    // A record on the plot is not enough: one whose status is kAbsent leaves the plot unbuilt. The
    // search goes on past it, so another record with the same position can still count.
    PlotBuilt::provide([](int32_t plot) {
        return firstRecord(cityBuildings().getBuildings(), [&](const Building& building) {
                   return building.getPos() == plot && building.getStatus() != Building::kAbsent;
               }) != nullptr;
    });
    TrainingMax::provide([](int32_t armId) { return Building::getTrainingMax(armId); });
    TrapTrainingMax::provide([] { return Building::getTrapTrainingMax(); });
    AvatarUnlocked::provide([](int32_t avatarId) { return cityBuildings().isAvatarUnlock(avatarId); });
    City::provide([] {
        const auto city = gameUser().getVillage();
        // Before the player has a village, the stock is a default CityStock rather than an error.
        if (!city) return CityStock{};
        // Filled by position, so the order wood, iron, food, gold, stone must match the members of
        // CityStock. A swap between members of the same type would compile unnoticed.
        return CityStock{city->getWood(), city->getIron(), city->getFood(), city->getGold(), city->getStone()};
    });
    KilledMonsterLevel::provide([]() -> std::optional<int32_t> {
        if (const auto city = gameUser().getVillage()) return city->getKilledMonsterLevel();
        return std::nullopt;
    });
}

void provideHoldingFacts() {
    using namespace player;
    // No value means that the player has no record of the item; a record with a count of 0 gives
    // 0.
    HeldItems::provide([](int32_t itemId) -> std::optional<int64_t> {
        if (const auto item = gameUser().getItem(itemId)) return item->getCount();
        return std::nullopt;
    });
    HeldResource::provide([](int32_t resourceId) {
        const auto held = gameUser().getResource();
        // The 0.0 stands in when the resource record is missing, and as a double it makes the
        // lambda return a double on both paths.
        return held ? held->getUserResource(resourceId) : 0.0;
    });
    FreeSpeedUpSeconds::provide([] { return gameUser().getFreeTime(); });
    // Without account data there is no value, which differs from a largest purchase of 0.
    LargestPurchase::provide([]() -> std::optional<double> {
        if (const auto account = UserDataManager::getInstance()->getUserData()) return account->getPurchasePriceMax();
        return std::nullopt;
    });
    // A science without a record gives no value instead of level 0, so the caller decides what
    // that means.
    ScienceLevel::provide([](int32_t scienceId) -> std::optional<int32_t> {
        if (const auto tech = gameUser().getTechData(scienceId)) return tech->getLevel();
        return std::nullopt;
    });
    LordLevel::provide([]() -> std::optional<int32_t> {
        if (const auto lord = gameUser().getGeneral()) return lord->getLevel();
        return std::nullopt;
    });
    OwnedMaterials::provide([] { return EquipmentDataManager::getInstance()->getOwnedMaterialCounts(); });
    ForgeBusy::provide([] {
        const auto queue = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
        // A missing queue counts as idle; the null test must stay in front of isBusy().
        return queue && queue->isBusy();
    });
    Beast::provide([](int32_t type) -> std::optional<OwnedBeast> {
        if (const auto owned = cityBuildings().getBeastiaryData(type))
            return OwnedBeast{owned->getBeastId(), owned->getQuality()};
        return std::nullopt;
    });
}

void provideStandingFacts() {
    using namespace player;
    // Both parts of an effect are returned together, percent first and then the flat value. An
    // effect without a record gives a default EffectTotal.
    Effect::provide([](int32_t effectId) {
        const auto effect = EffectDataManager::getInstance()->getEffectData(effectId);
        if (!effect) return EffectTotal{};
        // The cast is explicit because brace initialisation rejects a narrowing conversion to
        // double.
        return EffectTotal{effect->getEffectPercent(), static_cast<double>(effect->getEffectValue())};
    });
    // The caller supplies the time, so one moment applies to the whole pass over the buffs.
    RunningCityBuffs::provide([](int64_t now) {
        std::vector<int32_t> running;
        for (const auto& [id, buff] : EffectDataManager::getInstance()->getCityBuffDatas()) {
            // Collects the buff's type, not the id it is stored under. Two running buffs of one
            // type put that type in the list twice.
            if (buff->isRunningAt(now)) running.push_back(buff->getType());
        }
        return running;
    });
    AllianceRank::provide([] { return AllianceDataManager::getInstance()->getMyAlliancePrivilege(); });
    // The first entry with the picture decides, and later ones with the same picture are not
    // looked at. No entry gives no value, so a missing rank is not mistaken for a number.
    YearRank::provide([](int32_t pictureId) -> std::optional<int32_t> {
        for (const YearUserRank& rank : gameUser().getSelfYearUserRanks()) {
            if (rank.getImageResourceId() == pictureId) return rank.getRank();
        }
        return std::nullopt;
    });
    ProvisionOpen::provide([] { return gameUser().isProvisionOpen(); });
    TestMode::provide([] { return GlobalData::getInstance()->isTestMode(); });
    // Translates a group into an event id. If schedule 12 holds event 301 of group 7, asking for 7
    // gives 301, not 12. With several events in the group, the first in the container's order is
    // taken.
    EventOfGroup::provide([](int64_t group) {
        const auto events = EventDataManager::getInstance()->getEventInfoDatas();
        // The same -1 answers for a missing event list and for a group without an event. It is a
        // plain int, and the lambda's other returns must have that same type, as none is declared.
        if (!events) return -1;
        for (const auto& [scheduleId, event] : *events) {
            if (event->getGroup() == group) return event->getEventId();
        }
        return -1;
    });
}

void provideTutorialAndDeviceFacts() {
    using namespace player;
    Tutorial::provide([] { return TutorialProgress{gameUser().getGuide(), gameUser().getAbPlan()}; });
    // Copies the marks into pairs of guide id and times, in the order of the user's list. Repeated
    // guide ids are kept and not added up.
    TriggerMarks::provide([] {
        std::vector<std::pair<int32_t, int32_t>> marks;
        for (const UserTriggerMark& mark : gameUser().getUserTriggerMarksList())
            marks.emplace_back(mark.getGuideId(), mark.getTimes());
        return marks;
    });
    LocalTriggerTimes::provide([](const std::string& trigger) { return deviceSettings().getGuideTrigger(trigger); });
    BlogLastOpened::provide([](int32_t blogId) { return deviceSettings().getBlogLastOpenTime(blogId); });
    // A sheet counts as seen when its token is above 0, so 0 and negative tokens both read as
    // unseen.
    SheetSeen::provide([](int32_t sheetId) { return deviceSettings().getSheetNewToken(sheetId) > 0; });
    // Unlike the other hooks here, this one changes the settings instead of answering a question.
    MarkSheetSeen::provide([](int32_t sheetId) { deviceSettings().setSheetNewToken(sheetId); });
    ChosenLanguage::provide([] { return deviceSettings().getNowLanguage(); });
}

// The initialiser does the work by passing all four groups to provideHooks(); the value itself is
// not read, hence maybe_unused. The groups only register functions and touch no player record
// themselves, so their order among each other does not matter.
[[maybe_unused]] const bool kPlayerFactsProvided = provideHooks([] {
    provideCityFacts();
    provideHoldingFacts();
    provideStandingFacts();
    provideTutorialAndDeviceFacts();
});

}  // namespace
