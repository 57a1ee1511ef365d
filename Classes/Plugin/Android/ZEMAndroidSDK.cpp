/*
 * Payments, locale queries, opening links and photos, and analytics events are forwarded to static
 * Java methods here. Event parameters are turned into JSON text first, and payment numbers into
 * plain text, so that Java receives strings for them. The class keeps no state and does not decide
 * when its methods run: starting up, updating and finishing a payment happen when the caller asks.
 */
#include <fmt/format.h>

#include "Classes/Plugin/Android/AndroidPlatform.h"
#include "Classes/Plugin/Android/JavaMethod.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/ZEMPlatformSDK.h"

namespace android {
namespace {

constexpr JavaMethod<> java_vazizo_finishPayment{kPaySDK, "finishPayment"};
constexpr JavaMethod<> java_vazizo_startPayment{kPaySDK, "startPayment"};
constexpr JavaMethod<bool> java_vazizo_isDeviceSupports{kPaySDK, "isDeviceSupports"};
constexpr JavaMethod<bool> java_vazizo_isServiceAvailable{kPaySDK, "isServiceAvailable"};
// The socket client has a Java method of the same name in another class. The log line for a
// missing method gives only the name, so the two look alike there.
constexpr JavaMethod<bool> java_vazizo_isConnected{kPaySDK, "isConnected"};
constexpr JavaMethod<std::string> java_getCountryCode{kVazizo, "getCountryCode"};
constexpr JavaMethod<std::string> java_getLanguageCode{kVazizo, "getLanguageCode"};
constexpr JavaMethod<> java_vazizo_openUrl{kVazizo, "openUrl"};
constexpr JavaMethod<> java_vazizo_openPhoto{kVazizo, "openPhoto"};
// Used with a name alone and with a name plus JSON; the number of arguments selects the Java
// overload.
constexpr JavaMethod<> java_vazizo_logEvent{kVazizo, "logEvent"};
constexpr JavaMethod<> java_vazizo_logTimedEvent{kVazizo, "logTimedEvent"};
constexpr JavaMethod<> java_vazizo_endTimedEvent{kVazizo, "endTimedEvent"};
constexpr JavaMethod<> java_vazizo_logAppsFlyerEventWithString{kVazizo, "logAppsFlyerEventWithString"};
constexpr JavaMethod<> java_vazizo_logAppsFlyerEventWithJSON{kVazizo, "logAppsFlyerEventWithJSON"};
constexpr JavaMethod<> java_vazizo_logKochavaEventPurchase{kVazizo, "logKochavaEventPurchase"};
constexpr JavaMethod<> java_vazizo_logKochavaEvent{kVazizo, "logKochavaEvent"};
constexpr JavaMethod<> java_vazizo_logFacebookPurchase{kVazizo, "logFacebookPurchase"};
// The Java name is shorter than the C++ one, and the log shows the Java name.
constexpr JavaMethod<std::string> java_getAppsFlyerConversionJSON{kVazizo, "getConversionJSON"};
constexpr JavaMethod<std::string> java_getAppsFlyerAppOpenJSON{kVazizo, "getAppOpenJSON"};
constexpr JavaMethod<> java_vazizo_initWhenGameStarted{kVazizo, "initWhenGameStarted"};
constexpr JavaMethod<> java_vazizo_doUpdate{kVazizo, "doUpdate"};

/// Six significant digits, whatever the locale.
std::string amountText(double amount) { return fmt::format("{:g}", amount); }
std::string json(const ValueMap& params) { return RapidJSONUtil::getJsonString(params); }

/// The store and the analytics services of the Java part.
class ZEMAndroidSDK : public ZEMPlatformSDK {
public:
    void finishPayment(Text orderId, int32_t flag) override {
        java_vazizo_finishPayment(orderId, std::to_string(flag));
    }
    void startPayment(Text id, Text productId, Text push, Text deviceUid, Text userId, double price,
                      int32_t subscription) override {
        // All seven arguments leave as strings, which is the signature looked up in Java. A price
        // of 4.99 with subscription 1 arrives as "4.99" and "1"; passing the numbers themselves
        // would seek another method.
        java_vazizo_startPayment(id, productId, push, deviceUid, userId, amountText(price),
                                 std::to_string(subscription));
    }
    bool isDeviceSupports() override { return java_vazizo_isDeviceSupports(); }
    bool isServiceAvailable() override { return java_vazizo_isServiceAvailable(); }
    bool isConnected() override { return java_vazizo_isConnected(); }

    std::string getCountryCode() override { return java_getCountryCode(); }
    std::string getLanguageCode() override { return java_getLanguageCode(); }
    void openUrl(Text url) override { java_vazizo_openUrl(url); }
    void openPhoto(Text request) override { java_vazizo_openPhoto(request); }

    void logEvent(Text name) override { java_vazizo_logEvent(name); }
    void logEvent(Text name, const ValueMap& params) override { java_vazizo_logEvent(name, json(params)); }
    void logTimedEvent(Text name) override { java_vazizo_logTimedEvent(name); }
    void logTimedEvent(Text name, const ValueMap& params) override { java_vazizo_logTimedEvent(name, json(params)); }
    void endTimedEvent(Text name) override { java_vazizo_endTimedEvent(name); }
    void logAppsFlyerEvent(Text name, Text value) override { java_vazizo_logAppsFlyerEventWithString(name, value); }
    void logAppsFlyerEvent(Text name, const ValueMap& params) override {
        // JSON is a string as well, so both overloads of this event would have the same Java
        // signature. That is why they need two Java names, unlike logEvent.
        java_vazizo_logAppsFlyerEventWithJSON(name, json(params));
    }
    void logKochavaEventPurchase(Text name, Text currency, double amount) override {
        // The amount stays a double here, so it is not rounded to six digits as it is for
        // logFacebookPurchase.
        java_vazizo_logKochavaEventPurchase(name, currency, amount);
    }
    void logKochavaEvent(Text name, Text value) override { java_vazizo_logKochavaEvent(name, value); }
    void logFacebookPurchase(double amount, Text currency, Text params) override {
        java_vazizo_logFacebookPurchase(amountText(amount), currency, params);
    }
    std::string getAppsFlyerConversionJSON() override { return java_getAppsFlyerConversionJSON(); }
    std::string getAppsFlyerAppOpenJSON() override { return java_getAppsFlyerAppOpenJSON(); }

    void initWhenGameStarted() override { java_vazizo_initWhenGameStarted(); }
    void doUpdate() override { java_vazizo_doUpdate(); }
};

}  // namespace

// Each call makes a new object, which costs little and changes nothing, as the class has no fields
// of its own.
std::shared_ptr<ZEMPlatformSDK> makeSdk() { return std::make_shared<ZEMAndroidSDK>(); }

}  // namespace android
