// Joining, creating and leaving; invitations; profiles and lists; members, applicants and ranks.

#include <algorithm>

#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInvitations.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceHandlers.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

AllianceDataManager& allianceData() { return *AllianceDataManager::getInstance(); }

/// Stores the profile and the membership of a join or create reply, each when present.
void storeMembership(const ValueMap& reply) {
    if (containsKey(reply, "alliance_info")) allianceData().addAlianceData(try_get_value_map(reply, "alliance_info"));
    if (containsKey(reply, "alliance_member_info"))
        allianceData().addMemberInfo(try_get_value_map(reply, "alliance_member_info"));
}

// Without "alliance_applicant" the applications already held stay. Both the reply to an
// application and the alliance list may carry them.
void storeMyApplicants(const ValueMap& reply) {
    if (containsKey(reply, "alliance_applicant"))
        allianceData().addMyApplicants(try_get_value_vector(reply, "alliance_applicant"));
}

/// The record of the player's own alliance when it is held; never the placeholder that stands in for it.
std::shared_ptr<AllianceData> ownAlliance() {
    auto own = allianceData().getAllianceData();
    // Both tests are needed. A player without an alliance may have an empty own id, and a
    // placeholder with an empty id would then match it and pass for a real record.
    return !own->getId().empty() && own->getId() == allianceData().getMyAllianceId() ? own : nullptr;
}

// Looks in the member list held for the player's own alliance. The result may be null, as when
// that list has not been loaded, so callers test it before use.
std::shared_ptr<AllianceMember> ownMember(const std::string& memberId) {
    return allianceData().getMember(allianceData().getMyAllianceId(), memberId);
}

/// The server marks a refused change with "flag" false; without "flag" the reply is no answer at all.
bool flagged(const ValueMap& reply) { return containsKey(reply, "flag") && try_get_bool_value(reply, "flag"); }

// Joining, creating and leaving

struct JoinAllianceHandler : ResponseHandler {
    // The membership is stored before anything is posted, so listeners already see the player as a
    // member.
    void onSuccess(const ValueMap& reply) override {
        storeMembership(reply);
        // Set when the player joined through an invitation letter. That mail has served its
        // purpose and is removed; zero or less means there is no letter to remove.
        const int32_t letterId = try_get_int_value(reply, "from_invited_letter_id");
        if (letterId > 0) MailDataManager::getInstance()->removeMailData(letterId);
        notify(note::kUiJoinAllianceOk, reply);
        notify(note::kUiWorldAfterCrossServerMoveCity);
    }
};

// Unlike a join, an application stores no membership; only the list of the player's own
// applications changes.
struct ApplyJoinAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        storeMyApplicants(reply);
        notify(note::kUiApplyJoinAllianceOk, reply);
    }
};

// The success notification goes out bare and does not depend on "alliance_info" being there; the
// info and sound events do.
struct CreateAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        storeMembership(reply);
        notify(note::kUiAllianceCreateSucceeded);
        // Uses find() so that the nested "alliance_info" value itself is passed on, in place of
        // the whole reply.
        if (const auto info = reply.find("alliance_info"); info != reply.end()) {
            postInfoAndSoundEvents(note::kUiAllianceCreateSucceeded, info->second);
        }
    }
};

// The application is removed from the store before the notification. Without "alliance_id" nothing
// is removed, but the notification still goes out.
struct CancelApplyJoinAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "alliance_id"))
            allianceData().removeAllianceMyApplication(try_get_string_value(reply, "alliance_id"));
        notify(note::kUiCancelApplyJoinAllianceOk, reply);
    }
};

// The whole reply fills the page and no key is tested, so the notification follows any successful
// answer.
struct GetAllianceMyApplicationHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        allianceData().getAllianceMyApplicationPageData()->fromValueMap(reply);
        notify(note::kUiGetAllianceApplicanntBySelf);
    }
};

