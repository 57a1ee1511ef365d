#pragma once

#include <memory>
#include <string>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class GiftBagData;

/// Starts the purchase of a gift bag or a subscription on the platform's store, and shows the windows that follow the
/// server's confirmation and its store pushes.
class RechargeController : public engine::Object, public engine::Singleton<RechargeController> {
public:
    RechargeController();
    ~RechargeController() override;
    void init();

    void buyProduct(int32_t bagId);
    void buyProduct(const std::shared_ptr<GiftBagData>& bag);
    void dingyueProduct(const std::string& productId, const std::string& type, double price);

    void onPurchaseSuccess(engine::Payload payload);
    void onRechargeRewardUpdated(engine::Payload payload);
    void onUpsellUpdated(engine::Payload payload);

    /// The full-screen gift bag offer has been closed since the app started.
    bool richBagPopupClosed = false;
};
