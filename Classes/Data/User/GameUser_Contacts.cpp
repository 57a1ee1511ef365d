/*
 * Keeps the account's profiles, blacklist, comments, tips, ranks, resource amounts and translation
 * switches. Server replies arrive as value maps; an adder whose key member is missing returns
 * before it touches the stored state, and the rest is written into the maps of account_ or into
 * plain members. Lookups hand back shared pointers that callers test for null. Some tip counters
 * also depend on whether AllianceDataManager reports an alliance at the time of the read.
 */
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUserAccount.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

// Serves both boards and threads, which differ only in the map passed in. A reply without "list"
// creates no entry, so an owner whose comments never arrived stays absent from the map.
void addComments(RecordMap<UserCommentList, std::string>& lists, const std::string& uid, const ValueMap& reply) {
    if (!containsKey(reply, "list")) return;
    auto& list = lists[uid];
    // The variable is a reference to the map's slot, so this assignment stores the new list in the
    // map. An existing list is kept and receives the further comments.
    if (!list) list = std::make_shared<UserCommentList>();
    list->addComments(try_get_value_vector(reply, "list"));
}

bool hasAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

}  // namespace

// The subscript makes an empty slot for a new "target_id", and updateRecord works on that slot
// directly. The key check comes first so that a reply without an id cannot add a record under a
// meaningless key.
void GameUser::addLordInfo(const ValueMap& lord) {
    if (!containsKey(lord, "target_id")) return;
    guard_([&] { updateRecord(account_->lords[try_get_string_value(lord, "target_id")], lord); });
}

// The name is not stored separately: it is read from the lord record, and is empty while there is
// no such record.
std::string GameUser::getUserName() const {
    const auto lord = getLordInfo();
    return lord ? lord->getNickname() : "";
}

// Without a lord record the name is dropped, not remembered for later.
void GameUser::setUserName(const std::string& name) {
    if (const auto lord = getLordInfo()) lord->setNickname(name);
}

// The skill tree goes in as a second step on the record that updateRecord returns, and only when
// the map carries one, so a push without it makes no call to addSkillDatas.
void GameUser::addGeneral(const ValueMap& general) {
    if (!containsKey(general, "target_id")) return;
    guard_([&] {
        General& hero = updateRecord(account_->generals[try_get_string_value(general, "target_id")], general);
        if (containsKey(general, "skill_tree")) hero.addSkillDatas(try_get_value_map(general, "skill_tree"));
    });
}

// Replaces the whole blacklist: a reply with an empty "blacklist" empties it, while a reply
// without that member leaves it as it was.
void GameUser::updateBlacklistDatas(const ValueMap& reply) {
    if (!containsKey(reply, "blacklist")) return;
    guard_([&] {
        account_->blacklist.clear();
        for (const auto& entry : makeRecords<BlacklistData>(try_get_value_vector(reply, "blacklist"))) {
            // emplace does not overwrite, so of two entries with the same id the first one stays.
            account_->blacklist.emplace(entry->getId(), entry);
        }
    });
}

// The map is keyed by the entry's own id, not by the blocked user's uid, so this has to scan the
// entries.
std::shared_ptr<BlacklistData> GameUser::findBlocked(const std::string& uid) const {
    const auto matches = [&](const BlacklistData& entry) { return entry.getUID() == uid; };
    return guard_([&] { return firstRecord(account_->blacklist, matches); });
}

// Returns 0 when the uid is not on the blacklist.
int32_t GameUser::getBlacklistId(const std::string& uid) const {
    const auto entry = findBlocked(uid);
    return entry ? entry->getId() : 0;
}

// Without the config entry the list never counts as full. With a limit of 50, 49 entries are not
// full and 50 are.
bool GameUser::isBlacklistFull() const {
    const auto limits = ConfigManager::getInstance()->getDataConfig("max_num_1");
    return limits && getBlacklistSize() >= truncateToInt(limits->getValue(1));
}

void GameUser::addUserComments(const std::string& uid, const ValueMap& reply) {
    addComments(account_->commentBoards, uid, reply);
}

// Threads have their own map, so a thread loaded for a uid does not mix with the board stored
// under the same uid.
void GameUser::addUserCommentSession(const std::string& uid, const ValueMap& reply) {
    addComments(account_->commentThreads, uid, reply);
}

std::shared_ptr<UserCommentList> GameUser::getUserCommentList(const std::string& uid) const {
    return find(account_->commentBoards, uid);
}

std::shared_ptr<UserCommentList> GameUser::getUserCommentSession(const std::string& uid) const {
    return find(account_->commentThreads, uid);
}

