#pragma once

#include "Classes/Plugin/ZEMPlatformSDK.h"
#include "Desktop/ServiceRecord.h"

namespace desktop {

/// A test store, in which every purchase succeeds and no money is taken, and analytics services that only record.
class DesktopSDK : public ZEMPlatformSDK {
public:
    using Text = const std::string&;

    /// A locale that names no language or no country, as "C" does, counts as English or as the United States.
    DesktopSDK(std::shared_ptr<ServiceRecord> record, Text locale);

    void initWhenAppStarts() override;
    void startPayment(Text id, Text productId, Text push, Text deviceUid, Text userId, double price,
                      int32_t subscription) override;
    void finishPayment(Text orderId, int32_t flag) override { record_->add("finishPayment", {orderId, flag}); }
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
    std::shared_ptr<ServiceRecord> record_;
    std::string language_ = "en";
    std::string country_ = "US";
};

}  // namespace desktop
