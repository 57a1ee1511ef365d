#pragma once

#include <mutex>

#include "Classes/Plugin/ZEMPlatformSDK.h"
#include "Desktop/ServiceRecord.h"

namespace desktop {

/// A test store, in which every purchase succeeds and no money is taken, and analytics services that only record. As
/// a phone's store does, it keeps each purchase that it confirmed until the game finishes it, in `purchases` (none
/// without), and hands the unfinished ones back whenever the game has started a session with the server.
class DesktopSDK : public ZEMPlatformSDK {
public:
    using Text = const std::string&;

    /// A locale that names no language or no country, as "C" does, counts as English or as the United States.
    DesktopSDK(std::shared_ptr<ServiceRecord> record, Text locale, std::string purchases = "");

    void initWhenAppStarts() override;
    void initWhenGameStarted() override;
    void startPayment(Text id, Text productId, Text push, Text deviceUid, Text userId, double price,
                      int32_t subscription) override;
    void finishPayment(Text orderId, int32_t flag) override;
    bool isDeviceSupports() override { return true; }
    bool isServiceAvailable() override { return true; }
    bool isConnected() override { return true; }

    std::string getCountryCode() override { return country_; }
    std::string getLanguageCode() override { return language_; }
    void openUrl(Text url) override { record_->add("openUrl", {url}); }
    /// Always picks the same picture.
    void openPhoto(Text request) override;

    void logEvent(Text name) override { record_->add("logEvent", {name}); }
    void logEvent(Text name, const ValueMap& params) override { record_->add("logEvent", {name, params}); }
    void logTimedEvent(Text name) override { record_->add("logTimedEvent", {name}); }
    void logTimedEvent(Text name, const ValueMap& params) override { record_->add("logTimedEvent", {name, params}); }
    void endTimedEvent(Text name) override { record_->add("endTimedEvent", {name}); }
    void logAppsFlyerEvent(Text name, Text value) override { record_->add("logAppsFlyerEvent", {name, value}); }
    void logAppsFlyerEvent(Text name, const ValueMap& params) override {
        record_->add("logAppsFlyerEvent", {name, params});
    }
    void logKochavaEvent(Text name, Text value) override { record_->add("logKochavaEvent", {name, value}); }
    void logKochavaEventPurchase(Text name, Text currency, double amount) override {
        record_->add("logKochavaEventPurchase", {name, currency, amount});
    }
    void logFacebookPurchase(double amount, Text currency, Text params) override {
        record_->add("logFacebookPurchase", {amount, currency, params});
    }
    std::string getAppsFlyerConversionJSON() override { return R"({"af_status":"Organic"})"; }
    std::string getAppsFlyerAppOpenJSON() override { return ""; }

private:
    /// The store's answer of a confirmed purchase, as it is kept: {"orderid", "msg", "sign", "type", "token"}.
    static void confirm(const ValueMap& purchase);
    /// What is kept, in the order of the purchases; saved before the game hears of a new one.
    ValueVector kept() const;
    void keep(const ValueVector& purchases);

    std::shared_ptr<ServiceRecord> record_;
    std::string purchasesFile_;
    mutable std::mutex purchasesMutex_;
    std::string language_ = "en";
    std::string country_ = "US";
};

}  // namespace desktop
