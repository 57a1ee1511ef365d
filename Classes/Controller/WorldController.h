#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Data/World/MarchQueue.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class CallAction;
class Text;
}  // namespace engine
class AllianceComment;
class AllianceMember;
class AllianceWarData;
class CityBuffData;
class LordInfo;
class MailData;
class MessageData;
class TileData;
class UserComment;
class WorldWindowLayer;

/// One point of a march path on the plane of all kingdoms, and whether it counts as inside the war-zone circle.
struct MarchPoint {
    engine::Vec2 position;
    bool inWarZone = false;
};
using MarchPath = std::vector<MarchPoint>;

/// The people behind a kingdom-city title: who holds it, or who is chosen to.
struct KingdomCityTitleInfo {
    /// The title's KingdomWarTitleDesc.
    int32_t titleId = 0;
    /// The description's order, by which titles are listed.
    int32_t order = 0;
    std::string icon;
    /// Text keys of the title's name and effect.
    std::string name;
    std::string description;
    /// The kingdom in which the chosen player's city stands (the grant flow only).
    int32_t serverId = 0;
    /// Empty while the title is vacant.
    std::string holderUid;
    std::string holderNickname;
    std::string holderAllianceId;
    std::string holderAllianceShortName;
    /// The chosen player's original kingdom (the grant flow only).
    int32_t holderOriginalServerId = 0;
    /// The kingdom that the title belongs to.
    int32_t kingdomServerId = 0;

    /// The holder as players read the name: "(tag)nickname", or the nickname alone.
    std::string holderDisplay() const;
};

/// Whether the player's alliance is the given, non-empty one.
bool isSameAlliance(const std::string& allianceId);

/// The world map's controller: the checks before a march or a move, the alerts and windows that follow, the march
/// times and paths through the war zone, and what the map shows for a player, a city or a march.
class WorldController : public engine::Object, public engine::Singleton<WorldController> {
public:
    using CityBuffs = std::unordered_map<int32_t, std::shared_ptr<CityBuffData>>;
    using ImagePicker = std::function<std::string(int32_t, int32_t)>;
    using NamePicker = std::function<std::string(TileData&)>;

    ~WorldController() override;
    void init();

    // Observers.
    void onUIWorldReinforceEvent(engine::Payload payload);
    void onAppDidEnterMainScene(engine::Payload payload);
    void onNeverShowGatherGoldTip(engine::Payload payload);
    void onNeverShowGatherTrophyTip(engine::Payload payload);
    void onSelfMoveCityUpdated(engine::Payload payload);
    void onAppDidAutoRetry(engine::Payload payload);
    void onNewbieMoveCity(engine::Payload payload);
    void onEpicMoveCity(engine::Payload payload);

    // The checks every march passes.
    bool checkMarchDistance(engine::Vec3 target);
    /// Runs `callback` at once, or after the player confirms breaking the own peace shield. Takes ownership.
    void checkSelfMagicShield(engine::CallAction* callback, bool intoWarZone);

    // March states.
    bool isDepaturing(const MarchQueue& march) const;
    bool isReturning(const MarchQueue& march) const;
    bool canRecall(const MarchQueue& march) const;
    bool canShowWindow(const MarchQueue& march) const;
    bool canUpdateWindow(const MarchQueue& march) const;

    // Icons and resource kinds.
    std::string getSmallIcon(const TileData& tile) const;
    std::string getSmallIcon(const MarchQueue& march) const;
    int32_t getResourceType(const TileData& tile) const;
    int32_t getResourceType(const MarchQueue& march) const;
    std::string getStrongholdImage(int32_t level, int32_t skin, bool invader) const;

    // Windows of a tile or a march.
    void showProfile(int64_t tileId);
    void showScout(int64_t tileId);
    void showInfo(int64_t tileId, bool noCallback);
    void showReinforce(int64_t tileId);
    void showResourceHelp(int64_t tileId);
    void showResourceHelp(const std::shared_ptr<AllianceMember>& member);
    bool showResourceHelp(engine::Vec3 position, const std::string& userId);
    void showTroop(int64_t tileId);
    void showBoost(const std::shared_ptr<MarchQueue>& march);
    bool showMarchWindow(int32_t marchId);
    bool showMarchWindow(const std::shared_ptr<MarchQueue>& march);
    void hideWindows();
    void showMonsterDetail(int64_t tileId);
    void showHeroEnergy(int64_t tileId);
    void showCaptureListWindow(int64_t tileId);

    // Moving about the map.
    void goToMap(const std::shared_ptr<MarchQueue>& march);
    void goToTile(engine::Vec3 position);
    void goToAllianceWar(const std::shared_ptr<MarchQueue>& march);
    void enterCity();
    void fixStartPosition(engine::Vec3& start, engine::Vec3 end, MarchQueue& march);
    void addJumpHyperLink(engine::Text* text, engine::Vec3 position, bool rightAligned);

    // Alliance actions on a tile.
    void joinAlliance(int64_t tileId);
    void inviteJoinAlliance(int64_t tileId);

    void setWindowLayer(WorldWindowLayer* layer) { windowLayer_ = layer; }
    WorldWindowLayer* getWorldWindowLayer() const { return windowLayer_; }

