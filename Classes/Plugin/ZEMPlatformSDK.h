/*
 * Declares what the game asks of its host's services and keeps no state of its own. A concrete
 * host must define the pure methods; those with a body are optional and do nothing or return a
 * text key. Answers that take time do not come back as return values but through VAZIZO, an event
 * or a callback.
 */
#pragma once

#include "Classes/Plugin/VAZIZO.h"

/// The store, links, photos and the analytics services, as the host provides them. Events may come from any thread.
class ZEMPlatformSDK {
public:
    virtual ~ZEMPlatformSDK() = default;

    virtual void resendPayment() {}
    virtual void finishPayment(const std::string& orderId, int32_t flag) = 0;
    /// The store answers through VAZIZO's onGooglePlay... operations.
    virtual void startPayment(const std::string& id, const std::string& productId, const std::string& push,
                              const std::string& deviceUid, const std::string& userId, double price,
                              int32_t subscription) = 0;
    // This check and the next two are paired with the three text keys below, in the same order:
    // W70000, W203011 and W70001.
    virtual bool isDeviceSupports() = 0;
    virtual bool isServiceAvailable() = 0;
    virtual bool isConnected() = 0;
    // These give text keys.
    virtual std::string deviceNotSupportedString() { return "W70000"; }
    virtual std::string serviceNotAvailableString() { return "W203011"; }
    virtual std::string notConnectedString() { return "W70001"; }

    virtual std::string getCountryCode() = 0;
    virtual std::string getLanguageCode() = 0;
    virtual void openUrl(const std::string& url) = 0;
    /// The picture comes back as the event "pick_photo".
    virtual void openPhoto(const std::string& request) = 0;
    // The default drops the callback without calling it, so a caller must not depend on an answer.
    virtual void getGameNickname(const VAZIZO::NicknameCallback& /*callback*/) {}

    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const ValueMap& params) = 0;
    virtual void logTimedEvent(const std::string& name) = 0;
    virtual void logTimedEvent(const std::string& name, const ValueMap& params) = 0;
    // There is no handle for a timed event: the name alone ties this call to its logTimedEvent().
    virtual void endTimedEvent(const std::string& name) = 0;
    virtual void logAppsFlyerEvent(const std::string& name, const std::string& value) = 0;
    virtual void logAppsFlyerEvent(const std::string& name, const ValueMap& params) = 0;
    virtual void logKochavaEventPurchase(const std::string& name, const std::string& currency, double amount) = 0;
    virtual void logKochavaEvent(const std::string& name, const std::string& value) = 0;
    // Takes the amount before the currency, the reverse of logKochavaEventPurchase().
    virtual void logFacebookPurchase(double amount, const std::string& currency, const std::string& params) = 0;
    virtual std::string getAppsFlyerConversionJSON() = 0;
    virtual std::string getAppsFlyerAppOpenJSON() = 0;

    // This hook and the three after it are empty, so a host overrides just the moments it needs.
    virtual void initWhenAppStarts() {}
    virtual void exitWhenAppEnds() {}
    virtual void initWhenGameStarted() {}
    virtual void doUpdate() {}
};
