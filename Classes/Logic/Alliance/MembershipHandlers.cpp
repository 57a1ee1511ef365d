// Joining, creating and leaving; invitations; profiles and lists; members, applicants and ranks.

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Alliance/AllianceHandlers.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

/// The server marks a refused change with "flag" false; without "flag" the reply is no answer at all.
bool flagged(const ValueMap& reply) { return containsKey(reply, "flag") && try_get_bool_value(reply, "flag"); }

// Joining, creating and leaving

struct JoinAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_info")) addAlianceData(reply["alliance_info"]);
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_member_info"))
        // addMemberInfo(reply["alliance_member_info"]);
        const int32_t letterId = try_get_int_value(reply, "from_invited_letter_id");
        if (letterId > 0) MailDataManager::getInstance()->removeMailData(letterId);
        notify("ui_join_alliance_ok", reply);
        notify("ui_world_after_cross_server_move_city");
    }
};

struct ApplyJoinAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_applicant"))
        // addMyApplicants(reply["alliance_applicant"]);
        notify("ui_apply_join_alliance_ok", reply);
    }
};

struct CreateAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_info")) addAlianceData(reply["alliance_info"]);
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_member_info"))
        // addMemberInfo(reply["alliance_member_info"]);
        notify("ui_alliance_create_succeeded");
        if (const auto info = reply.find("alliance_info"); info != reply.end()) {
            postInfoAndSoundEvents("ui_alliance_create_succeeded", info->second);
        }
    }
};

struct CancelApplyJoinAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_id"))
        // removeAllianceMyApplication(try_get_string_value(reply, "alliance_id"));
        notify("ui_cancel_apply_join_alliance_ok", reply);
    }
};

struct GetAllianceMyApplicationHandler : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        // TODO(AllianceDataManager): getAllianceMyApplicationPageData()->fromValueMap(reply);
        notify("ui_get_alliance_applicannt_by_self");
    }
};

struct QuitAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The data manager observes the first and forgets the alliance.
        if (!flagged(reply)) return;
        notify("ui_quit_alliance_ok", reply);
        notify("ui_world_after_cross_server_move_city");
    }
};

// Invitations

struct GetAllianceInvitedListHandler : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        // TODO(AllianceDataManager): getInvitedPageData()->fromValueMap(reply);
        notify("ui_get_alliance_invited_list_ok");
    }
};

struct GetAllianceMyInvitationHandler : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        // TODO(AllianceDataManager): getAllianceMyInvitationPageData()->fromValueMap(reply);
        notify("ui_get_alliance_applicant_by_be_invitation");
    }
};

struct DelAllianceInviteHandler : PostsReply<note::kUiDeleteAllianceInviteOk> {
    void onError(int32_t, const ValueMap&) override { notify(note::kUiDeleteAllianceInviteError); }
};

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
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "alliance")) return;
        // TODO(AllianceDataManager): addAlianceData(reply["alliance"]);
        // TODO(AllianceDataManager): if (containsKey(reply, "annual_alliance_rank")) replace the annual rank titles
        // by one YearRankTitle per entry, in order
        notify("ui_get_alliance_info_ok");
    }
};

struct PushAllianceInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "alliance_info")) {
            const ValueMap info = try_get_value_map(reply, "alliance_info");
            // TODO(AllianceDataManager): addAlianceData(info);
            notify("ui_alliance_info_updated", info);
        }
        if (containsKey(reply, "alliance_member_info")) {
            const ValueMap member = try_get_value_map(reply, "alliance_member_info");
            // TODO(AllianceDataManager): addMemberInfo(member);
            notify("ui_alliance_member_info_updated", member);
        }
    }
};

struct GetAllianceListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_applicant"))
        // addMyApplicants(reply["alliance_applicant"]);
        const auto keywords = reply.find("keywords");
        if (keywords != reply.end() && keywords->second.isScalar() && !keywords->second.asString().empty()) {
            // TODO(AllianceDataManager): getSearchPageData()->fromValueMap(reply);
            notify("ui_get_alliance_search_list_ok");
            return;
        }
        // TODO(AllianceDataManager): getPageData()->fromValueMap(reply);
        notify("ui_first_get_alliance_list_ok");
        notify("ui_get_alliance_list_ok");
    }
};

