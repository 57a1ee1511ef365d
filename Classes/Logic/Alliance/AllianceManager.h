#pragma once

#include <map>
#include <memory>
#include <string>

#include "Classes/Logic/FeatureManager.h"
#include "Engine/Core/Geometry.h"

class AllianceData;
class AllianceWarData;

/// Sends the alliance's requests: membership, lists, members, settings, black lists, the shop, wars and the embassy.
/// Its replies and pushes are handled in the files beside it. Every request leaves at once.
class AllianceManager : public FeatureManager<AllianceManager> {
public:
    void init();

    // Joining, creating and leaving
    void doJoinAlliance(const std::string& allianceId, int32_t invitedLetterId, const std::string& inviteUid);
    void doApplyJoinAlliance(const std::string& allianceId);
    /// Joins an open alliance at once, and applies to any other.
    void doApplyOrJoinAlliance(const std::shared_ptr<AllianceData>& alliance);
    void doCreateAlliance(const std::string& name, const std::string& shortName, int32_t banner1, int32_t banner2,
                          int32_t banner3, const std::string& language);
    void doCheckAllianceName(const std::string& name);
    void doCheckAllianceShortName(const std::string& shortName);
    void doCancelApplyJoinAlliance(int32_t applicantId);
    void doGetAllianceMyApplication(int32_t page);
    void doQuitAlliance();
    void doDismissAlliance();

    // Invitations
    void doInviteAllianceMember(const std::string& targetUid);
    void doRefuseAllianceInvite(const std::string& allianceId, int32_t letterId);
    void doDelAllianceInvited(int32_t invitedId);
    void doGetAllianceInvitedList(const std::string& allianceId, int32_t page);
    void doGetAllianceMyInvitation(int32_t page);
    void doGetPossibleInvitePlayersList(int32_t page);

    // Profiles, lists and recommendations
    void doGetAllianceInfo(const std::string& allianceId);
    void doGetAllianceList(const std::string& lang, int32_t page);
    /// A search when `keywords` is not empty.
    void doGetAllianceList(const std::string& lang, int32_t page, const std::string& keywords);
    void doGetAllianceListForBlacklist(const std::string& lang, int32_t page, const std::string& keywords);
    void doGetRecommendAlliance();
    void doGetRecommendAllianceList();
    /// With the player's stored language and preference filters, if any.
    void doGetRecommendAllianceListWithFilter();

    // Members, applicants and ranks
    void doGetAllianceMemberList(const std::string& allianceId);
    void doSetAllianceOnlineStatus(int32_t status);
    void doGetAllianceApplicantList(const std::string& allianceId, int32_t page);
    void doManageAllianceApplicant(int32_t applicantId, bool approve, int32_t page);
    void doModifyMemberPrivilege(const std::string& targetId, int32_t privilege);
    void doTransferLeadership(const std::string& targetId);
    void doKickMember(const std::string& targetId);

    // Settings, news, statistics and letters. Each setting sends only its own keys.
    void doChangeAnnouncement(const std::string& text);
    void doChangeSlogan(const std::string& text);
    void doChangeIsOpen(bool open);
    void doChangeName(const std::string& name);
    void doChangeShortName(const std::string& shortName);
    /// Leaves out what is empty; sends nothing when both are.
    void doChangeNameOrShortName(const std::string& name, const std::string& shortName);
    /// Sends nothing for an empty text.
    void doChangeNewsAnnouncement(const std::string& text);
    void doChangeBanner(int32_t banner1, int32_t banner2, int32_t banner3);
    void doChangeLanguage(const std::string& language);
    void doGetAllianceNews(int32_t page);
    void doGetAllianceStatistics(const std::string& allianceId);
    void doWriteAllianceLetter(const std::string& topic, const std::string& message);

    // Black lists and comments
    void doGetAllianceBlackList(int32_t page);
    void doGetUserBlackList(int32_t page);
    void doAddAllianceBlackList(const std::string& allianceId);
    void doAddUserBlackList(const std::string& uid);
    void doRemoveAllianceBlackList(int32_t id, int32_t page);
    void doRemoveUserBlackList(int32_t id, int32_t page);
    void doSearchUserForBlacklist(const std::string& nickname);
    void doGetAllianceCommentList(const std::string& allianceId, int32_t page);
    void doWriteAllianceComment(const std::string& allianceId, const std::string& content);

    // The shop
    void doGetShopInventory();
    void doAddShopInventory(int32_t itemId, int32_t count);
    /// `use` asks the server to use the bought items at once.
    void doPurchaseItem(int32_t itemId, int32_t count, bool use);
    void doGetShopPurchaseHistory();
    void doGetMemberPoints();
    void doGetFavoriteItemList();
    void doSubscribeFavoriteItem(int32_t itemId);
    void doUnsubscribeFavoriteItem(int32_t itemId);

    // Moderation on behalf of the chat. The reporter's own id is not sent.
    void doReportOtherAvatar(const std::string& ownUid, const std::string& targetUid, const std::string& customHead);
    /// `channel`: 0 world, 1 alliance, 2 room, 3 private.
    void doRevokeChatMessage(int32_t channel, const std::string& roomId, const std::string& messageId);

    // Wars and rallies. `warTag` is a WarTag.
    void doGetAllianceWarList(int32_t page, int32_t warTag);
    void doGetAllianceWarDetail(int32_t warId, int32_t page);
    void doSubscribeWarListUI();
    void doUnsubscribeWarListUI();
    void doSubscribeWarDetailUI(int32_t warId);
    void doUnsubscrbeWarDetailUI(int32_t warId);
    /// Checked first: a refusal posts `note::kUiErrorMessage` and sends nothing.
    void doUnlockTeamAttack(const std::shared_ptr<AllianceWarData>& war, int32_t itemId, int32_t itemCount,
                            int32_t slotType);

    // Help. Helping every open request at once is doAllianceHelp(0, 1).
    void doGetAllianceHelpList(int32_t page);
    /// `queueType`: 1 building, 2 research, 4 healing, 6 forging.
    void doCallAllianceHelp(int32_t queueType, int32_t queueId);
    void doAllianceHelp(int32_t helpId, int32_t mode);
    /// Sends resources to the city at `target` (x, y, server id) with an idle march, whose id it returns; 0 when the
    /// player has none, which posts `note::kUiErrorMessage`.
    int32_t doResourceHelp(const engine::Vec3& target, const std::map<int32_t, int64_t>& resources);

    // Gifts
    void doGetGiftList(int32_t page);
    void doGetGiftReward(int32_t giftId, int32_t batch);
    void doCleanUpGift(int32_t mode, int32_t giftId);

    // The guide and messages
    void doWriteAllianceGuide(const std::string& title, const std::string& content);
    void doGetAllianceGuideList(const std::string& allianceId, int32_t page);
    void doManageAllianceGuide(int32_t guideId, int32_t operationFlag, bool approve);
    void doGetAllianceMessageList(const std::string& allianceId, int32_t page);

    // The alliance monster. The summons has no reply to handle.
    void doGetAllianceMonsterInfo();
    void doSummonAllianceMonster(int32_t monsterId);
    void doGetAllianceMonsterSoulLog();
    void doGetAllianceMonsterHistory(int32_t page);

    // The embassy and reinforcements
    void doGetAllianceReinforceList();
    void doRepatriateAllReinforceTroops();
    void doDismissAllianceTroops(int32_t warId);
    void doRecallAllianceTroops(int32_t warId);
};
