/*
 * Turns calls from the game into alliance requests: a typical method packs its arguments into a
 * map of named values and passes it to send with a short command code. No method waits for the
 * answer; answers reach the handlers that init puts into the reply table. A few methods decide
 * something first, such as joining or applying, leaving out an empty text, validating a rally
 * unlock or finding an idle march. Several methods share one command and differ only in the keys
 * they send. The class has no fields of its own, so data about the player is read from the data
 * managers at the moment of the call.
 */
#include "Classes/Logic/Alliance/AllianceManager.h"

#include <cmath>

#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Logic/Alliance/AllianceHandlers.h"
#include "Classes/Logic/Alliance/TeamAttackValidators.h"

namespace {

/// The player's alliance, as the war subscriptions name it.
std::string ownAllianceId() { return AllianceDataManager::getInstance()->getMyAllianceId(); }

}  // namespace

// Fills the reply table inherited from the base class. It has to run before the first alliance
// reply arrives, as the alliance handlers enter the table here.
void AllianceManager::init() { addAllianceReplies(replies_); }

// A join without an invitation uses letter id 0 and an empty inviter, as doApplyOrJoinAlliance
// does; both keys are sent even then.
void AllianceManager::doJoinAlliance(const std::string& allianceId, int32_t invitedLetterId,
                                     const std::string& inviteUid) {
    send("ja", {{"alliance_id", allianceId}, {"from_invited_letter_id", invitedLetterId}, {"invite_uid", inviteUid}});
}

void AllianceManager::doApplyJoinAlliance(const std::string& allianceId) { send("aja", {{"alliance_id", allianceId}}); }

void AllianceManager::doApplyOrJoinAlliance(const std::shared_ptr<AllianceData>& alliance) {
    // Without an alliance there is no id to send, so the call does nothing and reports nothing.
    if (!alliance) return;
    // The open flag is a number: 1 or more joins directly, while 0 or less falls through to an
    // application.
    if (alliance->getIsOpen() >= 1) return doJoinAlliance(alliance->getId(), 0, "");
    doApplyJoinAlliance(alliance->getId());
}

void AllianceManager::doCreateAlliance(const std::string& name, const std::string& shortName, int32_t banner1,
                                       int32_t banner2, int32_t banner3, const std::string& language) {
    // The key of the short name depends on the command: "alliance_shortname" here,
    // "alliance_short_name" in the availability check and "short_name" in the settings. Copying a
    // key from one request to another would therefore change the message.
    send("ca", {{"alliance_name", name},
                {"alliance_shortname", shortName},
                {"banner1", banner1},
                {"banner2", banner2},
                {"banner3", banner3},
                {"language", language}});
}

void AllianceManager::doCheckAllianceName(const std::string& name) { send("can", {{"alliance_name", name}}); }

void AllianceManager::doCheckAllianceShortName(const std::string& shortName) {
    send("casn", {{"alliance_short_name", shortName}});
}

// Identifies the application by its applicant id, the same key doManageAllianceApplicant uses, and
// not by the alliance.
void AllianceManager::doCancelApplyJoinAlliance(int32_t applicantId) { send("caja", {{"applicant_id", applicantId}}); }

void AllianceManager::doGetAllianceMyApplication(int32_t page) { send("gaabs", {{"page", page}}); }
// Neither quitting nor dismissing asks for confirmation here, so a caller that wants one has to
// get it before the call.
void AllianceManager::doQuitAlliance() { send("qa"); }
void AllianceManager::doDismissAlliance() { send("ad"); }

void AllianceManager::doInviteAllianceMember(const std::string& targetUid) { send("iam", {{"target_uid", targetUid}}); }

// The letter's key is "operating_letter_id" here, but "from_invited_letter_id" when an invitation
// is accepted through doJoinAlliance.
void AllianceManager::doRefuseAllianceInvite(const std::string& allianceId, int32_t letterId) {
    send("rai", {{"alliance_id", allianceId}, {"operating_letter_id", letterId}});
}