struct GetRecommendAllianceHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        const bool hasAlliance = false;  // TODO(AllianceDataManager): AllianceDataManager::getInstance()->hasAlliance()
        if (!containsKey(reply, "alliance") || hasAlliance) return;
        notify("ui_get_recommend_alliance", reply);
        notify("ui_get_recommend_alliance_once");
    }
};

struct GetRecommendAllianceListHandler : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        // TODO(AllianceDataManager): addRecommendList(reply);
        notify(note::kUiGetRecommendAllianceList);
    }
};

// Members, applicants and ranks

struct GetAllianceMemberListHandler : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_id") && containsKey(reply,
        // "alliance_member_list")) addMembers(try_get_string_value(reply, "alliance_id"),
        // reply["alliance_member_list"]);
        notify("ui_get_alliance_member_list_ok");
    }
};

struct GetAllianceMemberOnlineStHandler : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "online_status")) if (auto own =
        // getMember(getMemberInfo()->getAllianceId(), getMemberInfo()->getId()))
        // own->setOnlineStatus(try_get_int_value(reply, "online_status"));
    }
};

struct GetAllianceApplicantListHandler : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_applicant"))
        // getApplicantPageData()->fromValueMap(reply);
        notify("ui_get_alliance_applicant_list_ok");
    }
};

struct ManageAllianceApplicantHandler : ResponseHandler {
    void onSuccess([[maybe_unused]] const ValueMap& reply) override {
        // TODO(AllianceDataManager): if (containsKey(reply, "alliance_applicant"))
        // getApplicantPageData()->fromValueMap(reply);
        notify(note::kUiManageAllianceApplicantListOk);
    }
    void onError(int32_t, const ValueMap&) override { notify(note::kUiManageAllianceApplicantListError); }
};

struct ModifyAllianceMemberPrivilegeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "target_id") || !containsKey(reply, "privilege")) return;
        // TODO(AllianceDataManager): if (auto member = getMember(getMemberInfo()->getAllianceId(),
        // try_get_string_value(reply, "target_id"))) member->setPrivilege(try_get_int_value(reply, "privilege"));
        notify("ui_modify_alliance_member_privilege_ok", reply);
    }
};

struct AllianceTransferLeadershipHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "alliance_info")) return;
        // Only the cached own alliance is refilled; a placeholder for one not loaded is never written.
        // TODO(AllianceDataManager): if own alliance cached: refill it from "alliance_info", make its leader's member
        // privilege 5; with "alliance_member_info", refill getMemberInfo() and make the player's own member
        // privilege 1
        notify("ui_alliance_transfer_leadership_ok", reply);
    }
};

struct AllianceKickMemberHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "target_id") || !containsKey(reply, "flag")) return;
        // TODO(AllianceDataManager): if (flag true and getMembers(own id) erases "target_id") own alliance
        // setMember(max(getMember() - 1, 0));
        notify("ui_alliance_kick_member_ok", reply);
    }
};

}  // namespace

void addMembershipReplies(ReplyTable& replies) {
    replies.add<JoinAllianceHandler>("eja");
    replies.add<ApplyJoinAllianceHandler>("eaja");
    replies.add<CreateAllianceHandler>("eca");
    replies.add<PostsReply<"ui_check_alliance_name_ok", "legal">>("ecan");
    replies.add<PostsReply<"ui_check_alliance_short_name_ok", "legal">>("ecasn");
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
    replies.add<PostsReply<"ui_invite_alliance_member_ok">>("eiam");
    replies.add<Posts<"ui_refuse_alliance_invite">>("erai");
    replies.add<GetAllianceMyApplicationHandler>("egaabs");
    replies.add<GetAllianceMyInvitationHandler>("egalbbi");
    replies.add<DelAllianceInviteHandler>("edai");
    replies.add<PushAllianceInfoHandler>("pai");
    replies.add<PostsReply<"ui_dismiss_alliance_ok", "flag">>("ead");
    replies.add<GetRecommendAllianceHandler>("egra");
    replies.add<GetRecommendAllianceListHandler>(cmd::kGetRecommendAllianceListReply,
                                                 cmd::kGetRecommendAllianceListWithFilterReply);
    replies.add<GetPossibleInvitePlayersListHandler>(cmd::kGetPossibleInvitePlayersListReply);
    replies.add<PostsReply<note::kUiGetAllianceInvitation, "alliance">>(cmd::kGetAllianceInvitationReply);
    replies.add<GetAllianceMemberOnlineStHandler>("esaos");
}
