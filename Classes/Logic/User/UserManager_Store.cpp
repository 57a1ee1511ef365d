/*
 * Sends the store's list and reward requests and passes finished payments on for verification. A
 * store's success callback hands over a map; its keys are checked, the purchase is matched with
 * what was saved locally, and one verification request goes out for either store. A payment that
 * fails these checks ends in dropPayment, whose error note ends the store's wait, and store errors
 * send the same note. The payload and the started App Store payment are read from local data, so
 * they must have been saved before the callback comes.
 */
#include <algorithm>

#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Core/Log.h"

namespace {

// Shared by both stores; "verify_channel" in the request says which one the receipt is from.
constexpr char kVerifyPurchase[] = "ps";
/// The longest text that a request's member may carry.
constexpr size_t kReceiptPiece = 30000;

/// The first of `keys` that `object` lacks, or null.
const char* missingKey(const ValueMap& object, std::initializer_list<const char*> keys) {
    // The search stops at the first gap, so the log names one key even if several are absent. The
    // pointer returned is the caller's own literal and outlives the list.
    const auto missing = std::ranges::find_if(keys, [&](const char* key) { return !containsKey(object, key); });
    return missing == keys.end() ? nullptr : *missing;
}

/// A payment that cannot be verified still ends the store's wait.
void dropPayment(const char* store, const std::string& reason) {
    // The reason goes to the log only; the note carries an empty map, so listeners learn that it
    // failed but not why.
    engine::log("%s payment not sent for verification: %s", store, reason.c_str());
    notify(note::kUiExchangeError, ValueMap{});
}

/// The receipt in pieces that a request can carry: "ios_iap_signature", then "ios_iap_signature_1" and so on. A
/// receipt longer than one piece always ends with a key for what is left, empty if nothing is.
void putReceipt(ValueMap& params, const std::string& receipt) {
    // A receipt of 70000 characters gives 30000 here, 30000 under "_1" and 10000 under "_2". One
    // of exactly 60000 gives two full pieces and an empty "_2".
    params["ios_iap_signature"] = receipt.substr(0, kReceiptPiece);
    // A receipt of up to 30000 characters fits the first key, so no numbered key is added, not
    // even an empty one.
    if (receipt.size() <= kReceiptPiece) return;
    size_t taken = kReceiptPiece;
    int32_t piece = 1;
    // The size is unsigned, but the subtraction can't wrap: `taken` grows by a piece only while at
    // least a whole piece is left, so it never passes the end.
    for (; receipt.size() - taken >= kReceiptPiece; taken += kReceiptPiece, ++piece)
        params["ios_iap_signature_" + std::to_string(piece)] = receipt.substr(taken, kReceiptPiece);
    // Here `taken` is at most the size, and substr allows a start right at the end, where it
    // yields an empty text.
    params["ios_iap_signature_" + std::to_string(piece)] = receipt.substr(taken);
}

/// The product's own name: the last piece of an id such as "com.studio.game.gems1".
std::string productName(const std::string& productId) { return productId.substr(productId.rfind('.') + 1); }

}  // namespace

void UserManager::doGetExchangeList() { send("ones"); }

void UserManager::doGetPurchaseExStatus() { send("gpes"); }

void UserManager::doGetPurchaseExReward() { send("per"); }

void UserManager::doGetSpecialGiftbag(const std::vector<std::string>& names) { send("gsg", {{"name_array", names}}); }

void UserManager::doGetGemShopBag(const std::vector<int32_t>& exchangeIds) {
    send("ged", {{"exchange_ids", exchangeIds}});
}

void UserManager::doGetDingyueInfo() { send("ggc"); }

void UserManager::doGetDailySaleInfo() { send("gds"); }

void UserManager::doGetFirstPurchaseStatus() { send(cmd::kGetFirstPurchaseStatus); }

void UserManager::doGetFirstPurchaseReward() { send(cmd::kGetFirstPurchaseReward); }

void UserManager::setPayload(const std::string& payload) { send("cpo", {{"developerPayload", payload}}); }