// A refused or unanswered request to leave posts nothing, so the alliance is kept.
struct QuitAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The data manager observes the first and forgets the alliance.
        if (!flagged(reply)) return;
        notify(note::kUiQuitAllianceOk, reply);
        notify(note::kUiWorldAfterCrossServerMoveCity);
    }
};

// Invitations

struct GetAllianceInvitedListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        allianceData().getInvitedPageData()->fromValueMap(reply);
        notify(note::kUiGetAllianceInvitedListOk);
    }
};

// Fills a different page from the handler above and posts a different name, so the two invitation
// lists can be loaded side by side.
struct GetAllianceMyInvitationHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        allianceData().getAllianceMyInvitationPageData()->fromValueMap(reply);
        notify(note::kUiGetAllianceApplicantByBeInvitation);
    }
};

// Overrides onError as well, so a screen waiting for the deletion hears of a failure too. The
// error code and reply are not passed on.
struct DelAllianceInviteHandler : PostsReply<note::kUiDeleteAllianceInviteOk> {
    void onError(int32_t, const ValueMap&) override { notify(note::kUiDeleteAllianceInviteError); }
};

// The players found go into the user search of the mail manager, not into the alliance data. The
// page number is set before the results are added, and a reply without "list" changes neither.
struct GetPossibleInvitePlayersListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        auto& mails = *MailDataManager::getInstance();
        mails.setUserSearchCurrentIndex(try_get_int_value(reply, "page"));
        mails.addUserSearchResults(try_get_value_vector(reply, "list"));
        notify(note::kUiPossibleInvitePlayersListUpdated);
    }
};

// Profiles and lists

struct GetAllianceInfoHandler : ResponseHandler {
    // "alliance" is required: without it the titles are not read and nothing is posted.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "alliance")) return;
        allianceData().addAlianceData(try_get_value_map(reply, "alliance"));
        if (containsKey(reply, "annual_alliance_rank")) {
            auto& titles = allianceData().yearRankTitles;
            // The entries are appended one by one below, so the old ones must go first; otherwise
            // a second reply would show the titles twice.
            titles.clear();
            forEachValueMapVector(reply, "annual_alliance_rank",
                                  [&](const ValueMap& entry) { titles.push_back(*makeRecord<YearRankTitle>(entry)); });
        }
        notify(note::kUiGetAllianceInfoOk);
    }
};

// The two halves are independent: a push may carry the profile, the membership or both. Whichever
// is present is stored first and then posted with its own map, not with the whole push. With both,
// the profile goes first.
struct PushAllianceInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "alliance_info")) {
            const ValueMap info = try_get_value_map(reply, "alliance_info");
            allianceData().addAlianceData(info);
            notify(note::kUiAllianceInfoUpdated, info);
        }
        if (containsKey(reply, "alliance_member_info")) {
            const ValueMap member = try_get_value_map(reply, "alliance_member_info");
            allianceData().addMemberInfo(member);
            notify(note::kUiAllianceMemberInfoUpdated, member);
        }
    }
};

// One reply name serves both searching and browsing, and "keywords" in the reply decides between
// them. With "keywords" set to "wolf" the search page is filled and only the search name is
// posted. With it missing or empty the general page is filled, and two names are posted.
struct GetAllianceListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Done before the branch, since the player's own applications may come with either kind of
        // list.
        storeMyApplicants(reply);
        const auto keywords = reply.find("keywords");
        // isScalar() is tested before asString(), so a nested map or list under "keywords" is not
        // turned into text; it counts as no search.
        if (keywords != reply.end() && keywords->second.isScalar() && !keywords->second.asString().empty()) {
            allianceData().getSearchPageData()->fromValueMap(reply);
            notify(note::kUiGetAllianceSearchListOk);
            // Ends here so that search results do not also overwrite the general list.
            return;
        }
        allianceData().getPageData()->fromValueMap(reply);
        notify("ui_first_get_alliance_list_ok");
        notify(note::kUiGetAllianceListOk);
    }
};