void AllianceManager::doDelAllianceInvited(int32_t invitedId) { send("dai", {{"invited_id", invitedId}}); }

// This list is requested for a given alliance, whereas doGetAllianceMyInvitation below sends just
// a page.
void AllianceManager::doGetAllianceInvitedList(const std::string& allianceId, int32_t page) {
    send("gail", {{"alliance_id", allianceId}, {"page", page}});
}

void AllianceManager::doGetAllianceMyInvitation(int32_t page) { send("galbbi", {{"page", page}}); }
void AllianceManager::doGetPossibleInvitePlayersList(int32_t page) { send("gpipl", {{"page", page}}); }
void AllianceManager::doGetAllianceInfo(const std::string& allianceId) { send("gai", {{"alliance_id", allianceId}}); }

void AllianceManager::doGetAllianceList(const std::string& lang, int32_t page) {
    send("gal", {{"lang", lang}, {"page", page}});
}

void AllianceManager::doGetAllianceList(const std::string& lang, int32_t page, const std::string& keywords) {
    // Falls back to the plain list so that the "keywords" key is absent instead of empty. For
    // example, language "en", page 2 and no keywords send only lang and page.
    if (keywords.empty()) return doGetAllianceList(lang, page);
    send("gal", {{"lang", lang}, {"page", page}, {"keywords", keywords}});
}

void AllianceManager::doGetAllianceListForBlacklist(const std::string& lang, int32_t page,
                                                    const std::string& keywords) {
    // Uses the same command as the ordinary list, and the flag tells the two apart. Unlike the
    // search above, it sends the keywords even when they are empty.
    send("gal", {{"lang", lang}, {"page", page}, {"keywords", keywords}, {"alliance_black_list_flag", true}});
}

void AllianceManager::doGetRecommendAlliance() { send("gra"); }
void AllianceManager::doGetRecommendAllianceList() { send("gral"); }

void AllianceManager::doGetRecommendAllianceListWithFilter() {
    // A player who never chose a filter has the record's defaults, the own language and preference 0, which the
    // join screen shows him as chosen: the list asks for them too.
    const auto filter = LocalDataManager::getInstance()->getAllianceFilterData();
    // The choices travel as a nested map under "filter". The language is converted from its stored
    // form to a string, while the preference is sent as it is stored.
    send("gralbf",
         {{"filter",
           ValueMap{{"language", AllianceFilterData::getAllianceLanguageFilterString(filter->getLanuageFilter())},
                    {"order_param", filter->getPreferenceFilter()}}}});
}

void AllianceManager::doGetAllianceMemberList(const std::string& allianceId) {
    send("gaml", {{"alliance_id", allianceId}});
}

void AllianceManager::doSetAllianceOnlineStatus(int32_t status) { send("saos", {{"online_status", status}}); }

void AllianceManager::doGetAllianceApplicantList(const std::string& allianceId, int32_t page) {
    send("gaal", {{"alliance_id", allianceId}, {"page", page}});
}

void AllianceManager::doManageAllianceApplicant(int32_t applicantId, bool approve, int32_t page) {
    // Accepting and refusing are one command; only the value of "approve" differs.
    send("maa", {{"applicant_id", applicantId}, {"approve", approve}, {"page", page}});
}

void AllianceManager::doModifyMemberPrivilege(const std::string& targetId, int32_t privilege) {
    send("mamp", {{"target_id", targetId}, {"privilege", privilege}});
}

