/*
 * Starts store purchases and follows each one until the server has dealt with its order.
 * startPurchase() enters the product in purchasesUnderWay_, stores a signed payload and calls the
 * SDK; the store answers through onGooglePlayPaymentSuccess(), which ties order, entry and payload
 * together, or through onGooglePlayPaymentError(). finishPayment() or endPurchase() then ends the
 * wait. purchasesGuard_ covers the map and the confirmation counter, because answers may come on
 * any thread, and notifications are posted after it is released. An entry blocks its product just
 * for the session it belongs to.
 */
#include <fmt/format.h>

#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/GameCalls.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMPlatformSDK.h"
#include "Engine/Files/KeyValueStore.h"
#include "Secrets.h"

namespace {

// The store may answer after another purchase has started, or after a restart, and its answer names only the product.
// So a payload is stored under its product until the answer comes, and under the order from then until it is finished.
constexpr char kLatestPayloadKey[] = "purchase_payload";
std::string productKey(const std::string& productId) { return "purchase_payload_product_" + productId; }
std::string orderKey(const std::string& orderId) { return "purchase_payload_order_" + orderId; }

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

std::string productOf(const std::string& purchaseData) {
    // Data that is no map or has no "productId" gives an empty id, because the lookup then yields
    // Value::Null.
    return RapidJSONUtil::getValueFromJsonString(purchaseData)["productId"].asString();
}

void keepPayload(const std::string& productId, const std::string& payload) {
    store()->setString(kLatestPayloadKey, payload);
    store()->setString(productKey(productId), payload);
    store()->flush();
}

void bindPayloadToOrder(const std::string& orderId, const std::string& purchaseData) {
    // The first binding must stand: by the time of a repeat, a later purchase may have put its own
    // payload under the product.
    if (store()->has(orderKey(orderId))) return;  // the store repeats an order until it is finished
    const std::string productId = productOf(purchaseData);
    const std::string latest = store()->getString(kLatestPayloadKey);
    // The product's payload is preferred to the latest one. If A is started, then B, and A is
    // confirmed first, the latest payload is B's, but A's order still gets A's. The latest serves
    // when nothing is stored under the product.
    store()->setString(orderKey(orderId), store()->getString(productKey(productId), latest));
    store()->flush();
}

void post(const char* name, const ValueMap& params = {}) {
    MTNotificationQueue::getInstance()->postNotification(name, params);
}

uint64_t currentSession() { return SFSClient::getInstance()->getSession(); }

}  // namespace

bool VAZIZO::isDeviceSupports() const { return platform_ && platform_->isDeviceSupports(); }
bool VAZIZO::isServiceAvailable() const { return platform_ && platform_->isServiceAvailable(); }
bool VAZIZO::isConnected() const { return platform_ && platform_->isConnected(); }

std::string VAZIZO::deviceNotSupportedString() const {
    return platform_ ? platform_->deviceNotSupportedString() : "W60042";
}

std::string VAZIZO::serviceNotAvailableString() const {
    return platform_ ? platform_->serviceNotAvailableString() : "W102000";
}

std::string VAZIZO::notConnectedString() const { return platform_ ? platform_->notConnectedString() : "W60042"; }

void VAZIZO::startPayment(int32_t giftBagId, const std::string& productId, int32_t pushId, double price) {
    // A purchase that waits for its end starts nothing: no event is told, and no store screen opens.
    if (!platform_ || isPurchaseUnderWay(productId)) return;
    logKochavaEvent(attribution::kPurchaseStart);
    startPurchase(std::to_string(giftBagId), productId, std::to_string(pushId), price, false);
    outsideScreenOpen_ = true;
}

// Marked as a subscription twice: by the word in the push field, which is signed too, and by the
// flag for the SDK. The check for a purchase under way is left to startPurchase().
void VAZIZO::startDingyue(const std::string& id, const std::string& productId, double price) {
    if (platform_) startPurchase(id, productId, "dingyue", price, true);
}

void VAZIZO::startCashBuy(const std::string& id, const std::string& productId, double price) {
    if (!platform_ || isPurchaseUnderWay(productId)) return;
    logKochavaEvent(attribution::kPurchaseStart);
    startPurchase(id, productId, "0", price, false);
}

void VAZIZO::startPurchase(const std::string& id, const std::string& productId, const std::string& push, double price,
                           bool subscription) {
    const int64_t time = client_timestamp();
    {
        // Checking and entering happen under one lock, so of two simultaneous calls for a product
        // one goes on. This check decides; the earlier one in startPayment() and startCashBuy()
        // keeps the start event from being logged for a purchase that will not begin.
        std::lock_guard lock(purchasesGuard_);
        const auto underWay = purchasesUnderWay_.find(productId);
        if (underWay != purchasesUnderWay_.end() && underWay->second.session == currentSession()) {
            engine::log("VAZIZO: a purchase of %s is under way; another waits until it is finished", productId.c_str());
            return;
        }
        // Replaces an entry left by another session. The order id stays empty and the confirmation
        // 0 until the store confirms, which is how a refusal finds the entry.
        purchasesUnderWay_[productId] = {.session = currentSession()};
    }
    const std::string deviceUid = DeviceUtil::getInstance()->getDeviceUID();
    const std::string userId = getUserId();
    // The signed text has a fixed order of fields, and the payload repeats the same product, push,
    // time and user so that the signature can be computed again. The letters differ: `u` is the
    // user id here, but the device's id in the payload, where the user id is `uid`.
    const MD5 signature(
        fmt::format("k={}&p={}&ps={}&t={}&u={}", secrets::kPaymentSecret, productId, push, time, userId));
    const std::string payload = RapidJSONUtil::getJsonString(ValueMap{{"e", id},
                                                                      {"p", productId},
                                                                      {"push", push},
                                                                      {"t", time},
                                                                      {"u", deviceUid},
                                                                      {"uid", userId},
                                                                      {"s", signature.md5()}});

    // Stored before the SDK is called, because the confirmation looks the payload up and the app
    // may be restarted while the store is open.
    keepPayload(productId, payload);
    facade::PurchaseStarted::call(payload);
    // Runs with purchasesGuard_ released: the SDK's answer takes the same mutex, which is not
    // recursive, and would block forever if it came within this call.
    platform_->startPayment(id, productId, push, deviceUid, userId, price, subscription ? 1 : 0);
}

