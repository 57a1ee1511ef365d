/*
 * Passes purchases to the platform and opens windows for the replies. The purchase methods first
 * go through canPay(), which stops them with an alert when a payment cannot be made. The results
 * come back separately as notifications, and each handler fills its window from the payload before
 * giving it to WindowController. A payload that is not a map opens nothing.
 */
#include "Classes/Controller/RechargeController.h"

#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Recharge/RechargeWindows.h"

namespace {

/// Whether the device and the store can take a payment; if not, the player is told why.
bool canPay() {
    const VAZIZO* platform = VAZIZO::getInstance();
    if (!platform->isDeviceSupports()) {
        controller::alert(controller::kNoticeTitle, platform->deviceNotSupportedString());
        return false;
    }
    if (!platform->isConnected()) {
        controller::alert(controller::kNoticeTitle, platform->notConnectedString());
        return false;
    }
    return true;
}

}  // namespace

void RechargeController::init() {
    observe(this, note::kExchangePurchaseScoreRewardUpdated, &RechargeController::onRechargeRewardUpdated);
    observe(this, note::kUiExchangeOk, &RechargeController::onPurchaseSuccess);
    observe(this, note::kUpsellShowUpdated, &RechargeController::onUpsellUpdated);
}

// An id without bag data ends here silently, with no alert and no payment.
void RechargeController::buyProduct(int32_t bagId) {
    if (const auto bag = RechargeDataManager::getInstance()->getGiftBagData(bagId)) buyProduct(bag);
}

void RechargeController::buyProduct(const std::shared_ptr<GiftBagData>& bag) {
    if (canPay()) VAZIZO::getInstance()->startPayment(bag);
}

void RechargeController::buyCashProduct(const std::string& purchaseCode, const std::string& productId, double price) {
    if (canPay()) VAZIZO::getInstance()->startCashBuy(purchaseCode, productId, price);
}

void RechargeController::dingyueProduct(const std::string& productId, const std::string& type, double price) {
    if (canPay()) VAZIZO::getInstance()->startDingyue(productId, type, price);
}

void RechargeController::onPurchaseSuccess(engine::Payload payload) {
    const auto* reply = payload.as<ValueMap>();
    if (!reply) return;
    // A reply with this flag set opens two windows from the same data: the one filled with true is
    // handed over first, then the plain one. Without the flag only the plain one opens.
    if (containsKey(*reply, "has_item_type_14") && try_get_bool_value(*reply, "has_item_type_14")) {
        if (auto* typed = RechargeSuccessWindowWidget::create()) {
            typed->rechargeSuccess(*reply, true);
            WindowController::getInstance()->showWindow(typed);
        }
    }
    if (auto* plain = RechargeSuccessWindowWidget::create()) {
        plain->rechargeSuccess(*reply, false);
        WindowController::getInstance()->showWindow(plain);
    }
}

void RechargeController::onRechargeRewardUpdated(engine::Payload payload) {
    const auto* reward = payload.as<ValueMap>();
    // The window is created only once there is data to fill it, so no unused window is left
    // behind.
    auto* window = reward ? RechargeRewardWindowWidget::create() : nullptr;
    if (!window) return;
    window->showRechargeReward(*reward);
    WindowController::getInstance()->showWindow(window);
}

void RechargeController::onUpsellUpdated(engine::Payload payload) {
    const auto* offer = payload.as<ValueMap>();
    auto* window = offer ? UpsellWindowWidget::create() : nullptr;
    if (!window) return;
    window->showRechargeReward(*offer);
    WindowController::getInstance()->showWindow(window);
}

RechargeController::RechargeController() = default;
RechargeController::~RechargeController() = default;