    // Moving the city.
    void showMoveCity(engine::Vec3 position);
    void showMoveCity(engine::Vec3 position, int32_t itemId);
    void showMoveCityAndCheckShield(engine::Vec3 position);
    /// A move of the city to another kingdom, as a teleport item sees it.
    struct TeleportMove {
        int32_t origin = 0;
        int32_t world = 0;
        int32_t target = 0;
        bool hasCrossBuff = false;
        bool killingTarget = false;
        bool ticket = false;
        bool hasReturnBuff = false;
        bool kingEvent = false;
    };
    bool validateTeleportItem(int32_t itemId, const TeleportMove& move);
    bool checkHomeTeleport(int32_t kingdom);
    bool canMoveCity(bool showAlert);
    void confirmMoveCity(int32_t itemId);
    void confirmMoveCity(int32_t itemId, engine::Vec3 position, int32_t itemKey);
    void moveCity(int32_t itemId, engine::Vec3 position, int32_t itemKey);
    /// Whether the tile's map type is "neutral"; kingdom 0 means the one the city stands in.
    bool isInWarZone(float x, float y, int32_t kingdom);
    engine::Vec3 getMoveTarget() const { return moveTarget_; }

    // March actions.
    void showOccupy(int64_t tileId, MarchType type);
    void showOccupy(engine::Vec3 position, MarchType type);
    void showOccupyAndCheckShield(int64_t tileId, MarchType type);
    void showOccupyAndCheckShield(engine::Vec3 position, MarchType type);
    void scout(int64_t tileId, int32_t cost);
    void startTeamRally(int64_t tileId);
    void joinTeamRally(int32_t warId);
    void cancelTeamRally(const std::shared_ptr<MarchQueue>& march);
    void reinforce(int64_t tileId);
    void reinforce(const std::string& allianceId, const std::string& userId);
    void defendAllianceWar(int32_t warId);
    bool hasReinforced(int64_t tileId);
    bool hasReinforced(engine::Vec3 position);
    bool hasTroopInKingdomCity(engine::Vec3 position);
    void attackMonster(int64_t tileId, int32_t rounds);
    void fullAttackMonster(int64_t tileId);
    void troopGoHome(engine::Vec3 position);
    void troopGoHome(const std::shared_ptr<MarchQueue>& march);
    void troopGoHomeDirectly(engine::Vec3 position);
    void showTroopFallback(const std::shared_ptr<MarchQueue>& march);

    // Speed bonuses, in percent.
    float getScoutMarchBuff(float extra);
    float getHeroMarchBuff(float extra);
    float getTradeMarchBuff(bool inWarZone, float extra);
    float getTroopMarchBuff(bool withLord, MarchType type, bool inWarZone, float extra);

    // March times, in whole seconds.
    int32_t getScoutMarchTime(engine::Vec3 from, engine::Vec3 to, float extra);
    int32_t getHeroMarchTime(engine::Vec3 from, engine::Vec3 to, float extra);
    int32_t getTradeMarchTime(engine::Vec3 from, engine::Vec3 to, float extra);
    int32_t getTroopMarchTime(engine::Vec3 from, engine::Vec3 to, float speed, bool withLord, float extra);
    double getMarchTimeWithWarZone(engine::Vec3 from, engine::Vec3 to, float speed, float bonus);
    double getMarchTimeWithBuff(engine::Vec3 from, engine::Vec3 to, float speed, float bonus);
    double getMarchTimeWithBuff(engine::Vec2 from, engine::Vec2 to, float speed, float bonus, int32_t kingdom);

    // War-zone geometry and paths.
    bool isInWarZone(engine::Vec3 from, engine::Vec3 to);
    double getForestRadius(int32_t kingdom) const;
    bool isInWarZoneCircle(engine::Vec3 tile) const;
    bool isInWarZoneCircle(engine::Vec2 point) const;
    using Borders = std::vector<std::vector<engine::Vec2>>;
    bool isSegmentIntersectBorders(engine::Vec2 a, engine::Vec2 b, const Borders& borders) const;
    engine::Vec2 getIntersectPointOfBorders(engine::Vec2 a, engine::Vec2 b, const Borders& borders) const;
    std::vector<MarchPath> getMarchPointsWithDifferentServer(engine::Vec2 from, engine::Vec2 to);
    MarchPath getMarchPointsWithWarZoneInSameServer(engine::Vec3 from, engine::Vec3 to);
    MarchPath getMarchPointsWithWarZone(engine::Vec3 from, engine::Vec3 to);
    void fixStartPosition(engine::Vec2& start, engine::Vec2 end, MarchQueue& march);

    // Loads, queues and zones.
    double getTrophyWeight();
    double getResourceWeight(int32_t type);
    double getResourceWeightNew(int32_t resourceId);
    int32_t getResourceHelpMaxResouceNum();
    int32_t getAvailableMarchQueueCount();
    bool isInForbiddenZone(engine::Vec3 tile);
    bool isInKingdomCityZone(engine::Vec3 tile);
    bool isInKingdomCitySpriteZone(engine::Vec3 tile);
    int32_t isInKingdomBossZone(engine::Vec3 tile);