bool VAZIZO::isPurchaseUnderWay(const std::string& productId) const {
    std::lock_guard lock(purchasesGuard_);
    const auto underWay = purchasesUnderWay_.find(productId);
    return underWay != purchasesUnderWay_.end() && underWay->second.session == currentSession();
}

void VAZIZO::endPurchasesWhere(const std::function<bool(const PurchaseUnderWay&)>& ends) {
    std::vector<std::string> ended;
    {
        std::lock_guard lock(purchasesGuard_);
        // `ends` runs under the lock, so it must not call anything that takes purchasesGuard_,
        // such as isPurchaseUnderWay().
        std::erase_if(purchasesUnderWay_, [&](const auto& entry) {
            if (!ends(entry.second)) return false;
            ended.push_back(entry.first);
            return true;
        });
    }
    // Posted after the lock is released, so a handler that runs at once can ask
    // isPurchaseUnderWay() and finds the entry gone.
    for (const std::string& productId : ended) post(note::kUiPurchaseEnded, {{"product_id", productId}});
}

void VAZIZO::endPurchase(const std::string& orderId) {
    uint64_t oldest = 0;
    if (orderId.empty()) {
        std::lock_guard lock(purchasesGuard_);
        for (const auto& [productId, purchase] : purchasesUnderWay_) {
            // Unconfirmed purchases are passed over, since the server has not been asked about
            // them. If A has confirmation 3 and B has 5, A is the one refused.
            if (purchase.confirmed > 0 && purchase.session == currentSession() &&
                (oldest == 0 || purchase.confirmed < oldest))
                oldest = purchase.confirmed;
        }
        // Without this return, 0 would match each unconfirmed purchase below and end them all.
        if (oldest == 0) return;
    }
    // The lock was released after the search, but confirmation numbers are not reused, so the
    // number still names the purchase chosen, or none if it has ended meanwhile.
    endPurchasesWhere([&](const PurchaseUnderWay& purchase) {
        return orderId.empty() ? purchase.confirmed == oldest : purchase.orderId == orderId;
    });
}

// There is a payload from the store's confirmation until finishPayment() removes it. endPurchase()
// leaves it in place, because the store may hand the unfinished order back.
std::string VAZIZO::getPurchasePayload(const std::string& orderId) const {
    return store()->getString(orderKey(orderId));
}

void VAZIZO::finishPayment(const std::string& orderId, int32_t flag) {
    endPurchase(orderId);
    if (!platform_) return;
    platform_->finishPayment(orderId, flag);
    // Removed after the SDK has been told to finish. Without an SDK the order is not finished, so
    // its payload stays.
    store()->remove(orderKey(orderId));
    store()->flush();
}

void VAZIZO::resendPayment() {
    if (platform_) platform_->resendPayment();
}

void VAZIZO::onGooglePlayInitSuccess() { post("google_play_init_ok"); }

void VAZIZO::onGooglePlayPaymentSuccess(const std::string& orderId, const std::string& msg, const std::string& sign,
                                        const std::string& type, const std::string& token) {
    // The store also hands back, at each new session, what the game has not finished: it waits for the server again.
    const std::string productId = productOf(msg);
    {
        std::lock_guard lock(purchasesGuard_);
        // Creates the entry if there is none, as for an order from before a restart. Its order id
        // is then empty, so the test below lets it through.
        PurchaseUnderWay& purchase = purchasesUnderWay_[productId];
        // Handed back again in the session that already asks the server for it: the first request's answer will do.
        if (purchase.orderId == orderId && purchase.session == currentSession()) return;
        // The counter is raised before use, so the first confirmation is 1 and 0 keeps meaning
        // unconfirmed.
        purchase = {.orderId = orderId, .session = currentSession(), .confirmed = ++confirmations_};
    }
    // Must precede the posts below: a handler may ask for the order's payload straight away.
    bindPayloadToOrder(orderId, msg);
    post(note::kUiPurchaseCompleting, {{"product_id", productId}});
    post(note::kGooglePlayPaymentOk,
         {{"orderid", orderId}, {"msg", msg}, {"sign", sign}, {"type", type}, {"token", token}});
}

void VAZIZO::onGooglePlayPaymentError(const std::string& msg, const std::string& code) {
    // The store refuses what it has not confirmed; what it has waits for the server.
    endPurchasesWhere([](const PurchaseUnderWay& purchase) { return purchase.orderId.empty(); });
    post(note::kGooglePlayPaymentError, {{"msg", msg}, {"code", code}});

    const Value parsed = RapidJSONUtil::getValueFromJsonString(msg);
    // The notification above goes out in either case; the two analytics events need a message that
    // is a JSON object.
    if (!parsed.isMap()) return;
    ValueMap details = parsed.asValueMap();
    details.emplace("code", code);
    logAppsFlyerEvent("af_revenue_error", details);
    logGameEvent("purchase_error", details);
}
