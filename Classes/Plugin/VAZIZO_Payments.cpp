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
/// As long as a wait for the server's answer: a purchase that has had no answer by then no longer holds back the next.
constexpr int64_t kPurchaseWaitMs = 30'000;
std::string productKey(const std::string& productId) { return "purchase_payload_product_" + productId; }
std::string orderKey(const std::string& orderId) { return "purchase_payload_order_" + orderId; }

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

void keepPayload(const std::string& productId, const std::string& payload) {
    store()->setString(kLatestPayloadKey, payload);
    store()->setString(productKey(productId), payload);
    store()->flush();
}

void bindPayloadToOrder(const std::string& orderId, const std::string& purchaseData) {
    if (store()->has(orderKey(orderId))) return;  // the store repeats an order until it is finished
    const std::string productId = RapidJSONUtil::getValueFromJsonString(purchaseData)["productId"].asString();
    const std::string latest = store()->getString(kLatestPayloadKey);
    store()->setString(orderKey(orderId), store()->getString(productKey(productId), latest));
    store()->flush();
}

void post(const char* name, const ValueMap& params = {}) {
    MTNotificationQueue::getInstance()->postNotification(name, params);
}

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
    if (!platform_) return;
    logKochavaEvent(attribution::kPurchaseStart);
    startPurchase(std::to_string(giftBagId), productId, std::to_string(pushId), price, false);
    outsideScreenOpen_ = true;
}

void VAZIZO::startDingyue(const std::string& id, const std::string& productId, double price) {
    if (platform_) startPurchase(id, productId, "dingyue", price, true);
}

void VAZIZO::startCashBuy(const std::string& id, const std::string& productId, double price) {
    if (!platform_) return;
    logKochavaEvent(attribution::kPurchaseStart);
    startPurchase(id, productId, "0", price, false);
}

void VAZIZO::startPurchase(const std::string& id, const std::string& productId, const std::string& push, double price,
                           bool subscription) {
    const int64_t time = client_timestamp();
    {
        std::lock_guard lock(purchasesGuard_);
        // What was under way before the connection changed has no answer to wait for: the game's reconnect takes
        // up the purchases that the store still holds.
        const uint64_t session = SFSClient::getInstance()->getSession();
        if (std::exchange(purchasesSession_, session) != session) purchasesUnderWay_.clear();
        const auto underWay = purchasesUnderWay_.find(productId);
        if (underWay != purchasesUnderWay_.end() && time - underWay->second < kPurchaseWaitMs) {
            engine::log("VAZIZO: a purchase of %s is under way; another waits for its answer", productId.c_str());
            return;
        }
        purchasesUnderWay_[productId] = time;
    }
    const std::string deviceUid = DeviceUtil::getInstance()->getDeviceUID();
    const std::string userId = getUserId();
    const MD5 signature(
        fmt::format("k={}&p={}&ps={}&t={}&u={}", secrets::kPaymentSecret, productId, push, time, userId));
    const std::string payload = RapidJSONUtil::getJsonString(ValueMap{{"e", id},
                                                                      {"p", productId},
                                                                      {"push", push},
                                                                      {"t", time},
                                                                      {"u", deviceUid},
                                                                      {"uid", userId},
                                                                      {"s", signature.md5()}});

    keepPayload(productId, payload);
    facade::PurchaseStarted::call(payload);
    platform_->startPayment(id, productId, push, deviceUid, userId, price, subscription ? 1 : 0);
}

// The store's and the server's answers name orders, not always their products: an answer ends the wait of every
// purchase under way, which is as much as a second tap needs.
void VAZIZO::endPurchasesUnderWay() {
    std::lock_guard lock(purchasesGuard_);
    purchasesUnderWay_.clear();
}

std::string VAZIZO::getPurchasePayload(const std::string& orderId) const {
    return store()->getString(orderKey(orderId));
}

void VAZIZO::finishPayment(const std::string& orderId, int32_t flag) {
    endPurchasesUnderWay();
    if (!platform_) return;
    platform_->finishPayment(orderId, flag);
    store()->remove(orderKey(orderId));
    store()->flush();
}

void VAZIZO::resendPayment() {
    if (platform_) platform_->resendPayment();
}

void VAZIZO::onGooglePlayInitSuccess() { post("google_play_init_ok"); }

void VAZIZO::onGooglePlayPaymentSuccess(const std::string& orderId, const std::string& msg, const std::string& sign,
                                        const std::string& type, const std::string& token) {
    bindPayloadToOrder(orderId, msg);
    post(note::kGooglePlayPaymentOk,
         {{"orderid", orderId}, {"msg", msg}, {"sign", sign}, {"type", type}, {"token", token}});
}

void VAZIZO::onGooglePlayPaymentError(const std::string& msg, const std::string& code) {
    endPurchasesUnderWay();
    post(note::kGooglePlayPaymentError, {{"msg", msg}, {"code", code}});

    const Value parsed = RapidJSONUtil::getValueFromJsonString(msg);
    if (!parsed.isMap()) return;
    ValueMap details = parsed.asValueMap();
    details.emplace("code", code);
    logAppsFlyerEvent("af_revenue_error", details);
    logGameEvent("purchase_error", details);
}