    // Invaders: players from a kingdom that a cross-kingdom event targets.
    std::string doGetInvaderImage(const std::string& ownerId, const CityBuffs& buffs, int32_t ownerKingdom,
                                  const std::string& allianceId, int32_t a, int32_t b, const ImagePicker& normal,
                                  const ImagePicker& invader);
    std::string getStrongholdImage(TileData& tile);
    std::string getPlayerIcon(TileData& tile);
    std::string getPlayerIcon(const std::shared_ptr<MailData>& mail);
    std::string getPlayerIcon(const std::shared_ptr<MessageData>& message);
    std::string getPlayerIcon(const std::shared_ptr<UserComment>& comment);
    std::string getPlayerIcon(UserComment& comment);
    std::string getPlayerIcon(const std::shared_ptr<LordInfo>& lord);
    std::string getPlayerIcon(AllianceComment& comment);
    std::string getPlayerBorder(TileData& tile);
    std::string getPlayerBorder(const std::shared_ptr<MailData>& mail);
    std::string getPlayerBorder(const std::shared_ptr<MessageData>& message);
    std::string getPlayerBorder(const std::shared_ptr<UserComment>& comment);
    std::string getPlayerBorder(UserComment& comment);
    std::string getPlayerBorder(const std::shared_ptr<LordInfo>& lord);
    std::string getPlayerBorder(AllianceComment& comment);
    std::string getNickname(TileData& tile);
    std::string doGetInvaderNickname(TileData& tile, const NamePicker& normal, const NamePicker& invader);
    void doInvaderFunc(TileData& tile, const std::function<void()>& normal, const std::function<void()>& invader);
    std::string getOccupiedAllianceFullName(TileData& tile);

    // Kings and titles.
    bool isKing();
    bool isKing(int32_t kingdom);
    bool isFriendOfKing(int32_t kingdom);
    bool isCrossKing(TileData& tile);
    engine::Vec3 getKingdomCityTile(int32_t kingdom) const;
    bool hasAnyHeroInKingdomCity(engine::Vec3 position);
    bool hasAnyBeastInKingdomCity(engine::Vec3 position);
    void showGrantOrRevokeTitle(int64_t tileId);
    void showGrantTitleWindow(KingdomCityTitleInfo current, KingdomCityTitleInfo chosen);
    void showRevokeTitleWindow(KingdomCityTitleInfo info);

    // Other world helpers.
    int32_t dealBattleTypeByType(int32_t type) const;
    double dealMapDataTypeGrade(int64_t tileId, const std::shared_ptr<AllianceWarData>& war);
    bool monsterUndead(double value) const { return value > 4; }
    bool checkAndShowMonsterAlertByLevel(int32_t level, int32_t energy, int64_t tileId);
    bool checkAndShowMonsterAlert(int64_t tileId);
    void setTileAnimationStatus(int64_t tileId, int32_t status) { tileAnimationStatus_[tileId] = status; }
    int32_t getTileAnimationStatus(int64_t tileId) const;
    std::string getMarchTypeDesc(const std::shared_ptr<MarchQueue>& march) const;
    std::string getMarchTypeIcon(const std::shared_ptr<MarchQueue>& march) const;
    bool canRecruit(TileData& tile);
    bool canRecruitOrJoin(TileData& tile);
    float getWorldMapScale();
    engine::Vec3 getCoordinate(const std::string& text) const;
    int32_t getOldTileId(int32_t x, int32_t y) const;
    int32_t getOldXById(int32_t id) const;
    int32_t getOldYById(int32_t id) const;
    int32_t getWorldRssId(int32_t kind, int32_t itemId) const;
    void goToWorldMapFromUI(engine::Vec3 position);
    double getFireAndSmokeDuration();
    void showSelfMarchAvatarSelectWindow(MarchQueue& march, const std::vector<int32_t>& avatarIds);
    bool getSearchWindowOpen() const { return searchWindowOpen_; }
    void setSearchWindowOpen(bool open) { searchWindowOpen_ = open; }

    // World windows.
    void showTakeHeroWindow();
    void showGatherGoldTipWindow(int64_t tileId);
    void showGatherTrophyTipWindow(int64_t tileId);
    void showWarZoneWindow(engine::Vec3 position);
    void showBookmarkWindow(engine::Vec3 position);
    void showWarZoneInfoWindow();
    void showKingdomCityWindow(engine::Vec3 position);
    void showKingdomCityInfoWindow();
    void showKingdomCityDetailInfoWindow();
    void showTeamRallyWindow(int64_t tileId);

private:
    friend class engine::Singleton<WorldController>;
    WorldController();

    /// The next step of a targeted move, after any cross-kingdom confirmation.
    void continueMoveCity(int32_t itemId, engine::Vec3 position, int32_t itemKey);

    WorldWindowLayer* windowLayer_ = nullptr;
    bool searchWindowOpen_ = false;
    std::map<int64_t, int32_t> tileAnimationStatus_;
    engine::Vec3 moveTarget_;
    std::vector<int32_t> effectIds_;
    std::vector<int32_t> weightColumns_;
};
