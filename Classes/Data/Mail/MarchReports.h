#pragma once

#include "Classes/Data/Mail/BaseExtendMail.h"

/// What a gathering march brought back.
class ResGaterReport : public TypedMail<ResGaterReport, MailSubType::kResourceGather> {
public:
    /// The world tile type of the resource.
    int32_t getResType() const { return integer("res_type"); }
    int32_t getResLevel() const { return integer("level"); }
    int32_t getResValue() const { return integer("res_value"); }
    int32_t getResTileId() const { return integer("resource_tile_id"); }
    double getSpeed() const { return real("gather_speed"); }
    int32_t getTime() const { return integer("gather_time"); }
    double getCarryBuf() const { return real("carry_buf"); }
    double getGaterBuf() const { return real("gather_buf"); }
    CountMap getTroop() const { return counts("troops"); }
    bool hasGeneral() const { return flag("general"); }
    int32_t getGeneralHead() const { return integer("head", -1); }
    std::string getGeneralNickname() const { return text("nickname"); }
};

/// Resources sent to help another player, and the tax paid on them.
class ResourceHelpReport : public TypedMail<ResourceHelpReport, MailSubType::kResourceHelp> {
public:
    ResourceInfo getResource() const;
    /// The tax of each resource, which also fills the resources when the report has no "rss".
    ResourceInfo getTaxResource() const;
    std::string getTargetNickname() const { return text("behelped_nickname"); }
    std::string getTargetAllianceShortName() const { return text("behelped_a_shortname"); }
    int32_t getTargetX() const { return integer("behelped_x"); }
    int32_t getTargetY() const { return integer("behelped_y"); }
    int64_t getHelperPower() const { return longInteger("power"); }
    int32_t getHelperX() const { return integer("helper_x"); }
    int32_t getHelperY() const { return integer("helper_y"); }
    int32_t getHelperServerId() const { return integer("helper_world_server_id"); }
};

/// Resources that arrived from a helper.
class ResourceHelpArrived : public TypedMail<ResourceHelpArrived, 38> {
public:
    ResourceInfo getResource() const;
    int32_t getTargetX() const { return integer("target_x"); }
    int32_t getTargetY() const { return integer("target_y"); }
    int32_t getTargetServerId() const { return integer("target_world_server_id"); }
};

/// Resources that could not be delivered.
class ErrorResourceHelpReport : public TypedMail<ErrorResourceHelpReport, 53> {
public:
    /// Only "rss": without it the resources are empty.
    ResourceInfo getResource() const;
    int32_t getTargetX() const { return integer("target_x"); }
    int32_t getTargetY() const { return integer("target_y"); }
    int32_t getTargetServerId() const { return integer("target_world_server_id"); }
    std::string getBeNickname() const { return text("nickname"); }
    std::string getBeAllianceShortname() const { return text("a_shortname"); }
    std::string getTips() const { return text("tips"); }
};

/// Troops sent to reinforce another player. The target getters describe the reinforced player.
class AssistReport : public TypedMail<AssistReport, MailSubType::kAssist> {
public:
    std::string getTargetNickname() const { return text("be_nickname"); }
    std::string getTargetAllianceShortName() const { return text("be_alliance_shortname"); }
    int32_t getTargetX() const { return integer("be_x"); }
    int32_t getTargetY() const { return integer("be_y"); }
    std::string getHelperNickname() const { return text("nickname"); }
    std::string getHelperAllianceShortName() const { return text("alliance_shortname"); }
    int32_t getHelperHead() const { return integer("head", -1); }
    int32_t getHelperServerId() const { return integer("world_server_id"); }
    int32_t getHelperX() const { return integer("x"); }
    int32_t getHelperY() const { return integer("y"); }
    int64_t getHelperPower() const { return longInteger("power"); }
    CountMap getTroop() const { return counts("troops"); }
};

/// What the notices of a reinforcement's arrival, return and failure share.
template <class View, int32_t kCode>
class ReinforceMail : public TypedMail<View, kCode> {
public:
    std::string getBeNickname() const { return this->text("be_nickname"); }
    std::string getBeAllianceShortname() const { return this->text("be_alliance_shortname"); }
    int32_t getBeHelperX() const { return this->integer("be_x"); }
    int32_t getBeHelperY() const { return this->integer("be_y"); }
    int32_t getBeHelperServerId() const { return this->integer("be_world_server_id"); }
    CountMap getTroop() const { return this->counts("troops"); }
};

class ReinforceArrived : public ReinforceMail<ReinforceArrived, 36> {};
class ReinforceReturn : public ReinforceMail<ReinforceReturn, 37> {};
class ErrorReinforce : public ReinforceMail<ErrorReinforce, 54> {
public:
    std::string getTips() const { return text("tips"); }
};

/// A camp taken over: where the march came from, and the camp.
class OccupiedCampReport : public TypedMail<OccupiedCampReport, MailSubType::kOccupiedCamp> {
public:
    CountMap getTroop();
    bool hasGeneral() const { return flag("general"); }
    int32_t getGeneralHead() const { return integer("head", -1); }
    int32_t getGeneralLevel() const { return integer("level"); }
    std::string getGeneralNickname() const { return text("nickname"); }
    int32_t getFromX() const { return integer("from_x"); }
    int32_t getFromY() const { return integer("from_y"); }
    int32_t getFromK() const { return integer("from_server"); }
    int32_t getToX() const { return integer("to_x"); }
    int32_t getToY() const { return integer("to_y"); }
    int32_t getToK() const { return integer("to_server"); }

private:
    CountMap troop_;
};

/// A march that failed, and why.
class MarchErrorReport : public TypedMail<MarchErrorReport, MailSubType::kMarchError> {
public:
    int32_t getMarchType() const { return integer("march_type"); }
    bool isGuard() const { return integer("is_guard") > 0; }
    int32_t getErrorType() const { return integer("error_type", -1); }
    /// The screens pick a text by it when no message id is sent.
    int32_t getErrorCause() const { return integer("error_cause", -1); }
    /// The server's key begins with a blank.
    int32_t getErrorTitleId() const { return integer(" error_title", -1); }
    /// Below 1 for none.
    int32_t getErrorMessageId() const { return integer("error_message", -1); }
};

/// An attack that found nothing to fight.
class ErrorNoFightReport : public TypedMail<ErrorNoFightReport, MailSubType::kErrorNoFight> {
public:
    std::string getTargetNickname() const { return text("nickname"); }
    std::string getTargetAllianceShortName() const { return text("a_shortname"); }
    std::string getTips() const { return text("tips"); }
};