void AllianceManager::doTransferLeadership(const std::string& targetId) { send("atl", {{"target_id", targetId}}); }
void AllianceManager::doKickMember(const std::string& targetId) { send("akm", {{"target_id", targetId}}); }
// The settings from here to doChangeLanguage share the command "as", and the keys present tell
// which setting is meant. An empty announcement or slogan is still sent, unlike an empty news
// announcement, which doChangeNewsAnnouncement drops.
void AllianceManager::doChangeAnnouncement(const std::string& text) { send("as", {{"announcement", text}}); }
void AllianceManager::doChangeSlogan(const std::string& text) { send("as", {{"slogan", text}}); }
// Sent as 1 or 0 and not as a bool, matching the numeric flag that doApplyOrJoinAlliance reads.
void AllianceManager::doChangeIsOpen(bool open) { send("as", {{"is_open", open ? 1 : 0}}); }
void AllianceManager::doChangeName(const std::string& name) { send("as", {{"name", name}}); }
void AllianceManager::doChangeShortName(const std::string& shortName) { send("as", {{"short_name", shortName}}); }

void AllianceManager::doChangeNameOrShortName(const std::string& name, const std::string& shortName) {
    // Collects the changes so that two new names go out in one request. A name "Wolves" with an
    // empty short name gives a map with "name" alone, and two empty strings leave the map empty,
    // which stops the send.
    ValueMap params;
    if (!name.empty()) params["name"] = name;
    if (!shortName.empty()) params["short_name"] = shortName;
    if (!params.empty()) send("as", std::move(params));
}

void AllianceManager::doChangeNewsAnnouncement(const std::string& text) {
    if (!text.empty()) send("as", {{"news_announcement", text}});
}

void AllianceManager::doChangeBanner(int32_t banner1, int32_t banner2, int32_t banner3) {
    // The three banner values always go together, so a caller changing one must pass the current
    // values of the other two.
    send("as", {{"banner1", banner1}, {"banner2", banner2}, {"banner3", banner3}});
}

void AllianceManager::doChangeLanguage(const std::string& language) { send("as", {{"language", language}}); }
void AllianceManager::doGetAllianceNews(int32_t page) { send("gan", {{"page", page}}); }

void AllianceManager::doGetAllianceStatistics(const std::string& allianceId) {
    send("gas", {{"alliance_id", allianceId}});
}

void AllianceManager::doWriteAllianceLetter(const std::string& topic, const std::string& message) {
    send("wal", {{"topic", topic}, {"message", message}});
}

// In the black list commands the last letter names the kind of entry: "a" for alliances, "u" for
// users. This holds for reading, adding and removing alike.
void AllianceManager::doGetAllianceBlackList(int32_t page) { send("gablba", {{"page", page}}); }
void AllianceManager::doGetUserBlackList(int32_t page) { send("gablbu", {{"page", page}}); }

void AllianceManager::doAddAllianceBlackList(const std::string& allianceId) {
    send("aablba", {{"black_alliance_id", allianceId}});
}

void AllianceManager::doAddUserBlackList(const std::string& uid) { send("aablbu", {{"black_uid", uid}}); }

// Removal takes a numeric id, not the alliance id string that doAddAllianceBlackList sends, so the
// two cannot be exchanged.
void AllianceManager::doRemoveAllianceBlackList(int32_t id, int32_t page) {
    send("rablba", {{"id", id}, {"page", page}});
}

void AllianceManager::doRemoveUserBlackList(int32_t id, int32_t page) { send("rablbu", {{"id", id}, {"page", page}}); }

void AllianceManager::doSearchUserForBlacklist(const std::string& nickname) {
    // Carries the same flag as doGetAllianceListForBlacklist, marking the search as one made for
    // the black list.
    send("subn", {{"nickname", nickname}, {"alliance_black_list_flag", true}});
}

void AllianceManager::doGetAllianceCommentList(const std::string& allianceId, int32_t page) {
    send("gacl", {{"alliance_id", allianceId}, {"page", page}});
}

void AllianceManager::doWriteAllianceComment(const std::string& allianceId, const std::string& content) {
    send("wac", {{"alliance_id", allianceId}, {"content", content}});
}

void AllianceManager::doGetShopInventory() { send("gasi"); }

void AllianceManager::doAddShopInventory(int32_t itemId, int32_t count) {
    send("alsi", {{"item_id", itemId}, {"item_nums", count}});
}

