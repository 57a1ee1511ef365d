#pragma once

#include <memory>
#include <string>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class GiftBagData;

/// Starts the purchase of a gift bag, a product sold for cash outside the store's list or a subscription on the
/// platform's store, and shows the windows that follow the
/// server's confirmation and its store pushes.
class RechargeController : public engine::Object, public engine::Singleton<RechargeController> {
public:
    RechargeController();
    ~RechargeController() override;
    void init();

    void buyProduct(int32_t bagId);
    void buyProduct(const std::shared_ptr<GiftBagData>& bag);
    /// A product that a feature sells for cash, such as the battle pass's: `purchaseCode` names it to the server.
    void buyCashProduct(const std::string& purchaseCode, const std::string& productId, double price);
    void dingyueProduct(const std::string& productId, const std::string& type, double price);

    void onPurchaseSuccess(engine::Payload payload);
    void onRechargeRewardUpdated(engine::Payload payload);
    void onUpsellUpdated(engine::Payload payload);

    /// The full-screen gift bag offer has been closed since the app started.
    bool richBagPopupClosed = false;
};
