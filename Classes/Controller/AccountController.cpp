/*
 * Answers how the player's account is bound and runs the Facebook flows together with the answers
 * to a forgotten password or PIN. Every Facebook call takes a callback built by onMainThread, so
 * its result comes back to one of the on... steps, which stops early when the login gave nothing
 * usable. Login, bind, link and post keep the Facebook id in the one member facebookId_, which
 * takeUserId must fill before the id is sent or logged. For login and bind, the server's answer
 * returns later through notifications that init subscribes to, so init has to run before those
 * flows start. HTTP completions are likewise turned into notifications, which brings their
 * handling to the main thread.
 */
#include "Classes/Controller/AccountController.h"

#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Dialog/City/FacebookFeedDialog.h"
#include "Classes/View/Loading/LoadingLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Scene/Director.h"

namespace {

constexpr auto kFacebook = AccountManager::LoginType::kFacebook;
// A PIN has four digits; anything else means none was set.
constexpr uint32_t kPinCodeLimit = 10000;
constexpr int32_t kHttpOk = 200;

LocalDataManager* local() { return LocalDataManager::getInstance(); }

/// An HTTP answer as a notification on the main thread: its JSON body on success, nothing otherwise.
void postAnswer(const engine::HttpResponse& response, std::string_view ok, std::string_view error) {
    // With a status other than 200, the body is not parsed and the error notification carries no
    // data.
    if (response.status != kHttpOk) return MTNotificationQueue::getInstance()->postUINotification(error);
    const Value body = RapidJSONUtil::getValueFromJsonString(response.body);
    // A body that is not a JSON object becomes an empty map, so a receiver can test for its keys
    // without checking the type first.
    const ValueMap map = body.isMap() ? body.asValueMap() : ValueMap();
    MTNotificationQueue::getInstance()->postUINotification(ok, &map);
}

/// The part of an invitation's id before its first "_".
std::string requestIdOf(const Value& value) {
    // "123_456" gives "123". Without a "_", find returns npos and substr keeps the whole text.
    const std::string text = value.asString();
    return text.substr(0, text.find('_'));
}

}  // namespace

// Sends fixed names, which init ties to the two onEmailValidateComplete handlers below.
void onEmailValidateComplete(const engine::HttpResponse& response) {
    postAnswer(response, note::kUiForgetEmailCallbackOk, note::kUiForgetEmailCallbackError);
}

void onResetPinCodeConfirmed(const engine::HttpResponse& response, const std::string& ok, const std::string& error) {
    postAnswer(response, ok, error);
}

// The four literal names are the relays that onFacebookLogin and onFacebookBind hand to
// RequestingSprite. They must match there letter for letter, or the answer reaches no handler
// here.
void AccountController::init() {
    observe(this, note::kUiForgetEmailCallbackOk, &AccountController::onEmailValidateCompleteOK);
    observe(this, note::kUiForgetEmailCallbackError, &AccountController::onEmailValidateCompleteError);
    observe(this, "AccountControllerBindAccountOK", &AccountController::onBindAccountOK);
    observe(this, "AccountControllerBindAccountError", &AccountController::onBindAccountError);
    observe(this, "AccountControllerCheckAccountOK", &AccountController::onCheckAccountOK);
    observe(this, "AccountControllerCheckAccountError", &AccountController::onCheckAccountError);
}

// Queries

bool AccountController::isBindPuxAccount() const { return !local()->getUserBindedEmail().empty(); }

bool AccountController::isBindFacebook() const { return !local()->getUserBindedFacebook().empty(); }

// A guest is a player with neither binding stored locally; one of the two is enough to stop being
// one.
bool AccountController::isGuestAccount() const { return !isBindPuxAccount() && !isBindFacebook(); }

std::string AccountController::getBindingEmail() const { return local()->getUserBindedEmail(); }

// The lock counts as open only on the device whose UID it holds, and only while an email is bound.
// The test for an empty lock keeps an unset one from matching an empty UID.
bool AccountController::isDeviceLockOpen() const {
    const std::string lock = GameUser::getInstance()->getDeviceLock();
    return !lock.empty() && isBindPuxAccount() && lock == DeviceUtil::getInstance()->getDeviceUID();
}

bool AccountController::hasSettedPincode() const {
    // The cast folds two range checks into one: -1 becomes 4294967295 and fails like 10000 does,
    // while 0 passes, as the PIN 0000 would.
    return static_cast<uint32_t>(GameUser::getInstance()->getPinCode()) < kPinCodeLimit;
}

// Facebook

FacebookCallback AccountController::onMainThread(Step step) {
    return [this, step](const FacebookLoginResult& result, const ValueMap& map) {
        // The inner lambda copies the result and the map, because the references given to the
        // callback need not be alive any more when the main thread gets to it.
        engine::Scheduler::getInstance()->runOnMainThread(this,
                                                          [this, step, result, map] { (this->*step)(result, map); });
    };
}