// A recommendation may arrive after the player has joined an alliance in the meantime; it is then
// dropped. It is not stored, so listeners must take it from the first notification; the second
// carries nothing.
struct GetRecommendAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "alliance") || allianceData().hasAlliance()) return;
        notify(note::kUiGetRecommendAlliance, reply);
        notify(note::kUiGetRecommendAllianceOnce);
    }
};

// Unlike the single recommendation, the list is stored, and it is accepted even when the player
// has an alliance.
struct GetRecommendAllianceListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        allianceData().addRecommendList(reply);
        notify(note::kUiGetRecommendAllianceList);
    }
};

// Members, applicants and ranks

struct GetAllianceMemberListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Members are filed under their alliance's id, so the list is of use only together with
        // the id. When either is missing nothing is stored, yet the notification still goes out.
        if (containsKey(reply, "alliance_id") && containsKey(reply, "alliance_member_list")) {
            allianceData().addMembers(try_get_string_value(reply, "alliance_id"),
                                      try_get_value_vector(reply, "alliance_member_list"));
        }
        notify(note::kUiGetAllianceMemberListOk);
    }
};

// Updates the player's own entry in the held member list and posts nothing, so a screen sees the
// new status only when it next reads the entry.
struct GetAllianceMemberOnlineStHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "online_status")) return;
        // The reply names no member; the id comes from the player's own membership record. If the
        // member list does not hold it, the status is dropped.
        if (auto own = ownMember(allianceData().getMemberInfo()->getId())) {
            own->setOnlineStatus(try_get_int_value(reply, "online_status"));
        }
    }
};

// A reply without "alliance_applicant" leaves the page as it was but is still announced, so a
// waiting screen gets its answer.
struct GetAllianceApplicantListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "alliance_applicant")) allianceData().getApplicantPageData()->fromValueMap(reply);
        notify(note::kUiGetAllianceApplicantListOk);
    }
};

// Accepting or refusing an applicant brings the remaining list back in the same form as the list
// reply, so the same page is refilled.
struct ManageAllianceApplicantHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "alliance_applicant")) allianceData().getApplicantPageData()->fromValueMap(reply);
        notify(note::kUiManageAllianceApplicantListOk);
    }
    // A failure has its own name, and the page is left untouched.
    void onError(int32_t, const ValueMap&) override { notify(note::kUiManageAllianceApplicantListError); }
};

struct ModifyAllianceMemberPrivilegeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "target_id") || !containsKey(reply, "privilege")) return;
        // The member may be absent from the held list. The change is then skipped, but the
        // notification still goes out with the reply, which names the member and the new
        // privilege.
        if (auto member = ownMember(try_get_string_value(reply, "target_id"))) {
            member->setPrivilege(try_get_int_value(reply, "privilege"));
        }
        notify(note::kUiModifyAllianceMemberPrivilegeOk, reply);
    }
};

// Brings three held records in line with the new leader: the alliance, the member list and the
// player's own membership. "alliance_info" is required; without it nothing changes and nothing is
// posted.
struct AllianceTransferLeadershipHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "alliance_info")) return;
        // Only a held record of the own alliance is refilled, never the placeholder that stands in for one.
        if (auto own = ownAlliance()) {
            own->fromValueMap(try_get_value_map(reply, "alliance_info"));
            // Has to follow the refill: only then does getLeader() name the new leader. That
            // member's entry is raised by hand, since the reply is not read for a member list.
            if (auto leader = ownMember(own->getLeader())) leader->setPrivilege(AllianceRank::kLeader);
        }
        if (containsKey(reply, "alliance_member_info")) {
            allianceData().getMemberInfo()->fromValueMap(try_get_value_map(reply, "alliance_member_info"));
            // The player's entry in the member list is set as well as the membership record
            // refilled above, so that both show the player is no longer the leader.
            if (auto self = ownMember(GameUser::getInstance()->getId())) self->setPrivilege(1);
        }
        notify(note::kUiAllianceTransferLeadershipOk, reply);
    }
};

