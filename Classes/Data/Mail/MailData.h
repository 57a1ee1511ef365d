#pragma once

#include <string>
#include <unordered_map>

#include "Classes/Constants/Record.h"

class CityBuffData;
namespace engine {
class Label;
}

/// The folder of a mail, as the server files it.
enum class MailType : int32_t {
    kNone = 0,
    kInbox = 1,
    kBattleReport = 2,
    kAlliance = 3,
    kSystem = 4,
    kOfficial = 5,
    kSaved = 6,
    kGatherReport = 7,
    kMessage = 8,
};

/// The member of a loaded page's notice that names its list, and that name: a folder's list is its thread 0. A page's
/// wait takes only its own list's page, as a thread's and its folder's waits stand one above the other.
inline constexpr char kMailListKey[] = "mail_list";
inline std::string mailListName(MailType folder, int32_t thread) {
    return std::to_string(static_cast<int32_t>(folder)) + "/" + std::to_string(thread);
}

/// Where a shown mail was opened from: a folder's list or a thread's.
enum class MailDataPlace : int32_t {
    kList = 0,
    kReplyList = 1,
};

/// The kind of a mail, one code space for all folders.
struct MailSubType {
    enum : int32_t {
        kPersonal = 1,
        kGuide = 2,
        kInviteAlliance = 3,
        kResourceGather = 4,
        kResourceHelp = 5,
        kAssist = 6,
        kScout = 7,
        kReport = 8,
        kBeScouted = 9,
        kOccupiedCamp = 10,
        kMarchError = 11,
        kBattle = 12,
        kSystemUpdate = 13,
        kInjured = 16,
        kPersonalReply = 17,
        kAttackMonster = 24,
        kMessage = 48,
        kErrorScout = 50,
        kErrorAttackMonster = 51,
        kErrorNoFight = 52,
    };
};

/// One mail as the server describes it: a letter, a notice or a report. What is special to its kind stays in "params",
/// which the typed views (BaseExtendMail) read.
class MailData {
public:
    using Ptr = std::shared_ptr<MailData>;
    using Buffs = std::unordered_map<int32_t, std::shared_ptr<CityBuffData>>;

    RECORD(MailData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, TargetId, "target");
    FIELD(int32_t, TargetServerId, "target_sid");
    FIELD(std::string, OwnerId, "owner");
    FIELD(int32_t, OwnerServerId, "owner_sid");
    FIELD(int32_t, SubType, "subtype");
    /// In seconds.
    FIELD(int32_t, DateTime, "datatime");
    FIELD(int32_t, Archived, "archived");
    FIELD(int32_t, Viewed, "viewed");
    FIELD(int32_t, Attached, "attached");
    FIELD(std::string, Topic, "topic");
    FIELD(std::string, TranslatedTopic, "translate_topic");
    FIELD(std::string, Message, "message");
    FIELD(std::string, TranslatedMessage, "translate_message");
    FIELD(std::string, Language, "language");
    FIELD(std::string, TranslatedLanguage, "translate_language");
    FIELD(std::string, OwnerName, "ownername");
    FIELD(int32_t, OwnerHead, "ownerhead");
    FIELD(std::string, OwnerAllianceId, "owner_aid");
    FIELD(std::string, OwnerAllianceName, "owner_a_name");
    FIELD(std::string, OwnerAllianceShortName, "owner_a_shortname");
    FIELD(int32_t, X, "x");
    FIELD(int32_t, Y, "y");
    FIELD(int32_t, MessageSize, "group_size");
    /// The thread; the mail's own id when it is in none.
    FIELD(int32_t, ReplyId, "reply_id");
    FIELD(int32_t, ArchivedReply, "archived_reply");
    FIELD(MailType, Type, "type");
    PROPERTY(std::string, Ownercustomhead);
    PROPERTY(ValueMap, Param);
    PROPERTY(ValueMap, Attachment);
    PROPERTY(int32_t, PageNo);
    PROPERTY(int32_t, No);
    PROPERTY(int32_t, DraNewMonsterType);
    PROPERTY(int32_t, TitleFlag);

    bool isTranslateShowing() const { return translateShowing_; }
    void setTranslateShowing(bool showing) { translateShowing_ = showing; }
    /// Shown as a collapsed thread in a list.
    bool isFolderShowing() const { return folderShowing_; }
    void setFolderShowing(bool showing) { folderShowing_ = showing; }
    /// The battle was fought in a war between kingdoms.
    bool isInvadeBattle() const { return invadeBattle_; }
    void setInvadeBattle(bool invade) { invadeBattle_ = invade; }

    /// Reads the keys that are present; the others keep their values. "params" and "attachment" come as JSON texts.
    void fromValueMap(const ValueMap& map);

    std::string getTitle() const;
    /// The picture of the report's kind, or "".
    std::string getReportIcon() const;
    /// The first line of `text` that fits, worked out once for each text given (a translation switched on or off
    /// gives the other text); the label of the first call measures it.
    const std::string& getFirstLineWithEllipsis(const engine::Label* label, const std::string& text, float width,
                                                const std::string& ellipsis, float extra);

    /// A copy that is no folder and has no first line yet.
    Ptr clone() const;
    bool isReply() const { return ReplyId_ != Id_; }
    /// Heads a thread of more than one message.
    bool isFolder() const { return isReply() && MessageSize_ > 1; }
    /// Takes what changes once the attachment is collected.
    void updateSavedMail(const Ptr& other);

    Buffs& getBuffs() { return buffs_; }
    const Buffs& getBuffs() const { return buffs_; }

private:
    bool translateShowing_ = false;
    bool folderShowing_ = false;
    bool invadeBattle_ = false;
    std::string firstLine_;
    /// The text that `firstLine_` was cut from.
    std::string firstLineText_;
    Buffs buffs_;
};