// On false, facebookId_ keeps the id of an earlier flow, so a caller must test the answer before
// it uses the member.
bool AccountController::takeUserId(FacebookLoginResult result, const ValueMap& map) {
    if (result != FacebookLoginResult::Success || !containsKey(map, "user_id")) return false;
    facebookId_ = try_get_string_value(map, "user_id");
    return true;
}

// Reads facebookId_, so it belongs after a takeUserId that returned true.
void AccountController::logFacebookEvent() const {
    VAZIZO::getInstance()->logGameEventByHttp("fbuid", {{"fbuid", facebookId_}}, "", "", "");
}

void AccountController::alert(const std::string& title, const std::string& text) const {
    WindowController::getInstance()->showAlertWindow(title, text);
}

void AccountController::doLoginByFacebook() {
    // An account with an email or Facebook binding goes straight to the login. For a guest the
    // login starts only from the action of the confirm window, so closing that window without
    // confirming changes nothing here.
    if (isGuestAccount()) {
        WindowController::getInstance()->showConfirmWindow("A10000", "A60012",
                                                           engine::call([this] { loginWithFacebook(); }));
        return;
    }
    loginWithFacebook();
}

void AccountController::loginWithFacebook() {
    // The earlier Facebook session is dropped first, so that the player can come in with another
    // Facebook account than the last one.
    FacebookSDK::getInstance()->logout();
    FacebookSDK::getInstance()->login(onMainThread(&AccountController::onFacebookLogin));
}

void AccountController::onFacebookLogin(FacebookLoginResult result, const ValueMap& map) {
    if (!takeUserId(result, map)) return;
    // The wait is shown first, so that it belongs to the request and ends on its refusal too.
    if (auto* popups = UIManager::getInstance()->getPopupLayer())
        RequestingSprite::addRequestingSprite(popups, {.reply = note::kUiCheckAccountOk,
                                                       .okRelay = "AccountControllerCheckAccountOK",
                                                       .error = note::kUiCheckAccountError,
                                                       .errorRelay = "AccountControllerCheckAccountError"});
    // This only asks about the id and switches nothing. The answer arrives in onCheckAccountOK or
    // onCheckAccountError through the relays named above.
    AccountManager::getInstance()->doCheckAccount(kFacebook, facebookId_);
    logFacebookEvent();
}

void AccountController::onCheckAccountOK(engine::Payload /*payload*/) {
    // The id is copied when the question is shown. Another Facebook flow may overwrite facebookId_
    // while the window is open, and the player must get the account that was asked about.
    const std::string captured = facebookId_;
    WindowController::getInstance()->showConfirmWindow(
        "A10000", "A60013", engine::call([this, captured] { switchToFacebookAccount(captured); }));
}

void AccountController::switchToFacebookAccount(const std::string& facebookId) {
    GameUser::getInstance()->resetAllData();
    // The old bindings go before the new id is stored; in the reverse order the clearing would
    // take the new id with them.
    local()->clearUserAllBindInfo();
    local()->setUserBindedFacebook(facebookId);
    engine::Scene* loading = LoadingLayer::sceneAndLayer().first;
    // The old connection is closed before changeAccount starts the new login, so the two accounts
    // do not share a session. The loading scene replaces the current one last.
    SFSClient::getInstance()->logoutAndDisconnect();
    LoadingController::getInstance()->changeAccount(kFacebook);
    engine::Director::getInstance()->replaceScene(loading);
}

// Status 1 has an alert of its own and any other status shares the general one. An answer without
// a status ends without an alert.
void AccountController::onCheckAccountError(engine::Payload payload) {
    const ValueMap& error = paramsOf(payload);
    if (!containsKey(error, "status")) return;
    if (try_get_int_value(error, "status") == 1) return alert("W10011", "W60055");
    alert("W10000", "W60044");
}

// Follows the same path as loginWithFacebook, but the id is then added to the current account, and
// no local data is reset.
void AccountController::doBindFacebook() {
    FacebookSDK::getInstance()->logout();
    FacebookSDK::getInstance()->login(onMainThread(&AccountController::onFacebookBind));
}

void AccountController::onFacebookBind(FacebookLoginResult result, const ValueMap& map) {
    if (!takeUserId(result, map)) return;
    // The wait is shown first, so that it belongs to the request and ends on its refusal too.
    if (auto* popups = UIManager::getInstance()->getPopupLayer())
        RequestingSprite::addRequestingSprite(popups, {.reply = note::kUiBindingAccountOk,
                                                       .okRelay = "AccountControllerBindAccountOK",
                                                       .error = note::kUiBindingAccountError,
                                                       .errorRelay = "AccountControllerBindAccountError"});
    AccountManager::getInstance()->doBind(kFacebook, facebookId_, "");
    logFacebookEvent();
}

void AccountController::onBindAccountOK(engine::Payload /*payload*/) { CommonPopupLayer::showBindFacebookSuccess(); }