// The notification goes out with the reply even when "flag" is false, so a listener has to read
// "flag" to learn whether the member is gone.
struct AllianceKickMemberHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "target_id") || !containsKey(reply, "flag")) return;
        // erase() tells how many entries it removed. The count below drops only when the member
        // was really in the held list, so a repeated reply does not lower it twice.
        if (try_get_bool_value(reply, "flag") && allianceData()
                                                         .getMembers(allianceData().getMyAllianceId())
                                                         ->erase(try_get_string_value(reply, "target_id")) > 0) {
            // A count of 30 becomes 29. A count of 0, as in a record not yet filled, stays 0 and
            // does not turn to -1.
            if (auto own = ownAlliance()) own->setMember(std::max(own->getMember() - 1, 0));
        }
        notify(note::kUiAllianceKickMemberOk, reply);
    }
};

struct CheckAllianceNameHandler : PostsReply<note::kUiCheckAllianceNameOk, "legal"> {};
struct CheckAllianceShortNameHandler : PostsReply<note::kUiCheckAllianceShortNameOk, "legal"> {};
struct InviteAllianceMemberHandler : PostsReply<note::kUiInviteAllianceMemberOk> {};
/// The refused invitation's mail stays.
struct RefuseAllianceInviteHandler : Posts<note::kUiRefuseAllianceInvite> {};
/// No data changes: the server follows with the push "pai".
struct DismissAllianceHandler : PostsReply<note::kUiDismissAllianceOk, "flag"> {};
/// The server sends it unasked.
struct GetInvitedByAllianceHandler : PostsReply<note::kUiGetAllianceInvitation, "alliance"> {};

}  // namespace

// Registers the handlers above, answers and unasked pushes alike, in one table. The data that
// "ead" leaves unchanged is updated by "pai", so dismissing an alliance needs both entries.
void addMembershipReplies(ReplyTable& replies) {
    replies.add<JoinAllianceHandler>("eja");
    replies.add<ApplyJoinAllianceHandler>("eaja");
    replies.add<CreateAllianceHandler>("eca");
    replies.add<CheckAllianceNameHandler>("ecan");
    replies.add<CheckAllianceShortNameHandler>("ecasn");
    replies.add<GetAllianceListHandler>("egal");
    replies.add<CancelApplyJoinAllianceHandler>("ecaja");
    replies.add<GetAllianceInfoHandler>("egai");
    replies.add<GetAllianceApplicantListHandler>("egaal");
    replies.add<GetAllianceInvitedListHandler>("egail");
    replies.add<ManageAllianceApplicantHandler>("emaa");
    replies.add<GetAllianceMemberListHandler>("egaml");
    replies.add<QuitAllianceHandler>("eqa");
    replies.add<ModifyAllianceMemberPrivilegeHandler>("emamp");
    replies.add<AllianceTransferLeadershipHandler>("eatl");
    replies.add<AllianceKickMemberHandler>("eakm");
    replies.add<InviteAllianceMemberHandler>("eiam");
    replies.add<RefuseAllianceInviteHandler>("erai");
    replies.add<GetAllianceMyApplicationHandler>("egaabs");
    replies.add<GetAllianceMyInvitationHandler>("egalbbi");
    replies.add<DelAllianceInviteHandler>("edai");
    replies.add<PushAllianceInfoHandler>("pai");
    replies.add<DismissAllianceHandler>("ead");
    replies.add<GetRecommendAllianceHandler>("egra");
    // One handler answers two commands, the plain list and the filtered one, so both fill the same
    // recommendations and post the same name.
    replies.add<GetRecommendAllianceListHandler>(cmd::kGetRecommendAllianceListReply,
                                                 cmd::kGetRecommendAllianceListWithFilterReply);
    replies.add<GetPossibleInvitePlayersListHandler>(cmd::kGetPossibleInvitePlayersListReply);
    replies.add<GetInvitedByAllianceHandler>(cmd::kGetAllianceInvitationReply);
    replies.add<GetAllianceMemberOnlineStHandler>("esaos");
}
