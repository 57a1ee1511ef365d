#pragma once

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Data/Alliance/LordCardFields.h"
#include "Classes/Data/PagedList.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Geometry.h"

class CityBuffData;

/// A player who has applied to join the player's alliance.
class AllianceApplicant : public LordCardFields {
public:
    RECORD(AllianceApplicant);
    /// The application's id.
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UserId, "uid");

    void fromValueMap(const ValueMap& map) {
        LordCardFields::readFields(map);
        readFields(map);
    }
    ValueMap toValueMap() const { return {}; }
};

/// An alliance on the black list of the player's alliance.
class AllianceBlackList {
public:
    RECORD(AllianceBlackList);
    /// The entry's id.
    FIELD(int32_t, Id, "id");
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, ShortName, key::kShortName);
    FIELD(int32_t, LeaderId, "leader");
    FIELD(std::string, LeaderName, "leader_nickname");
    FIELD(int32_t, FlagShape, "banner1");
    FIELD(int32_t, FlagColor, "banner2");
    FIELD(int32_t, FlagIcon, "banner3");

    ValueMap toValueMap() const { return {}; }
};

/// One entry of an alliance's public comment board.
class AllianceComment {
public:
    RECORD(AllianceComment);
    FIELD(int32_t, Id, "id");
    /// The author's alliance, its banner and names.
    FIELD(std::string, AllianceId, "alliance_id");
    FIELD(std::string, UserId, "uid");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(int32_t, FlagShape, "banner1");
    FIELD(int32_t, FlagColor, "banner2");
    FIELD(int32_t, FlagIcon, "banner3");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, AllianceShortName, key::kShortName);
    FIELD(std::string, AllianceName, "name");
    FIELD(std::string, Message, "content");
    FIELD(std::string, TranslatedMessage, "translated_message");
    FIELD(std::string, Language, "language");
    FIELD(std::string, TranslatedLanguage, "translated_language");
    FIELD(int32_t, CreateTime, "createtime");
    // The sizes at which the comment screen has laid the texts out.
    PROPERTY(engine::Size, MessageSize);
    PROPERTY(engine::Size, TranslatedMessageSize);
    /// Whether the screen shows the translation: at first, for another player's translated comment.
    PROPERTY(bool, TranslateShowing);

    /// A reply without "buff" keeps the buffs.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    bool isTranslateShowing() const { return TranslateShowing_; }
    /// Whether the logged-in player wrote it.
    bool isSelf() const;
    /// The author's city buffs, by type.
    const RecordMap<CityBuffData>& getBuffs() const { return buffs_; }

private:
    RecordMap<CityBuffData> buffs_;
};

/// The reinforcements stationed in the player's embassy.
class AllianceEmbassyData {
public:
    struct Soldier {
        int32_t id = 0;
        int32_t count = 0;
    };

    RECORD(AllianceEmbassyData);
    FIELD(int32_t, Reinforcement, "reinforcement");
    FIELD(int32_t, ReinforcementMax, "reinforcement_max");

    /// Also replaces the soldiers by those of the map "soldiers", soldier id (as text) to count.
    void fromValueMap(const ValueMap& map);

    const std::vector<Soldier>& getSoldiers() const { return soldiers_; }

private:
    std::vector<Soldier> soldiers_;
};
using AllianceEmbassySoldier = AllianceEmbassyData::Soldier;

/// The players who applied to join the player's alliance.
class AllianceApplicantPageData : public PagedList<AllianceApplicant> {
public:
    AllianceApplicantPageData() : PagedList("alliance_applicant") {}
};

/// The black list of the player's alliance.
class AllianceBlackListPageData : public PagedList<AllianceBlackList> {
public:
    AllianceBlackListPageData() : PagedList("list") {}
};

/// An alliance's comment board.
class AllianceCommentPageData : public PagedList<AllianceComment> {
public:
    AllianceCommentPageData() : PagedList("list") {}

    /// Over all held pages; null when none has it.
    std::shared_ptr<AllianceComment> getAllianceComment(int32_t id) const {
        return findFirst([id](const AllianceComment& comment) { return comment.getId() == id; });
    }
};