std::shared_ptr<UserComment> GameUser::getUserComment(const std::string& uid, int32_t commentId) const {
    const auto board = getUserCommentList(uid);
    return board ? board->getComment(commentId) : nullptr;
}

std::shared_ptr<UserComment> GameUser::getUserCommentFromSession(const std::string& uid, int32_t commentId) const {
    const auto thread = getUserCommentSession(uid);
    return thread ? thread->getComment(commentId) : nullptr;
}

void GameUser::addTips(const ValueMap& tips) {
    // Merges instead of replacing: a key that is already held takes the new value, and keys that
    // this push leaves out keep theirs.
    for (const auto& [key, value] : tips) tips_->insert_or_assign(key, value);
    // The counters come in the tips of several pushes, all of them in the login's.
    value_reads::gathers(*tips_, tips);
}

// Gives 0 outside an alliance even if tips_ still holds a counter; the stored value is only
// hidden, and shows again once there is an alliance.
int32_t GameUser::allianceTip(std::string_view key) const { return hasAlliance() ? try_get_int_value(*tips_, key) : 0; }

int32_t GameUser::getAllianceWarCount() const {
    // Widening the first operand makes the addition 64-bit, so 2147483647 + 1 gives 2147483648
    // here instead of overflowing before num_to_int narrows it.
    return num_to_int(int64_t{getAllianceWarAttackCount()} + getAllianceWarDefenseCount());
}

// The opposite condition to allianceTip: invitations count only while the user has no alliance.
int32_t GameUser::getAllianceInviteCount() const {
    return hasAlliance() ? 0 : try_get_int_value(*tips_, "alliance_invite_nums");
}

// These three lists are returned by value, so a caller's copy does not follow later setter calls.
std::vector<YearUserRank> GameUser::getYearUserRanks() const { return yearRanks_; }
std::vector<YearUserRank> GameUser::getSelfYearUserRanks() const { return selfYearRanks_; }
std::vector<UserTriggerMark> GameUser::getUserTriggerMarksList() const { return triggerMarks_; }
void GameUser::setYearUserRanks(const ValueVector& ranks) { record::convert(Value(ranks), yearRanks_); }
void GameUser::setSelfYearUserRanks(const ValueVector& ranks) { record::convert(Value(ranks), selfYearRanks_); }
void GameUser::setUserTriggerMarksList(const ValueVector& marks) { record::convert(Value(marks), triggerMarks_); }

double GameUser::getCutRssNum(int32_t id) const { return game::map::getOrDefault(cutResources_, id); }
double GameUser::getAddRssNum(int32_t id) const { return game::map::getOrDefault(addedResources_, id); }

// Clears first, so a language code missing from the new map loses its status. To change a single
// code, use setTranslateLanguageStatus.
void GameUser::setTranslateLanguageStatusMap(const ValueMap& switches) {
    translateSwitches_.clear();
    for (const auto& [code, status] : switches) translateSwitches_[code] = status.asInt();
}

int32_t GameUser::getTranslateLanguageStatus(const std::string& code) const {
    return game::map::getOrDefault(translateSwitches_, code);
}

std::shared_ptr<LordInfo> GameUser::getLordInfo(const std::string& uid) const { return find(account_->lords, uid); }
std::shared_ptr<General> GameUser::getGeneral(const std::string& uid) const { return find(account_->generals, uid); }
// This is the live map, not a copy: code that loops over it must not trigger updateBlacklistDatas,
// which clears it.
const RecordMap<BlacklistData>& GameUser::getBlacklistDatas() const { return account_->blacklist; }
std::shared_ptr<BlacklistData> GameUser::getBlacklistData(int32_t id) const { return find(account_->blacklist, id); }
int32_t GameUser::getBlacklistSize() const { return static_cast<int32_t>(account_->blacklist.size()); }
void GameUser::resetJoinAllianceReward() { tips_->erase("join_alliance_reward"); }
void GameUser::setCutRssMaps(const std::map<int32_t, double>& amounts) { cutResources_ = amounts; }
void GameUser::setAddRssMaps(const std::map<int32_t, double>& amounts) { addedResources_ = amounts; }
// Erasing the entry makes getCutRssNum fall back to its default for this id.
void GameUser::resetCutRssNum(int32_t id) { cutResources_.erase(id); }
void GameUser::resetAddRssNum(int32_t id) { addedResources_.erase(id); }
void GameUser::setTranslateLanguageStatus(const std::string& code, int32_t status) {
    translateSwitches_[code] = status;
}
