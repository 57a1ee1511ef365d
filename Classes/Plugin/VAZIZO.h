#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Net/WebSocket.h"

class GiftBagData;
class ZEMPlatformSDK;

/// The game's one way to the platform's services: the store, analytics and attribution, links and photos. Game events
/// and the store's answers may come from any thread; all else is for the main thread.
class VAZIZO : public engine::Object, public engine::Singleton<VAZIZO>, private engine::WebSocket::Delegate {
public:
    enum class GetGameNicknameResult { Success, Failure };
    using NicknameCallback = std::function<void(GetGameNicknameResult, const ValueMap&)>;

    /// What the session is doing; loading events are tagged with it.
    enum class ConnectionPhase : int32_t { Loading = 0, Home = 2, Reconnect = 3, AutoRetry = 4, AutoReconnect = 5 };

    VAZIZO();
    ~VAZIZO() override;
    void init();

    void initWhenAppStarts();
    void exitWhenAppEnds();
    void initWhenGameStarted();
    void update(float seconds);
    void onUserLoginSuccess(engine::Payload) {}
    void resetAllData() {}

    ConnectionPhase getConnectionPhase() const { return connectionPhase_; }
    /// Set while the player is away in the store or with support: coming back from there asks for no PIN.
    bool isOutsideScreenOpen() const { return outsideScreenOpen_; }
    void setOutsideScreenOpen(bool open) { outsideScreenOpen_ = open; }

    // The device

    void openUrl(const std::string& url);
    /// Lets the player pick a head picture, which is then posted as "ImagePickerEvent".
    void openPhoto();
    std::string getLanguageCode();
    std::string getCountryCode();
    void setDeeplink(const std::string& link) { deeplink_ = link; }
    const std::string& getDeeplink() const { return deeplink_; }
    void getGameNickname(const NicknameCallback& callback);
    void setAndroidAdid(const std::string& adid);
    void setIOSIdfa(const std::string& idfa);
    void onIosUpdateFcmToken(const std::string& token);
    void onIOSUpdateKochavaInfo(const std::string& info);

    // The store

    bool isDeviceSupports() const;
    bool isServiceAvailable() const;
    bool isConnected() const;
    /// The text keys that tell the player why not.
    std::string deviceNotSupportedString() const;
    std::string serviceNotAvailableString() const;
    std::string notConnectedString() const;

    /// Defined beside the bag's record (Data/Recharge/GiftBagData.cpp), which this floor does not see.
    void startPayment(const std::shared_ptr<GiftBagData>& giftBag);
    void startPayment(int32_t giftBagId, const std::string& productId, int32_t pushId, double price);
    /// A subscription.
    void startDingyue(const std::string& id, const std::string& productId, double price);
    void startCashBuy(const std::string& id, const std::string& productId, double price);
    /// The signed payload of the purchase that became this order, for the server to verify it with.
    std::string getPurchasePayload(const std::string& orderId) const;
    /// Whether a purchase of the product is under way in this session: started and neither finished, refused by the
    /// store or the server, nor left behind by a new session. Another purchase of it does not start meanwhile.
    bool isPurchaseUnderWay(const std::string& productId) const;
    void finishPayment(const std::string& orderId, int32_t flag);
    /// The server refused to credit the order, which stays unfinished in the store: its purchase waits no longer. An
    /// empty order id names the oldest one that waits for the server, which answers them in turn.
    void endPurchase(const std::string& orderId);
    void resendPayment();

    void onGooglePlayInitSuccess();
    void onGooglePlayPaymentSuccess(const std::string& orderId, const std::string& msg, const std::string& sign,
                                    const std::string& type, const std::string& token);
    void onGooglePlayPaymentError(const std::string& msg, const std::string& code);

    // Our own analytics