// Verifies a Google Play purchase. All four keys must be there before anything is read, so a gap
// drops the payment instead of sending it half filled.
void UserManager::doGooglePlayPurchaseSuccess(const ValueMap* object) {
    if (!object) return;
    if (const char* key = missingKey(*object, {"msg", "sign", "type", "orderid"}))
        return dropPayment("Google Play", std::string("no ") + key);

    const std::string orderId = try_get_string_value(*object, "orderid");
    const std::string type = try_get_string_value(*object, "type");
    // The payload of the purchase that this order belongs to, which need not be the latest one.
    std::string payload = VAZIZO::getInstance()->getPurchasePayload(orderId);
    // If nothing is held for this order, the payload saved locally stands in for it.
    if (payload.empty()) payload = LocalDataManager::getInstance()->getUserAndroidPayLoad();
    // The signed data and its signature are passed on as received; altering a character of the
    // data would make the signature fail.
    send(kVerifyPurchase, {{"message_id", client_timestamp()},
                           {"verify_channel", "googleplay_iab"},
                           {"order_id", orderId},
                           {"gp_iab_signeddata", try_get_string_value(*object, "msg")},
                           {"gp_iab_signature", try_get_string_value(*object, "sign")},
                           {"gp_iab_type", type},
                           {"developerPayload", payload}});
    // Logged once the request has gone out, without waiting for the verification's answer, and for
    // subscriptions alone.
    if (type == "subs") VAZIZO::getInstance()->logKochavaEvent(attribution::kGooglePlaySubscription);
}

void UserManager::doGooglePlayPurchaseError(const ValueMap* object) {
    if (!object) return;
    // The store's "msg" is expected to be a JSON object; its fields become the body of the error
    // note.
    const Value details = RapidJSONUtil::getValueFromJsonString(try_get_string_value(*object, "msg"));
    // Anything but an object falls through to an empty note below, so the wait ends in either
    // case.
    if (details.isMap()) return notify(note::kUiExchangeError, details.asValueMap());
    engine::log("Google Play payment failed without details");
    notify(note::kUiExchangeError, ValueMap{});
}

// Verifies an App Store purchase in three steps: the callback has its keys, a started payment is
// on record, and that record is for the same product. A failure at any step drops the payment
// before a request is built.
void UserManager::doApplePurchaseSuccess(const ValueMap* object) {
    if (!object) return;
    if (const char* key = missingKey(*object, {"order_id", "order_time", "p_id", "receipt", "isDingyue"}))
        return dropPayment("App Store", std::string("no ") + key);
    // The raw text is kept because it is sent on as "ios_iap_signeddata"; the parsed form below
    // serves the comparison only.
    const std::string record = LocalDataManager::getInstance()->getIosPaymentInfo();
    if (record.empty()) return dropPayment("App Store", "no payment was started");
    const Value started = RapidJSONUtil::getValueFromJsonString(record);
    // The record is compared by short name: "com.studio.game.gems1" becomes "gems1". An id without
    // a dot stays whole, because rfind's npos plus 1 wraps to 0.
    const std::string product = productName(try_get_string_value(*object, "p_id"));
    // A record without "p", or one that did not parse into an object with it, is refused before
    // the names are compared.
    if (started["p"].isNull() || started["p"].asString() != product)
        return dropPayment("App Store", "the payment started was not for " + product);

    ValueMap params{{"message_id", client_timestamp()},
                    {"verify_channel", "appstore_iab"},
                    {"order_id", try_get_string_value(*object, "order_id")},
                    {"order_time", try_get_longlong_value(*object, "order_time")},
                    {"ios_iap_signeddata", record}};
    // Adds one or more keys, depending on the receipt's length, so it needs the finished map and
    // can't be part of the list above.
    putReceipt(params, try_get_string_value(*object, "receipt"));
    const bool subscription = try_get_bool_value(*object, "isDingyue");
    params.emplace("isDingyue", subscription);
    send(kVerifyPurchase, std::move(params));
    // As with Google Play, the event follows the sending and not a confirmed verification.
    if (subscription) VAZIZO::getInstance()->logKochavaEvent(attribution::kAppStoreSubscription);
}

// The store's details are ignored, and an empty error note ends the wait.
void UserManager::doApplePurchaseError(const ValueMap*) { notify(note::kUiExchangeError, ValueMap{}); }
