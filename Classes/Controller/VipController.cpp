/*
 * Answers questions about the top VIP level, which equals the number of configured levels, and
 * opens the purchase window for a promotion item.
 */
#include "Classes/Controller/VipController.h"

#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/VipManager.h"

int32_t VipController::getMaxLevel() { return VipDesc::getCount(); }

bool VipController::checkCanAddVipPoints() {
    const auto vip = GameUser::getInstance()->getVipData();
    // Missing VIP data gives false as well, without an alert.
    if (!vip || vip->getLevel() < VipDesc::getCount()) return false;
    controller::alert(controller::kNoticeTitle, "W20034");
    return true;
}

void VipController::showPromotionWindow(int32_t itemId, int32_t) {
    ItemController* items = ItemController::getInstance();
    ItemController::Callback promote = [] { VipManager::getInstance()->doPromote(); };
    // The promotion callback is passed along only when the player already holds the item.
    items->showBuyItemConfigWnd(itemId, ItemController::hasItem(itemId) ? promote : nullptr, 1, "");
}