    void logGameEvent(const std::string& name, const ValueMap& params = {}, const std::string& cause1 = "",
                      const std::string& cause2 = "", const std::string& cause3 = "");
    void logGameEventByHttp(const std::string& name, const ValueMap& params = {}, const std::string& cause1 = "",
                            const std::string& cause2 = "", const std::string& cause3 = "");
    void logLoadingEvent(const std::string& step, const ValueMap& params = {});
    void logNewUserEvent(const std::string& step);
    /// A click event. Its keys are positions: "0" the kind, "1" the screen, "2" the action, then details.
    void logEventByWebsocket(const ValueMap& params);
    void logGameEventBySFS(const std::string& /*name*/, const ValueMap& /*params*/) {}
    void gameEventLogByHttp(const std::string& /*name*/, const std::string& /*value*/) {}
    /// Lets a test receive the events, in place of the addresses from the settings and the server's status.
    void redirectAnalytics(const std::string& logUrl, const std::string& socketUrl);

    // Outside attribution services

    /// A value is a purchase's amount in dollars.
    void logKochavaEvent(const std::string& name, const std::string& value = "");
    void logKochavaEventPurchase(const std::string& name, const std::string& currency, double amount);
    void logFacebookPurchase(double amount, const std::string& currency, const std::string& params);
    void logAppsFlyerEvent(const std::string& name, const ValueMap& params = {});
    void logAppsFlyerEvent(const std::string& name, const std::string& value);
    /// Sends nothing: revenue is reported when the server's reply asks for it, and would count twice.
    void logPurchaseSuccess(const std::string& /*name*/, const ValueMap& /*params*/) {}
    std::string getAppsFlyerConversionJSON() const;
    std::string getAppsFlyerAppOpenJSON() const;

    static std::string url_encode(const std::string& text);

private:
    static std::string getUserId();
    std::string getCached(std::string& cache, std::string (ZEMPlatformSDK::*ask)());

    void onGameLog(engine::Payload event);
    void onFcmToken(engine::Payload event);
    void onAdjustInfo(engine::Payload event);
    void onAdGetCustomPhoto(engine::Payload event);

    void startPurchase(const std::string& id, const std::string& productId, const std::string& push, double price,
                       bool subscription);

    ValueMap describeDevice(const char* buildKey);
    int32_t countOnce(const std::string& key);
    void openAnalyticsSocket();
    void sendHeartbeat();
    void onOpen(engine::WebSocket* socket) override;
    void onMessage(engine::WebSocket* socket, const std::string& message) override;
    void onError(engine::WebSocket* socket, const std::string& reason) override;
    void onClose(engine::WebSocket* socket) override;

    std::string deeplink_;
    std::shared_ptr<ZEMPlatformSDK> platform_;
    std::atomic<ConnectionPhase> connectionPhase_ = ConnectionPhase::Loading;
    bool outsideScreenOpen_ = false;
    /// A purchase that the store or the server has yet to finish.
    struct PurchaseUnderWay {
        /// Empty until the store has confirmed it.
        std::string orderId;
        /// The server session in which it waits; a new one takes up what the store still holds.
        uint64_t session = 0;
        /// When the store confirmed it, among its confirmations; 0 before.
        uint64_t confirmed = 0;
    };
    /// By product. A second purchase of the product does not start until the first is finished, refused or left to a
    /// new session, however long the server takes: a second tap on a price never pays twice. Other products may be
    /// bought meanwhile.
    std::map<std::string, PurchaseUnderWay> purchasesUnderWay_;
    uint64_t confirmations_ = 0;
    mutable std::mutex purchasesGuard_;
    /// Ends the waits for which `ends` holds, and tells the screens of each.
    void endPurchasesWhere(const std::function<bool(const PurchaseUnderWay&)>& ends);
    std::unique_ptr<engine::WebSocket> analyticsSocket_;
    std::string redirectedSocketUrl_;

    Guard guard_{"VAZIZO"};
    std::string cachedLanguageCode_;
    std::string cachedCountryCode_;
    std::string redirectedLogUrl_;
};
