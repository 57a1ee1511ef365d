#pragma once

#include <array>
#include <map>
#include <vector>

#include "Classes/Data/User/IQueue.h"
#include "Engine/Core/Geometry.h"

class TileData;

namespace com::protobuf::config {
class MarchProto;
}

/// The kinds of march slot as the server numbers them.
enum class MarchIdentity : int32_t {
    /// A slot that no march of the player's choosing may take.
    kReserved = 2,
    /// The slot of lord-quest marches.
    kLordQuest = 4,
};

/// The march-type codes that the client itself chooses or names. What each family holds is MarchQueue's table.
enum class MarchType : int32_t {
    kNone = 0,
    kGotoCamp = 1,
    kAttackCamp = 2,
    kGather = 3,
    kAttackCity = 4,
    kCollecting = 5,
    kHelp = 11,
    kReturnFromAttack = 14,
    kRallyMember = 15,
    kRallyLeader = 16,
    kResourceHelp = 22,
    kResourceHelpReturn = 23,
    kAttackMonster = 24,
    kReturnFromHeroRelease = 26,
    kAttackResource = 29,
    kAttackKingdomCity = 31,
    kKingdomRallyMember = 32,
    kKingdomRallyLeader = 33,
    kKingdomArrivedMember = 34,
    kHelpKingdomCity = 39,
    kAttackBigMonster = 60,
    kMonsterRallyLeader = 61,
    kMonsterRallyMember = 66,
    kAttackWonder = 67,
    kWonderRallyLeader = 68,
    kWonderArrivedMember = 69,
    kHelpWonder = 74,
    kWonderRallyMember = 79,
    kAttackLordQuestTile = 80,
    kAttackLordQuestBoss = 82,
};

constexpr int32_t code(MarchType type) { return static_cast<int32_t>(type); }

/// The families of march types that the tests of a march ask about.
enum class MarchFamily : uint8_t {
    Marching,
    Attacking,
    AttackReturning,
    PersonalAttack,
    PersonalAttackReturning,
    OffensiveMarching,
    Scouting,
    ScoutReturning,
    Returning,
    Camping,
    GotoCamping,
    CampingReturning,
    Gathering,
    Collecting,
    GatherReturning,
    Helping,
    Helped,
    HelpReturning,
    Leader,
    Member,
    TeamRally,
    TeamAttack,
    TeamAttackReturning,
    TeamRalliedByLeader,
    TeamRalliedByMember,
    TeamRallyByMember,
    ResourceHelping,
    ResourceHelpReturning,
    MonsterAttacking,
    MonsterAttackReturning,
    HeroReleaseReturning,
    KingdomCityOccupying,
    WonderOccupying,
};

/// One stretch of a march's path, with its own pace, on the plane of all kingdoms.
struct WarZoneDecelerationInfo {
    int64_t startTime = 0;
    double duration = 0;
    double distance = 0;
    engine::Vec2 from;
    engine::Vec2 to;
};

/// A point of a march's path, and whether it lies in its kingdom's war zone.
struct MarchPathPoint {
    engine::Vec2 point;
    bool inWarZone = false;
};

/// The stretches of the path from `from` to `to`, which starts at `startTime` and lasts `duration` milliseconds; a
/// stretch in the war zone takes `factor` times as long per tile. Empty for a path of fewer than three points.
std::vector<WarZoneDecelerationInfo> getWarZoneDecelerationInfos(engine::Vec2 from, engine::Vec2 to, double factor,
                                                                 int64_t startTime, int64_t duration);
/// The same over the path's points.
std::vector<WarZoneDecelerationInfo> getWarZoneDecelerationInfos(const std::vector<MarchPathPoint>& points,
                                                                 double factor, int64_t startTime, int64_t duration);

