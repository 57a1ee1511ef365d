/*
 * Passes the game's requests to the host's Facebook platform and brings the results back. Results
 * return in two ways: through the callback, which is both handed to the platform and kept here,
 * and through notifications, which init() subscribes to. The handlers give login results to the
 * kept callback, and send data for the account manager or the local store to the main thread.
 * platform_ is null before init() and may stay so, which is why each request tests it.
 */
#include "Classes/Plugin/FacebookSDK.h"

#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/GameCalls.h"
#include "Classes/Plugin/Platform.h"
#include "Classes/Plugin/ThreadNotificationCenter.h"
#include "Engine/Core/Scheduler.h"

namespace {

/// The account manager and the local store belong to the main thread.
void onMainThread(engine::Scheduler::Task task) { engine::Scheduler::getInstance()->runOnMainThread(std::move(task)); }

}  // namespace

std::shared_ptr<FacebookLikeUrl> FacebookLikeUrl::getFacebookLikeUrl() {
    const ValueMap stored = facade::UserValueMap::call("user_facebook_like_url");
    return makeRecord<FacebookLikeUrl>(stored);
}

void FacebookLikeUrl::setFacebookLikeUrl(const ValueMap& map) {
    facade::KeepUserValueMap::call("user_facebook_like_url", map);
}

FacebookSDK::~FacebookSDK() {
    if (auto* center = ThreadNotificationCenter::findInstance()) center->removeAllObservers(this);
}

void FacebookSDK::init() {
    platform_ = Platform::getInstance()->facebook;
    auto* center = ThreadNotificationCenter::getInstance();
    center->addObserver(this, &FacebookSDK::onLoginSuccess, "ui_facebook_login_success");
    center->addObserver(this, &FacebookSDK::onLoginCancel, "ui_facebook_login_cancel");
    center->addObserver(this, &FacebookSDK::onLoginError, "ui_facebook_login_error");
    center->addObserver(this, &FacebookSDK::onGameRequestSuccess, "ui_facebook_game_request_id");
    center->addObserver(this, &FacebookSDK::onAllRequestSuccess, "ui_facebook_all_request_ids");
}

void FacebookSDK::login(const FacebookCallback& callback) {
    setCallback(callback);
    if (platform_) platform_->login(callback);
}

void FacebookSDK::logout() {
    if (platform_) platform_->logout();
}

void FacebookSDK::getMyFbProfile(const FacebookCallback& callback) {
    setCallback(callback);
    if (platform_) platform_->getMyFbProfile(callback);
}

void FacebookSDK::getFriendList(const FacebookCallback& callback) {
    setCallback(callback);
    if (platform_) platform_->getFriendList(callback);
}

void FacebookSDK::shareToFBWall(const FacebookCallback& callback, const std::string& first, const std::string& second,
                                const std::string& third) {
    setCallback(callback);
    if (platform_) platform_->shareToFBWall(callback, first, second, third);
}

void FacebookSDK::inviteFriends(const std::string& first, const std::string& second) {
    if (platform_) platform_->inviteFriends(first, second);
}

void FacebookSDK::logAchievedLevel(int32_t level) {
    if (platform_) platform_->logAchievedLevel(level);
}

void FacebookSDK::logCompletedTutorial() {
    if (platform_) platform_->logCompletedTutorial(DeviceUtil::getInstance()->getDeviceUID());
}

void FacebookSDK::openLikeURL() {
    const auto page = FacebookLikeUrl::getFacebookLikeUrl();
    if (platform_) platform_->openURL(page->getFburl(), page->getUrl());
    // Comes after the page has been read, and runs without a platform too.
    resetLikeURL();
}

// There is one slot: login, profile, friend list and wall post all write it, so a login event goes
// to the callback of the latest of these requests. It stays set after use.
void FacebookSDK::setCallback(const FacebookCallback& callback) {
    guard_([&] { callback_ = callback; });
}

// Returns a copy, so that the handlers call it after guard_ is left; the callback may then start
// another request, which sets a new one.
FacebookCallback FacebookSDK::getCallback() const {
    return guard_([&] { return callback_; });
}

void FacebookSDK::onLoginSuccess(engine::Payload event) {
    engine::log("---cs---onfbloginSuccess");
    const ValueMap* profile = event.as<ValueMap>();
    const FacebookCallback callback = getCallback();
    if (!profile || !callback) return;
    engine::log("---cs---onfbloginSuccess---thenCallback");
    callback(FacebookLoginResult::Success, *profile);
    // The callback has already run, on the thread that delivers the event; only this part is
    // passed to the main thread. The profile is copied because the pointer leads into the event's
    // payload, which may be gone when the task runs.
    onMainThread([copy = *profile] { facade::FacebookProfile::call(copy); });
}

void FacebookSDK::onLoginCancel(engine::Payload) {
    if (const FacebookCallback callback = getCallback()) callback(FacebookLoginResult::Cancelled, {});
}

void FacebookSDK::onLoginError(engine::Payload) {
    if (const FacebookCallback callback = getCallback()) callback(FacebookLoginResult::Failed, {});
}

void FacebookSDK::onGameRequestSuccess(engine::Payload event) {
    const std::string id = try_get_string_value(paramsOf(event), "requestId");
    if (!id.empty()) onMainThread([id] { facade::FacebookInviteSent::call(id); });
}

void FacebookSDK::onAllRequestSuccess(engine::Payload event) {
    engine::log("---cs---onfb_getAllRequests_Success");
    // The ids lie two levels down: "allRequests" holds a map, whose "data" is a list of requests
    // that each have an "id".
    if (!paramsOf(event).contains("allRequests")) return;
    const ValueMap& all = try_get_value_map(paramsOf(event), "allRequests");
    const ValueVector& requests = try_get_value_vector(all, "data");
    for (size_t count : {all.size(), requests.size()})
        engine::log("---cs---onfb_requestData=%d", static_cast<int>(count));

    ValueVector ids;
    for (const Value& request : requests) {
        const std::string id = request["id"].asString();  // the request's, "_", the recipient's
        // Such as "123_456", which gives "123". Without a "_" find() returns npos, and the whole
        // id is kept.
        ids.emplace_back(id.substr(0, id.find('_')));
    }
    if (!ids.empty()) onMainThread([ids] { facade::FacebookRequests::call(ids); });
}

FacebookSDK::FacebookSDK() = default;
