#pragma once

#include "Classes/Data/Mail/BaseExtendMail.h"

// Notices and reward mails. A templated one names a mail description ("mailid") whose texts hold "{0}" to "{3}"; the
// arguments come in "str_params", and their kinds in "str_params_type": "1" a text key, "2" an item id, else as is.

/// A notice whose text is a mail description's, filled in with the arguments it carries.
template <class View, int32_t kCode>
class TemplatedMail : public TypedMail<View, kCode> {
public:
    /// As sent; empty unless they are an array.
    const ValueVector& getStrParams() const { return this->list("str_params"); }
    const ValueVector& getStrParamTypes() const { return this->list("str_params_type"); }
};

/// A guide mail: its texts come from the mail description.
class GuideMailData : public TemplatedMail<GuideMailData, MailSubType::kGuide> {
public:
    int32_t getGuideMailId() const { return integer("mailid", -1); }
    int32_t getMailDescId() const { return integer("mailid", -1); }
    std::string getEventName() const { return text("event_name"); }
};

/// A templated message.
class MessageMailData : public TemplatedMail<MessageMailData, MailSubType::kMessage> {
public:
    int32_t getMailDescId() const { return integer("mailid"); }
};

/// The base of the reward mails. The equipment fields are filled by getEquipmentParams().
class SystemRewardMail : public BaseExtendMail {
public:
    int32_t getMailDescId() const { return integer("mailid"); }
    std::string getEventName() const { return text("event_name"); }
    int32_t getEventType() const { return integer("event_type"); }
    int32_t getStep() const { return integer("step"); }
    int32_t getRank() const { return integer("rank"); }
    bool isRank() const { return flag("is_rank"); }
    int32_t getGiftId() const { return integer("alliance_gift_id"); }
    int32_t getPurchaseExType() const { return integer("purchase_ex_type"); }
    const ValueVector& getStrParams() const { return list("str_params"); }
    /// Empty unless "reward_content" is an object.
    const ValueMap& getRewardContent() const { return object("reward_content"); }
    /// The equipment that a forge reward brings, into the fields below.
    void getEquipmentParams() { readFields(params()); }

    RECORD(SystemRewardMail);
    FIELD(int32_t, EquipTypeCore, "type_core");
    FIELD(int32_t, EquipId, "equipment_id");
    FIELD(int64_t, EquipTimestamp, "timestamp");
    FIELD(std::string, EquipName, "name");
    FIELD(std::string, EquipIcon, "icon");
    FIELD(int32_t, EquipColor, "equipment_quality");
    FIELD(int32_t, EquipXp, "xp");
    FIELD(ValueMap, EquipEffect, "effect");
    FIELD(int32_t, EquipDuration, "duration");
    FIELD(double, EquipEffectPercent, "effect_percent");
};

/// The base of the alliance reward mails.
class SystemAllianceRewardMail : public SystemRewardMail {
public:
    int32_t getAllianceGiftId() const { return integer("alliance_gift_id"); }
};

/// A reward mail of one kind; the family differs in nothing else.
template <int32_t kCode, class Base = SystemRewardMail>
class RewardMailOf : public TypedMail<RewardMailOf<kCode, Base>, kCode, Base> {};

using GuideReward = RewardMailOf<MailSubType::kGuide>;
using SystemEventRewardMail = RewardMailOf<19>;
using SystemEventRankRewardMail = RewardMailOf<20>;
using SystemAllianceEventRewardMail = RewardMailOf<21, SystemAllianceRewardMail>;
using SystemAllianceEventRankRewardMail = RewardMailOf<22, SystemAllianceRewardMail>;
using ChallengeEventReward = RewardMailOf<25>;
using ChallengeEventRankReward = RewardMailOf<26>;
using KingdomEventUserReward = RewardMailOf<31>;
using KingdomEventUserRankReward = RewardMailOf<32>;
using KingdomEventAllianceReward = RewardMailOf<33, SystemAllianceRewardMail>;
using KingdomEventAllianceRankReward = RewardMailOf<34, SystemAllianceRewardMail>;
using FacebookInviteReward = RewardMailOf<35>;
using EquipmentForgeDoneReward = RewardMailOf<42>;
using PurchaseDoneReward = RewardMailOf<43>;
using PurchaseExDoneReward = RewardMailOf<44>;
using TreasureReward = RewardMailOf<47>;
using EventRewardReportMail = RewardMailOf<49>;

