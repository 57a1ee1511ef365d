/*
 * Decides which menu entries are listed, which are active and what a click sets off.
 * getMoreConfigs drops released rows that fail isShow and sorts the rest, while isActive is a
 * separate test built on buildingOf, so a listed entry can still be inactive.
 */
#include "Classes/Config/MoreConfig.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/AppInfo.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Plugin/VAZIZO.h"

template class Table<MoreConfig>;

namespace {

constexpr int32_t kChannelWithoutGiftCodes = 1;

}  // namespace

int32_t MoreConfig::buildingOf(int32_t key) {
    switch (key) {
        case kAcademy: return BuildingType::kAcademy;
        case kBarracks: return BuildingType::kBarracks;
        case kForge: return BuildingType::kIronSmith;
        case kWall: return BuildingType::kWall;
        case kGoldMine: return BuildingType::kGoldMine;
        case kCasino: return BuildingType::kCasino;
        case kGoldStore: return BuildingType::kGoldStore;
        default: return 0;
    }
}

MoreConfig::List MoreConfig::getMoreConfigs() {
    List entries = table().released(Released::More);
    std::erase_if(entries, [](const Ptr& entry) { return !entry->isShow(); });
    return sortedBy(std::move(entries), &MoreConfig::getOrder);
}

bool MoreConfig::isShow() const {
    switch (Key_) {
        // Hidden only if the function is open and the channel is 1; while the function is closed,
        // the entry shows on every channel.
        case kGiftCode: return !FunctionDesc::isOpen("android_cdkey") || getAppChannel() != kChannelWithoutGiftCodes;
        case kTerms:
        case kPrivacy: return player::ProvisionOpen::call();
        case kChangeServer:
        case kRestart: return player::TestMode::call();
        default: return true;
    }
}

bool MoreConfig::isActive() const {
    const int32_t building = buildingOf(Key_);
    // The wall and the casino map to a building, yet count as active without asking whether the
    // player has it.
    if (building == 0 || Key_ == kWall || Key_ == kCasino) return true;
    if (Key_ == kGoldStore && BuildingController::isBuidingLocked(building)) return false;
    return player::HasBuilding::call(building);
}

void MoreConfig::doWhenClick() const {
    // A selection that stopped short is not logged as a click.
    if (!MoreEntrySelected::call(*this)) return;
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "MoreLayer"}, {"2", "key_click"}, {"3", Key_}});
}
