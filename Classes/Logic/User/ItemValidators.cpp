#include "Classes/Logic/User/ItemValidators.h"

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"

namespace {

/// An alliance price at or below this means that the alliance store does not sell the item.
constexpr double kNoPrice = 0.1;

}  // namespace

bool BuyItemValidator::validate() {
    if (getItemNums() < 1) return fail("item num empty");
    const auto item = ItemConfig::getItemConfig(getItemId());
    if (!item) return fail("item config invalid");
    const bool inGemStore = item->isSoldInStore();
    const bool inAllianceStore = item->getPriceAlliance() > kNoPrice;
    if (!inGemStore && !inAllianceStore) return fail("item config price invalid");
    if (inGemStore) {
        const auto village = GameUser::getInstance()->getVillage();
        const double gems = village ? village->getDiamond() : 0;
        return gems >= item->getPrice() * getItemNums() || fail(kTooFewDiamonds);
    }
    const auto cost = static_cast<int32_t>(item->getPriceAlliance() * getItemNums());
    // The alliance store shows its own alert, or the window to join an alliance.
    return AllianceDataManager::getInstance()->checkAllianceBuy(cost, true);
}
