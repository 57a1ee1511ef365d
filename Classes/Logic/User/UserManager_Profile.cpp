/*
 * Sends the player's profile changes, settings, kingdom options and guide progress. Name and
 * picture changes are mostly forwarded to the lord functions, while settings go through
 * sendSetting, which puts one key in a "setting" request, with sendSwitch on top for on and off.
 * The push setting is the only one that reads stored data, from UserDataManager; the others send
 * what the caller passes in.
 */
#include <algorithm>

#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Lord/LordRequests.h"
#include "Classes/Logic/User/UserManager.h"

namespace {

/// A notification whose switch the player has never set.
constexpr int32_t kUnsetPush = 2;

/// Every setting goes out alone, under its own key.
void sendSetting(std::string_view key, Value value) { sendRequest("setting", {{std::string(key), std::move(value)}}); }

// Turns a bool into the integer 1 or 0 before it is sent, so the value's type in the request is a
// number.
void sendSwitch(std::string_view key, bool on) { sendSetting(key, on ? 1 : 0); }

}  // namespace

void UserManager::doModifyUserHead(int32_t head, bool useItem) { lord::doModifyUserHead(head, useItem); }

void UserManager::doModifyUserName(const std::string& nickname, bool useItem) {
    lord::doModifyUserName(nickname, useItem);
}

void UserManager::doModifyUserHeadlines(const std::string& headlines) { lord::doModifyUserHeadlines(headlines); }

void UserManager::doCheckUserName(const std::string& nickname) { lord::doCheckUserName(nickname); }

void UserManager::doCancelReviewHeadImage() { send("mch", {{"custom_head", ""}}); }

void UserManager::doGetImageResources() { lord::doGetImageResources(); }

// Sends all ten fields on every call, so the caller needs a value for each, even those it does not
// mean to change. The first seven parameters are all int32_t: swapping two of them still compiles
// and puts the values under the wrong keys.
void UserManager::doSetImageResources(int32_t type, int32_t head, int32_t attackAni, int32_t attackWinAni,
                                      int32_t bannerId, int32_t bannerStatus, int32_t cityImage,
                                      const std::string& personFlag, int32_t marchImage, int32_t useCustomHead) {
    send("sir", {{"type", type},
                 {"head", head},
                 {"attack_ani", attackAni},
                 {"attack_win_ani", attackWinAni},
                 {"banner_id", bannerId},
                 {"banner_status", bannerStatus},
                 {"city_image", cityImage},
                 {"person_flag", personFlag},
                 {"march_image", marchImage},
                 {"use_custom_head", useCustomHead}});
}

void UserManager::doGetLordInfo(const std::string& targetId) { send("gu", {{"target_id", targetId}}); }

void UserManager::doSetPush() {
    // By position: the switches are numbered from 0 up to the highest one held, and the gaps between go as unset.
    const std::map<int32_t, int32_t> settings = UserDataManager::getInstance()->getNotificationSettings();
    // The list has no keys, so an entry's place is its switch number and no gap may be skipped.
    // Settings {0: 1, 3: 0} give 1, 2, 2, 0.
    ValueVector states;
    // The map is sorted, so its last key is the highest switch. The empty case is split off
    // because rbegin() of an empty map must not be dereferenced, and max keeps the count at 0 if
    // the highest key is negative: -5 gives -4, then 0.
    const int32_t count = settings.empty() ? 0 : std::max(0, settings.rbegin()->first + 1);
    for (int32_t index = 0; index < count; ++index) {
        // Looked up with find, since the map is const and operator[] would need to insert the
        // missing numbers.
        const auto found = settings.find(index);
        states.emplace_back(found == settings.end() ? kUnsetPush : found->second);
    }
    // With no settings held, an empty list is still sent.
    sendSetting("push", std::move(states));
}

void UserManager::doSetBlockWord(bool on) { sendSwitch("block_word", on); }

void UserManager::doSetPersonalYearRank(bool on) { sendSwitch("annual_user_rank", on); }

void UserManager::doSetMyPosition(bool on) { sendSwitch("alliance_member_pos", on); }

void UserManager::doShowEventReachedPop(bool on) { sendSwitch("show_event_reached_pop", on); }

void UserManager::doSetAllianceGiftMyName(bool on) { sendSwitch("create_alliance_gift", on); }

// The language serves as the key of a nested map, so one call changes a single language: "en" and
// 1 give translate {en: 1}.
void UserManager::doSetTranslateLanguage(const std::string& language, int32_t value) {
    sendSetting("translate", ValueMap{{language, value}});
}

void UserManager::doSetLanguage(const std::string& language) { sendSetting("language", language); }

// Goes through sendSetting directly, so the value stays a bool and is not turned into 1 or 0 as
// the switches above are.
void UserManager::doMoreOptionsAutoUseItem(bool on) { sendSetting("item_auto_use", on); }

void UserManager::doUpdateProvision(const std::string& provision) { send("sp", {{"provision", provision}}); }

void UserManager::doRate() { send("ra"); }

// `check` is only passed along as a key; it does not hold back the request here.
void UserManager::doSetServerName(int32_t serverId, const std::string& serverName, bool check) {
    send("ssn", {{"server_id", serverId}, {"server_name", serverName}, {"check", check}});
}

void UserManager::doSetKingdomTax(int32_t serverId, int32_t kingdomTax) {
    send("skta", {{"server_id", serverId}, {"kingdom_tax", kingdomTax}});
}

void UserManager::doCDKeyExchange(const std::string& code) { send("gecr", {{"exchange_code", code}}); }

void UserManager::doGetFirebaseReward(int32_t mailId) { send("gfr", {{"mail_id", mailId}}); }

// The ordinary and the triggered guide steps both use the key "guide"; the command alone keeps
// their progress apart.
void UserManager::doUpdateGuideStep(int32_t guide) { send("ugsu", {{"guide", guide}}); }

void UserManager::doUpdateTriggerGuideStep(int32_t guide) { send("utgsu", {{"guide", guide}}); }

void UserManager::doGetIdleGuide(int32_t type) { send("ig", {{"type", type}}); }

void UserManager::doGetAnnals() { send("ga"); }
