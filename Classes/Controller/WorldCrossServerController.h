#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// The cell of one kingdom on the plane of all kingdoms.
struct CrossServerViewInfo {
    int32_t serverId = 0;
    int32_t row = 0;
    int32_t col = 0;
};

/// Lays all kingdoms out side by side on one plane, converts between their tiles and the plane, and answers what the
/// player may do across kingdoms.
class WorldCrossServerController : public engine::Object, public engine::Singleton<WorldCrossServerController> {
public:
    ~WorldCrossServerController() override;
    void init();

    // Layout and conversions.
    void initCrossServerViewInfo(int32_t serverId, int32_t row, int32_t col);
    static int32_t getInfoId(int32_t row, int32_t col) { return row * 100 + col; }
    static engine::Vec2 getInfoRowAndCol(int32_t key);
    std::shared_ptr<CrossServerViewInfo> getServerColRow(int32_t serverId) const;
    engine::Vec2 getAllServerTile(engine::Vec3 tile) const;
    engine::Vec3 getTile(engine::Vec2 point) const;
    bool isAllServerTileInSameServer(engine::Vec2 a, engine::Vec2 b) const;
    bool isTileValid(engine::Vec3 tile) const;

    // Kingdom rules.
    bool isServerOpened(int32_t kingdom);
    bool isServerClosed(int32_t kingdom);
    bool hasServer(int32_t kingdom);
    bool canGoTo(engine::Vec3 tile);
    bool canShowKingdomCity(engine::Vec3 tile);
    bool canShowBorder(engine::Vec3 tile);
    bool shouldHideWarZoneArea(int32_t kingdom, int32_t x, int32_t y);
    bool shouldHideWarZoneArea(engine::Vec3 tile);
    bool canMoveCity(engine::Vec3 tile);
    bool canShowEmptyWindow(engine::Vec3 tile);
    bool canOccupySpace(engine::Vec3 tile);
    bool canOccupyResource(engine::Vec3 tile);
    bool canOccupyResource(int64_t tileId);
    bool canAttackMonster(engine::Vec3 tile);
    bool canAttackMonster(int64_t tileId);
    bool canScout(engine::Vec3 tile);
    bool canScout(int64_t tileId);
    bool canAttack(engine::Vec3 tile);
    bool canAttack(int64_t tileId);
    bool canReinforce(engine::Vec3 tile);
    bool canReinforce(int64_t tileId);
    bool canResourceHelp(engine::Vec3 tile);
    bool canResourceHelp(int64_t tileId);
    bool canTeamRally(engine::Vec3 tile);
    bool canTeamRally(int64_t tileId);
    /// Whether the player is on a battle map: the current map's kingdom has a battle-server row that says so.
    bool isOnBattleMap() const;

    const std::vector<int32_t>& getMoveCityItems() const { return moveCityItems_; }

    // Refreshing.
    void onUserLogin(engine::Payload payload);
    void onMainSceneModeSwitched(engine::Payload payload);
    void updateKingdomInfo(float delta);
    void updateServerList(float delta);

private:
    friend class engine::Singleton<WorldCrossServerController>;
    WorldCrossServerController();

    void initCrossServerViewInfos();
    void scheduleRefresh();

    std::optional<CrossServerViewInfo> findCell(int32_t serverId) const;
    /// The kingdom whose cell has this key; 0 where there is none.
    int32_t findKingdom(int32_t key) const;

    std::vector<int32_t> moveCityItems_;
    /// Whether the kingdoms are laid out: the map arithmetic then places each of its nearly ten thousand in its cell,
    /// which is not held again here.
    bool laidOut_ = false;
    /// The cells given beyond the map's, by kingdom, and their kingdoms, by cell key.
    std::unordered_map<int32_t, CrossServerViewInfo> moreCells_;
    std::unordered_map<int32_t, int32_t> moreKingdoms_;
};