/// A new client version to download.
class SystemUpdateMail : public TypedMail<SystemUpdateMail, MailSubType::kSystemUpdate> {
public:
    int32_t getAppBuild() const { return integer("app_build"); }
    int32_t getReply() const { return integer("reply"); }
    /// The address for this app's channel.
    std::string getUpgradeUrl() const;
};

/// A compensation notice, for one client version.
class SystemCompensateMail : public BaseExtendMail {
public:
    const std::string& getVersion();

private:
    std::string version_;
};

/// An invitation to join an alliance, which is the sender's.
class InviteAllianceMail : public TypedMail<InviteAllianceMail, MailSubType::kInviteAlliance> {
public:
    std::string getAllianceId() const { return getMailData()->getOwnerAllianceId(); }
    std::string getAllianceName() const { return getMailData()->getOwnerAllianceName(); }
    std::string getAllianceLeaderName() const { return text("leader_name"); }
    int64_t getAlliancePower() const { return longInteger("power"); }
    int32_t getAllianceCurMember() const { return integer("member"); }
    int32_t getAlliacneMaxMember() const { return integer("member_max"); }
    std::string getAllianceLanguage() const { return text("language"); }
    int32_t getFlagShape() const { return integer("banner1"); }
    int32_t getFlagColor() const { return integer("banner2"); }
    int32_t getFlagIcon() const { return integer("banner3"); }
    /// Answered; an invitation without "status" counts as answered.
    bool isDealWith() const { return integer("status", 1) != 0; }
    /// Marks it in the shared mail, so that every view sees it.
    void setDealWith(bool done);
};

/// What the kingdom's notices about taxes share.
template <class View, int32_t kCode>
class TaxesMail : public TypedMail<View, kCode> {
public:
    int32_t getMailDescId() const { return this->integer("mailid"); }
    int32_t getTaxes() const { return this->integer("taxes"); }
    std::string getEventName() const { return this->text("event_name"); }
};

class KingdomTaxesMail : public TaxesMail<KingdomTaxesMail, 27> {};
class KingdomBeTaxesMail : public TaxesMail<KingdomBeTaxesMail, 28> {};

class AllianceTransferLeadershipMail : public TypedMail<AllianceTransferLeadershipMail, 29> {
public:
    int32_t getMailDescId() const { return integer("mailid"); }
    std::string getEventName() const { return text("event_name"); }
};

/// A gift with an item.
class GiftModeMail : public TypedMail<GiftModeMail, 30> {
public:
    int32_t getMailDescId() const { return integer("mailid"); }
    /// The other player.
    std::string getNickname() const { return text("nickname"); }
    int32_t getItemId() const { return integer("item_id"); }
};

/// What the notices of an item sent and received share.
template <class View, int32_t kCode>
class ItemTransferMail : public TypedMail<View, kCode> {
public:
    /// The other player.
    std::string getNickname() const { return this->text("nickname"); }
    int32_t getItemId() const { return this->integer("item_id"); }
    int32_t getItemNum() const { return this->integer("item_nums"); }
};

class SendItemMail : public ItemTransferMail<SendItemMail, 45> {};
class ReceiveItemMail : public ItemTransferMail<ReceiveItemMail, 46> {};

/// What the notices about a city's peace shield share.
template <class View, int32_t kCode>
class PeaceShieldMail : public TypedMail<View, kCode> {
public:
    std::string getBuffName() const { return this->text("buff_name"); }
    int32_t getOpenTime() const { return this->integer("timestamp"); }
    int32_t getServerId() const { return this->integer("world_server_id"); }
    int32_t getX() const { return this->integer("x"); }
    int32_t getY() const { return this->integer("y"); }
};

class PeaceShieldOn : public PeaceShieldMail<PeaceShieldOn, 39> {};
class PeaceShieldOff : public PeaceShieldMail<PeaceShieldOff, 40> {
public:
    int32_t getType() const { return integer("type", -1); }
};
class PeaceShieldReplace : public PeaceShieldMail<PeaceShieldReplace, 41> {
public:
    /// The shield that was replaced.
    std::string getOldBuffName() const { return text("old_buff_name"); }
};