/// One march: troops, perhaps with a hero and beasts, on their way between two tiles, waiting at a rally point,
/// stationed with an ally, gathering, camping or occupying. The player's own march slots, the marches on the map and
/// those of alliance pages all use it.
class MarchQueue : public IQueue {
public:
    RECORD(MarchQueue);
    using Identity = MarchIdentity;
    using Family = MarchFamily;
    using Type = MarchType;
    using AttackScience = std::map<int32_t, int32_t>;

    FIELD(Identity, Identity, "identity");
    FIELD(int32_t, StartX, "startX");
    FIELD(int32_t, StartY, "startY");
    PROPERTY(int32_t, StartServerId);
    PROPERTY(engine::Vec3, StartVec3);
    FIELD(int32_t, EndX, "endX");
    FIELD(int32_t, EndY, "endY");
    PROPERTY(int32_t, EndServerId);
    PROPERTY(engine::Vec3, EndVec3);
    FIELD(int32_t, MarchType, "march_type");
    /// Troop id as text to a count.
    PROPERTY(ValueMap, MarchContent);
    FIELD(int32_t, Process, "process");
    /// Set once the queue panel has asked the server to complete the march; every read from the server clears it.
    PROPERTY(bool, UserCompleted);
    /// A march made up for display.
    FIELD(bool, IsFake, "isFake");
    FIELD(float, FakeScale, "fakeScale", 1.0F);
    FIELD(std::string, AID, "aid");
    FIELD(std::string, TargetAid, "target_aid");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, HeroName, "hero_name");
    FIELD(std::string, AllianceName, "a_name");
    FIELD(std::string, AllianceShortName, "alliance_shortname");
    /// Odd for a male head, even for a female one.
    FIELD(int32_t, Head, "head");
    FIELD(int32_t, Level, "level");
    FIELD(int32_t, WarId, "warid");
    /// Above 0 once the march was recalled.
    FIELD(int32_t, Recall, "recall");
    FIELD(int32_t, General, "general");
    /// 2 for a lost battle.
    FIELD(int32_t, BattlResultStatus, "battle_status");
    FIELD(std::string, MarchImage, "march_image");
    FIELD(std::string, TargetName, "target_name");
    FIELD(float, ApproximateSeed, "approximate_seed");
    FIELD(double, PositionParam, "position_param");
    PROPERTY(AttackScience, AttackScience);
    PROPERTY(ValueMap, Attachment);
    FIELD(std::string, TargetUserId, "target_uid");
    /// The tile type of the target; for a gathering march, the kind of resource.
    FIELD(int32_t, TargetMapType, "target_map_type");
    FIELD(int32_t, WonderId, "wonder_id");
    FIELD(int32_t, Avatar, "avatar");

    /// Read directly by the map.
    std::vector<int32_t> beasts;
    std::vector<int32_t> beastQualities;

    /// A JSON march.
    void fromValueMap(const ValueMap& map);
    void fromProtoData(const com::protobuf::config::MarchProto& march);

    // Identity on the map: "<uid>_<queue id>", so user ids hold no "_".
    std::string getGlobalId() const { return getMarchQueueGlobalId(UID_, Id_); }
    static std::string getMarchQueueGlobalId(const std::string& uid, int32_t id);
    /// The queue id of a global id; 0 if it has none.
    static int32_t getIdFromGlobalId(const std::string& globalId);
    /// The march type of the player's march to a tile.
    static Type getMarchType(const TileData& tile);
    int64_t getTroopsCount() const;

    bool isType(Type type) const { return MarchType_ == code(type); }
    bool isBusy() const { return Status_ == kRunning; }
    bool canSpeedup() const { return isBusy() && isMarching(); }

    // The families of march types.
    bool is(Family family) const;
    bool isMarching() const { return is(Family::Marching); }
    bool isAttacking() const { return is(Family::Attacking); }
    bool isAttackReturning() const { return is(Family::AttackReturning); }
    bool isPersonalAttack() const { return is(Family::PersonalAttack); }
    bool isPersonalAttackReturning() const { return is(Family::PersonalAttackReturning); }
    bool isOffensiveMarching() const { return is(Family::OffensiveMarching); }
    bool isScouting() const { return is(Family::Scouting); }
    bool isScoutReturning() const { return is(Family::ScoutReturning); }
    bool isReturning() const { return is(Family::Returning); }
    bool isCamping() const { return is(Family::Camping); }
    bool isGotoCamping() const { return is(Family::GotoCamping); }
    bool isCampingReturning() const { return is(Family::CampingReturning); }
    bool isGathering() const { return is(Family::Gathering); }
    bool isCollecting() const { return is(Family::Collecting); }
    bool isGatherReturning() const { return is(Family::GatherReturning); }
    bool isHelping() const { return is(Family::Helping); }
    bool isHelped() const { return is(Family::Helped); }
    bool isHelpReturning() const { return is(Family::HelpReturning); }
    bool isLeader() const { return is(Family::Leader); }
    bool isMember() const { return is(Family::Member); }
    bool isTeamRally() const { return is(Family::TeamRally); }
    bool isTeamAttack() const { return is(Family::TeamAttack); }
    bool isTeamAttackReturning() const { return is(Family::TeamAttackReturning); }
    bool isTeamRalliedByLeader() const { return is(Family::TeamRalliedByLeader); }
    bool isTeamRalliedByMember() const { return is(Family::TeamRalliedByMember); }
    bool isTeamRallyByMember() const { return is(Family::TeamRallyByMember); }
    bool isResourceHelping() const { return is(Family::ResourceHelping); }
    bool isResourceHelpReturning() const { return is(Family::ResourceHelpReturning); }
    bool isMonsterAttacking() const { return is(Family::MonsterAttacking); }
    bool isMonsterAttackReturning() const { return is(Family::MonsterAttackReturning); }
    bool isHeroReleaseReturning() const { return is(Family::HeroReleaseReturning); }
    bool isKingdomCityOccupying() const { return is(Family::KingdomCityOccupying); }
    bool isWonderOccupying() const { return is(Family::WonderOccupying); }

    // Whose march it is.
    bool isSelf() const;
    bool isFriend() const;
    bool isBattleFail() const { return isReturning() && BattlResultStatus_ == 2; }
    bool isGeneralMale() const { return Head_ % 2 == 1; }
    bool isGeneralFemale() const { return !isGeneralMale(); }

    // How the map draws it.
    bool canUserComplete() const;
    bool canShowFootprint() const;
    bool canShowMarch() const;
    bool canShowFlag() const;
    /// Red, green and blue.
    std::array<uint8_t, 3> getFootprintColor() const;
    std::string getAnimationSpriteId() const;
    std::string getFootprintSpriteId() const { return getAnimationSpriteId(); }

    // Motion.
    /// The battle that a returning march plays at its start, in milliseconds.
    int64_t getAnimationDuration() const;
    /// The pace after `index` speed-ups.
    float getVelocity(int32_t index);
    float getSpeedRate() { return getVelocity(static_cast<int32_t>(BoostInfo_.content.size())); }
    /// The share of the path from `start` to `end` (tiles) covered now; 1 at the end, below 0 during the battle.
    float getPositionPercent(engine::Vec3 start, engine::Vec3 end);

private:
    /// What a march is doing: a read that changes any of it brings a leg of its own, to be completed in turn.
    struct Leg {
        int32_t type = 0;
        int32_t status = 0;
        int64_t endTime = 0;
        bool operator==(const Leg&) const = default;
    };
    Leg leg() const { return {MarchType_, Status_, EndTime_}; }
    /// What both readers do last: tell of a march of the player's that set out, and forget the completion request
    /// of the leg before.
    void finishRead(const Leg& before);
    /// The start and end tiles, with the player's kingdom for a server of 0.
    void placeEnds(int32_t startServer, int32_t endServer);
    /// Reads the JSON object of "attachment"; false if the text holds none.
    bool readAttachment(const std::string& text);

    std::map<int32_t, float> speedCache_;
};
