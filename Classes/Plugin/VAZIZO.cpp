/*
 * Connects the platform SDK to the game's notifications and tracks what the session is doing.
 * init() fetches the SDK and registers the observers; from then on the phase events set
 * connectionPhase_, and those that stand for loading also run initWhenGameStarted(). That ends
 * purchase waits of other sessions, starts the periodic update() and opens the analytics socket,
 * until exitWhenAppEnds() stops the updates. platform_ may be null, so calls to the SDK check it
 * first and otherwise do nothing or give an empty text.
 */
#include "Classes/Plugin/VAZIZO.h"

#include <fmt/format.h>

#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Plugin/GameCalls.h"
#include "Classes/Plugin/Platform.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/ThreadNotificationCenter.h"
#include "Classes/Plugin/ZEMPlatformSDK.h"
#include "Engine/Core/Scheduler.h"

namespace {

using Phase = VAZIZO::ConnectionPhase;

constexpr float kUpdateSeconds = 10;

constexpr std::pair<const char*, Phase> kPhaseEvents[] = {
    {note::kAppWillEnterForeground, Phase::Home},        {note::kAppDidEnterMainScene, Phase::Loading},
    {note::kUiReloadGameEvent, Phase::Reconnect},        {note::kAppWillReconnect, Phase::Reconnect},
    {note::kAppWillAutoRetry, Phase::AutoRetry},         {note::kAppDidAutoRetry, Phase::Loading},
    {note::kAppWillAutoReconnect, Phase::AutoReconnect}, {note::kAppDidAutoReconnect, Phase::Loading},
};

}  // namespace

VAZIZO::~VAZIZO() {
    // The lookup may give null during shutdown, when there is no centre left to unregister from.
    if (auto* center = ThreadNotificationCenter::findInstance()) center->removeAllObservers(this);
}

void VAZIZO::init() {
    platform_ = Platform::getInstance()->sdk;

    auto* center = ThreadNotificationCenter::getInstance();
    center->addObserver(this, &VAZIZO::onGameLog, "game_log");
    center->addObserver(this, &VAZIZO::onFcmToken, "fcm_token");
    center->addObserver(this, &VAZIZO::onAdjustInfo, "adjust_info");

    observe(this, "pick_photo", &VAZIZO::onAdGetCustomPhoto);
    for (const auto& event : kPhaseEvents) {
        observe(this, event.first, [this, phase = event.second](engine::Payload) {
            // The phase is stored before the session starts, so loading events logged from there
            // on carry the new one. The field is atomic because game events may arrive on other
            // threads.
            connectionPhase_ = phase;
            // Three events in the table map to Loading, so initWhenGameStarted() can run several
            // times in one run of the app, and what it calls must bear repetition;
            // openAnalyticsSocket(), for one, returns when a socket exists.
            if (phase == Phase::Loading) initWhenGameStarted();
        });
    }
}

void VAZIZO::initWhenAppStarts() {
    if (platform_) platform_->initWhenAppStarts();
}

void VAZIZO::exitWhenAppEnds() {
    if (platform_) platform_->exitWhenAppEnds();
    if (auto* scheduler = engine::Scheduler::findInstance()) scheduler->unschedule(this, &VAZIZO::update);
}

void VAZIZO::initWhenGameStarted() {
    // A new session hears no answer to what was sent in another; the store hands back what it still holds.
    const uint64_t session = SFSClient::getInstance()->getSession();
    // With session 5 current, a purchase started in session 4 is dropped and its screens are told,
    // while one started in session 5 goes on blocking a second purchase of its product.
    endPurchasesWhere([&](const PurchaseUnderWay& purchase) { return purchase.session != session; });
    if (platform_) platform_->initWhenGameStarted();
    engine::Scheduler::getInstance()->schedule(this, &VAZIZO::update, kUpdateSeconds);
    openAnalyticsSocket();
}

void VAZIZO::update(float) {
    if (platform_) platform_->doUpdate();
    sendHeartbeat();
}

void VAZIZO::openUrl(const std::string& url) {
    if (platform_) platform_->openUrl(url);
}

void VAZIZO::openPhoto() {
    if (platform_)
        platform_->openPhoto(fmt::format("{}|{}|{}|{}", getUserId(), facade::TextOf::call("144822"),
                                         facade::TextOf::call("144823"), facade::TextOf::call("144824")));
}

std::string VAZIZO::getLanguageCode() { return getCached(cachedLanguageCode_, &ZEMPlatformSDK::getLanguageCode); }

std::string VAZIZO::getCountryCode() { return getCached(cachedCountryCode_, &ZEMPlatformSDK::getCountryCode); }

void VAZIZO::getGameNickname(const NicknameCallback& callback) {
    if (platform_) platform_->getGameNickname(callback);
}

void VAZIZO::setAndroidAdid(const std::string& adid) { facade::KeepAdid::call(adid); }

void VAZIZO::setIOSIdfa(const std::string& idfa) { facade::KeepIdfa::call(idfa); }

void VAZIZO::onIosUpdateFcmToken(const std::string& token) {
    // An empty token neither replaces the one kept earlier nor reaches the server; an event whose
    // token reads as empty ends here too.
    if (token.empty()) return;
    facade::KeepPushToken::call(token);
    SFSClient::getInstance()->send({"snp", {{"gcm_regid", token}}});
}

void VAZIZO::onIOSUpdateKochavaInfo(const std::string& info) {
    facade::KeepAttribution::call(info);
    SFSClient::getInstance()->send({"sai", {{"adjust_info", info}}});
}

std::string VAZIZO::getUserId() { return facade::PlayerId::call(); }

// Asks the SDK through the member pointer while the cache is empty, then answers from the cache.
// An empty answer is not remembered, so the next call asks again. The work is done inside guard_
// because events, which report language and country, may come from any thread.
std::string VAZIZO::getCached(std::string& cache, std::string (ZEMPlatformSDK::*ask)()) {
    return guard_([&] {
        if (cache.empty() && platform_) cache = (*platform_.*ask)();
        return cache;
    });
}

void VAZIZO::onGameLog(engine::Payload event) {
    // A copy, because the name is taken out of it: it becomes the event's key, and what remains
    // becomes the event's values.
    ValueMap params = paramsOf(event);
    const auto name = params.find("event_name");
    if (name == params.end()) return;
    // Copied out before the erase, which destroys the value that the iterator points to.
    const std::string eventName = name->second.asString();
    params.erase(name);
    logGameEvent(eventName, params);
}

void VAZIZO::onFcmToken(engine::Payload event) {
    onIosUpdateFcmToken(try_get_string_value(paramsOf(event), "fcm_token"));
}

void VAZIZO::onAdjustInfo(engine::Payload event) {
    if (!paramsOf(event).contains("adjust_info")) return;
    const std::string info = try_get_string_value(paramsOf(event), "adjust_info");
    if (info.find("AdId") != std::string::npos) setAndroidAdid(info);
    onIOSUpdateKochavaInfo(info);
}

void VAZIZO::onAdGetCustomPhoto(engine::Payload event) {
    const ValueMap& photo = paramsOf(event);
    // Listeners get the photo's map as it came and can count on both members; a map that lacks
    // either is dropped.
    if (photo.contains("id") && photo.contains("base64")) notify(note::kImagePickerEvent, photo);
}

VAZIZO::VAZIZO() = default;