void AllianceManager::doPurchaseItem(int32_t itemId, int32_t count, bool use) {
    send("puai", {{"item_id", itemId}, {"item_nums", count}, {"use", use}});
}

void AllianceManager::doGetShopPurchaseHistory() { send("gasph"); }
void AllianceManager::doGetMemberPoints() { send("gamps"); }
void AllianceManager::doGetFavoriteItemList() { send("gfail"); }
void AllianceManager::doSubscribeFavoriteItem(int32_t itemId) { send("sfai", {{"item_id", itemId}}); }
void AllianceManager::doUnsubscribeFavoriteItem(int32_t itemId) { send("ufai", {{"item_id", itemId}}); }

void AllianceManager::doReportOtherAvatar([[maybe_unused]] const std::string& ownUid, const std::string& targetUid,
                                          const std::string& customHead) {
    send("rch", {{"target_uid", targetUid}, {"target_custom_head", customHead}});
}

void AllianceManager::doRevokeChatMessage(int32_t channel, const std::string& roomId, const std::string& messageId) {
    // The command is a shared constant here, not a literal as in the other requests, so changing
    // it affects every user of that constant.
    send(note::kRevokeMessageCommand,
         {{"chat_channel", channel}, {"chat_room_id", roomId}, {"chat_message_id", messageId}});
}

void AllianceManager::doGetAllianceWarList(int32_t page, int32_t warTag) {
    send("gawl", {{"page", page}, {"war_tag", warTag}});
}

void AllianceManager::doGetAllianceWarDetail(int32_t warId, int32_t page) {
    // The war's key is "warid" here and in the troop commands, but "war_id" in the detail
    // subscription below.
    send("gawd", {{"warid", warId}, {"page", page}});
}

// Subscribing and unsubscribing are one command, with type 0 to start and 1 to stop. The alliance
// id is read anew on each call and not remembered from the subscription, so a stop names the
// alliance the player has at that moment.
void AllianceManager::doSubscribeWarListUI() { send("swlu", {{"type", 0}, {"alliance_id", ownAllianceId()}}); }
void AllianceManager::doUnsubscribeWarListUI() { send("swlu", {{"type", 1}, {"alliance_id", ownAllianceId()}}); }

// The war id must be the same in the matching doUnsubscrbeWarDetailUI call, since nothing here
// remembers which war was subscribed.
void AllianceManager::doSubscribeWarDetailUI(int32_t warId) {
    send("swdu", {{"type", 0}, {"alliance_id", ownAllianceId()}, {"war_id", warId}});
}

void AllianceManager::doUnsubscrbeWarDetailUI(int32_t warId) {
    send("swdu", {{"type", 1}, {"alliance_id", ownAllianceId()}, {"war_id", warId}});
}

void AllianceManager::doUnlockTeamAttack(const std::shared_ptr<AllianceWarData>& war, int32_t itemId, int32_t itemCount,
                                         int32_t slotType) {
    // The item and its count serve the check alone; the request carries just the war and the slot
    // type. The war is dereferenced only after the validator has passed it.
    if (passes(UnlockTeamAttackValidator(war, itemId, itemCount), kTipIcon)) {
        send("eatml", {{"warid", war->getId()}, {"slot_type", slotType}});
    }
}

void AllianceManager::doGetAllianceHelpList(int32_t page) { send("gahl", {{"page", page}}); }

void AllianceManager::doCallAllianceHelp(int32_t queueType, int32_t queueId) {
    send("cah", {{"queue_type", queueType}, {"queue_id", queueId}});
}

void AllianceManager::doAllianceHelp(int32_t helpId, int32_t mode) {
    send("dah", {{"help_id", helpId}, {"mode", mode}});
}