void AccountController::onBindAccountError(engine::Payload payload) {
    const ValueMap& error = paramsOf(payload);
    if (!containsKey(error, "status")) return;
    // Status 55 shows W60048; any other, for example 3, shows W60046.
    alert("W10000", try_get_int_value(error, "status") == 55 ? "W60048" : "W60046");
}

void AccountController::doLinkFacebookAccount() {
    // No logout comes first, unlike in login and bind, so a Facebook session that is already open
    // is left in place.
    FacebookSDK::getInstance()->login(onMainThread(&AccountController::onFacebookLink));
}

void AccountController::onFacebookLink(FacebookLoginResult result, const ValueMap& map) {
    // A failed login marks the accounts as not the same. A success without a "user_id" stops at
    // the next line and leaves the mark as it was.
    if (result != FacebookLoginResult::Success) return local()->setUserLinkedFBTheSame(0);
    if (!takeUserId(result, map)) return;
    // With "A" stored as the linked account and "B" logged in, B is sent to be linked and the mark
    // becomes 0. With "A" logged in, nothing is sent and the mark becomes 1.
    if (local()->getUserLinkedFBAccount() != facebookId_) {
        AccountManager::getInstance()->doLinkFBAccount(facebookId_);
        local()->setUserLinkedFBTheSame(0);
    } else {
        local()->setUserLinkedFBTheSame(1);
    }
    // Invitations are handled whether or not the link was new. Their ids are cut by requestIdOf,
    // and an empty list sends no request.
    if (containsKey(map, "requestIds")) {
        ValueVector ids;
        for (const Value& request : try_get_value_vector(map, "requestIds")) ids.emplace_back(requestIdOf(request));
        if (!ids.empty()) AccountManager::getInstance()->doSendFbRequestIds(ids);
    }
    // The name and picture come in a second answer, which onFacebookProfile takes.
    FacebookSDK::getInstance()->getMyFbProfile(onMainThread(&AccountController::onFacebookProfile));
    logFacebookEvent();
}

void AccountController::onFacebookProfile(FacebookLoginResult result, const ValueMap& map) {
    if (result != FacebookLoginResult::Success) return;
    // Each field is stored only when present, so a partial answer keeps the other value saved
    // earlier.
    if (containsKey(map, "myfbname")) local()->setUserMyFbName(try_get_string_value(map, "myfbname"));
    if (containsKey(map, "mypic")) local()->setUserMyFbPic(try_get_string_value(map, "mypic"));
}

void AccountController::doGetFBFriendList() {
    FacebookSDK::getInstance()->getFriendList(onMainThread(&AccountController::onFacebookFriends));
}

void AccountController::onFacebookFriends(FacebookLoginResult result, const ValueMap& map) {
    if (result != FacebookLoginResult::Success || !containsKey(map, "friends")) return;
    ValueVector ids;
    forEachValueMapVector(map, "friends",
                          [&](const ValueMap& friendEntry) { ids.push_back(Value(friendEntry)["id"]); });
    // Listeners get the whole answer even when the friend list is empty; only the request to the
    // server needs at least one id.
    notify(note::kUiGetFbFriendsOd, map);
    if (!ids.empty()) AccountManager::getInstance()->doSendFbFriendIds(ids);
}

void AccountController::doSendFeedFacebook(const std::string& a, const std::string& b, const std::string& c) {
    FacebookSDK::getInstance()->shareToFBWall(onMainThread(&AccountController::onFacebookFeed), a, b, c);
}

void AccountController::onFacebookFeed(FacebookLoginResult result, const ValueMap& map) {
    if (result != FacebookLoginResult::Success) return;
    // The reward depends on the successful post alone. The id is needed just for the log entry
    // after it.
    FacebookFeedDialog::getFeedReward();
    if (takeUserId(result, map)) logFacebookEvent();
}

// Forgotten password

void AccountController::onEmailValidateCompleteOK(engine::Payload payload) {
    const ValueMap& answer = paramsOf(payload);
    if (!containsKey(answer, "status")) return;
    // Status 0 means a valid address and leads to feedback 105; any other status, such as 2, leads
    // to 104.
    const bool isValid = try_get_int_value(answer, "status") == 0;
    CommonPopupLayer::showEmailNotValid(email_, isValid);
    notify(note::kUiShowForgetPasswordHandleFeedback, {{"status", isValid ? 105 : 104}, {"email", email_}});
    notify(note::kUiCloseForgetPasswordWindow);
    // Cleared last, because the popup and the feedback above still read the address.
    email_.clear();
}

void AccountController::onEmailValidateCompleteError(engine::Payload /*payload*/) {
    alert("W10000", "W60047");
    notify(note::kUiShowPuxLoginWindow);
    // The error follows the request to show the login window, so that a window opened by that
    // request can receive it.
    notify(note::kUiShowLoginError, {{"error", 106}});
    notify(note::kUiCloseForgetPasswordWindow);
    email_.clear();
}

AccountController::AccountController() = default;
AccountController::~AccountController() = default;
