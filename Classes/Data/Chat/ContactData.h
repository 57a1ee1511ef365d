#pragma once

#include <memory>

#include "Classes/Constants/Record.h"
#include "Classes/Data/PagedList.h"

class AllianceData;
class AllianceMember;
class LordInfo;

/// A player offered as a mail addressee or a contact.
class ContactData {
public:
    virtual ~ContactData() = default;

    RECORD(ContactData);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, MailId, "mail_id");
    /// The list that holds it.
    PROPERTY(int32_t, Type);
    FIELD(std::string, OwnerId, "target_uid");
    FIELD(int32_t, OwnerServerId, "target_sid");
    FIELD(std::string, OwnerName, "nickname");
    FIELD(int32_t, OwnerHead, "head");
    FIELD(std::string, OwnerAllianceId, "alliance_id");
    FIELD(std::string, OwnerAllianceName, "alliance_name");
    FIELD(std::string, OwnerAllianceShortName, "alliance_shortname");
    FIELD(int64_t, Kills, "kills");
    FIELD(int64_t, Power, "power");

    // Owner id, head, nickname, kills and power from the member; the owner server id from GameUser::getServerId; the
    // alliance id, name and short name from the alliance. Each getter fills a process-wide record of its own and
    // returns it; its next call fills that record again.
    void fromAllianceMember(const AllianceData& alliance, const AllianceMember& member);
    static ContactData* getContactFromAllianceMember(const AllianceData& alliance, const AllianceMember& member);
    // Owner id, server id, head, nickname, alliance id, name and short name, kills and power from the profile.
    void fromLordInfo(const LordInfo& lordInfo);
    static ContactData* getContactFromLordInfo(const LordInfo& lordInfo);
};

/// What a page of contacts carries besides its counters: the list it belongs to.
class ContactListKind {
public:
    RECORD(ContactListKind);
    FIELD(int32_t, Type, "type");
};

/// One kind of contact list, read page by page. Pages far from the current one are dropped.
class ContactPageData : public PagedList<ContactData, ContactListKind> {
public:
    ContactPageData() : PagedList("list") {}

    /// Reads one page reply; each of its contacts is told the list that holds it.
    void fromValueMap(const ValueMap& map);
};

/// A player found by a nickname search, and what the player may do to them.
class UserSearchResult {
public:
    virtual ~UserSearchResult() = default;

    RECORD(UserSearchResult);
    FIELD(std::string, UserId, "user_id");
    FIELD(int32_t, ServerId, "server_id");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, Headlines, "headlines");
    /// Empty for a player without an alliance.
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, AllianceShortName, "alliance_shortname");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(int32_t, Level, "stronghold_lv");
    FIELD(int64_t, Power, "power");
    FIELD(int64_t, Kills, "kills");
    /// The alliance invitation already sent, 0 for none.
    FIELD(int32_t, InvitedId, "invited_id");
    /// The entry in the alliance blacklist, 0 for none.
    FIELD(int32_t, BlackId, "black_id");

    bool canInvited() const { return InvitedId_ <= 0 && AllianceId_.empty(); }
    bool canBlock() const { return BlackId_ <= 0; }
};