int32_t AllianceManager::doResourceHelp(const engine::Vec3& target, const std::map<int32_t, int64_t>& resources) {
    // The march is looked up first because the request needs its id. Without one the method stops
    // before building anything, and the 0 it returns tells the caller that nothing was sent.
    const auto march = GameUser::getInstance()->getIdleMarchQueue();
    if (!march) {
        notify(note::kUiErrorMessage, {{"icon", kTipIcon}, {"text", "W40005"}});
        return 0;
    }
    ValueMap amounts;
    // The map needs string keys, so type 1 with an amount of 5000 becomes "1" with 5000.0. A
    // double holds whole numbers exactly up to 2^53, about 9 quadrillion. An empty set of
    // resources still produces a request, with an empty "rss".
    for (const auto& [type, amount] : resources) amounts[std::to_string(type)] = double(amount);
    // Rounds down before converting, so that a point inside a tile gives that tile: 12.7 becomes
    // 12, and -0.5 becomes -1, where a plain cast would give 0.
    const auto x = int32_t(std::floor(target.x));
    const auto y = int32_t(std::floor(target.y));
    // The target goes out twice, as a combined map id and as separate coordinates. Both come from
    // the same rounded x and y, so they cannot disagree.
    send("rh", {{"queueid", march->getId()},
                {"map_id", TileData::generateOldId(x, y)},
                {"endX", x},
                {"endY", y},
                {"to_server", int32_t(std::floor(target.z))},
                {"rss", amounts}});
    // Returned straight after sending, before any answer, so the id shows which march was
    // requested and not that the server accepted it.
    return march->getId();
}

void AllianceManager::doGetGiftList(int32_t page) { send("gagiftl", {{"page", page}}); }

void AllianceManager::doGetGiftReward(int32_t giftId, int32_t batch) {
    send("agr", {{"giftid", giftId}, {"batch_num", batch}});
}

void AllianceManager::doCleanUpGift(int32_t mode, int32_t giftId) { send("cag", {{"mode", mode}, {"giftid", giftId}}); }

void AllianceManager::doWriteAllianceGuide(const std::string& title, const std::string& content) {
    send("wag", {{"guide_title", title}, {"guide_content", content}});
}

void AllianceManager::doGetAllianceGuideList(const std::string& allianceId, int32_t page) {
    send("gagl", {{"alliance_id", allianceId}, {"page", page}});
}

void AllianceManager::doManageAllianceGuide(int32_t guideId, int32_t operationFlag, bool approve) {
    send("mag", {{"guide_id", guideId}, {"oper_flag", operationFlag}, {"approve", approve}});
}

// The code "gamel" asks for messages and differs by one letter from "gaml", the member list.
void AllianceManager::doGetAllianceMessageList(const std::string& allianceId, int32_t page) {
    send("gamel", {{"alliance_id", allianceId}, {"page", page}});
}

void AllianceManager::doGetAllianceMonsterInfo() { send("gami"); }
void AllianceManager::doSummonAllianceMonster(int32_t monsterId) { send("sam", {{"monster_id", monsterId}}); }
void AllianceManager::doGetAllianceMonsterSoulLog() { send("gamsl"); }
void AllianceManager::doGetAllianceMonsterHistory(int32_t page) { send("gammh", {{"page", page}}); }

void AllianceManager::doGetAllianceReinforceList() { send("oe"); }
void AllianceManager::doRepatriateAllReinforceTroops() { send("rtbe"); }
// "atd" dismisses the troops of one war, while the similar "ad" of doDismissAlliance dismisses the
// alliance itself. "atr" below takes the same key but recalls the troops.
void AllianceManager::doDismissAllianceTroops(int32_t warId) { send("atd", {{"warid", warId}}); }
void AllianceManager::doRecallAllianceTroops(int32_t warId) { send("atr", {{"warid", warId}}); }

// Passes the same table to each of the four subject groups. A new alliance handler belongs in one
// of those groups; a new group has to be called here, or init will not register it.
void addAllianceReplies(ReplyTable& replies) {
    addMembershipReplies(replies);
    addManagementReplies(replies);
    addWarReplies(replies);
    addCommunityReplies(replies);
}
