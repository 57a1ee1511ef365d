#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
}
class AllianceMember;
class AllianceWarData;
class AsyncImagesLoader;
class MainScene;
class MarchBeastScrollView;
class MarchPresetScrollLayer;
class TileData;
class WorldBattleItemsLayer;

/// The full screen on which the player prepares every march that leaves the city: the troops and the lord, the
/// beasts, a saved preset, the city's boosts, and a summary of the march's size, load, power and time before it goes.
class WorldBattleLayer : public TouchChainMiddleLayer {
public:
    /// What the march does, and which request sends it.
    enum class Mode : int32_t { kReinforce = 0, kAllianceWar = 1, kTile = 2, kRally = 3 };
    /// The tab of the lower half.
    enum class Tab : int32_t { kTroops = 0, kBeasts = 1, kBoosts = 2 };

    // The z-orders and touch priorities of the child lists.
    static constexpr int32_t kRowsPriority = 410;
    static constexpr int32_t kBoostsPriority = 411;
    static constexpr int32_t kBeastsPriority = 412;
    static constexpr int32_t kPresetsZOrder = 410;
    /// The height of the preset strip and of the tab bar.
    static constexpr float kStripHeight = 64;

    static WorldBattleLayer* create() { return createScreen<WorldBattleLayer>(); }
    ~WorldBattleLayer() override;
    bool init();
    void update(float delta) override;
    bool onClick(engine::Touch* touch) override;
    bool getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) override;

    // The world controller gives the screen its target, then shows it.
    void lazyUpdateTileData(const std::shared_ptr<TileData>& tile, engine::Vec3 position, int32_t resourceId);
    void lazyUpdateTileData(const std::shared_ptr<TileData>& tile, int32_t rallyTimeIndex, engine::Vec3 position);
    void lazyUpdateAllianceWarData(const std::shared_ptr<AllianceWarData>& war);
    void lazyUpdateAllianceMember(const AllianceMember& member);
    void lazyUpdateAllianceMember(engine::Vec3 position, const std::string& allianceId, const std::string& uid);

    int32_t getNowClickedID() const { return nowClickedID; }
    void resetNowClickedID() { nowClickedID = 0; }
    MainScene* getMainScene() const;
    void updateBattleItemsLayer(int32_t soldierId, int32_t phase);
    void changeGeneralJoinedStatus(bool join);
    bool canTakeHero();
    void setInputOnOff(bool on);
    void onPresetClick(int32_t presetId);
    /// Recomputes the summary and the lineup from the rows, the lord and the beasts.
    void updateSoldiers();
    /// The lord may go to a wonder or kingdom city that the player holds, leads or rules.
    bool mayLeadInto(engine::Vec3 position);

    Mode getMode() const { return mode; }
    Tab getTab() const { return tab; }
    bool isTakingLord() const { return takeLord; }
    float getDebuffPercent() const { return debuffPercent; }
    int32_t getRallyTimeIndex() const { return rallyTimeIndex; }
    WorldBattleItemsLayer* getItemsLayer() const { return itemsLayer; }
    MarchBeastScrollView* getBeastLayer() const { return beastLayer; }
    MarchPresetScrollLayer* getPresetLayer() const { return presetLayer; }
    engine::Widget* getSummaryPanel() const { return summaryPanel; }
    engine::Widget* getLineupPanel() const { return lineupPanel; }
    engine::Widget* getCommandBar() const { return commandBar; }

private:
    void onMarchPresetDataBack(engine::Payload payload);
    void onTeamRallyTimeSelected(engine::Payload payload);
    void onSoldierDataUpdated(engine::Payload payload);
    void onMarchQueuesUpdated(engine::Payload payload);
    void onMarchError(engine::Payload payload);
    void onWorldWillTakeHero(engine::Payload payload);
    void onWorldWillNotTakeHero(engine::Payload payload);
    void onCloseTakeHeroWindow(engine::Payload payload);
    void onGetMarchDebuffBack(engine::Payload payload);

    void requestDebufData();
    void requestSoldierData();
    void onResourceLoaded();
    bool beastsMayMarch();
    void buildTabs(bool withBeasts);
    void updateTabs(Tab chosen);
    void createBoostLayer();
    void createBeastLayer();
    WorldBattleItemsLayer* rowsLayer();
    void updateTileData(const std::shared_ptr<TileData>& tile, engine::Vec3 position);
    void updateTileData(int64_t id, engine::Vec3 position);
    void updateTileData(const std::shared_ptr<TileData>& tile, int32_t rallyIndex, engine::Vec3 position);
    void updateTileData(int64_t id, int32_t rallyIndex, engine::Vec3 position);
    void updateAllianceWarData(const std::shared_ptr<AllianceWarData>& war);
    void updateAllianceMember();
    void onMaxClick();
    void onDeployClick();
    void doDeployClick(engine::Touch* touch);
    void onReinforceClick();
    void onAllianceWarClick();
    void onWorldClick();
    void onWorldEmptyClick();
    void onWorldAttackClick();
    void onWorldResourceClick();
    void onWorldRallyClick();
    void startMarchRequesting();
    bool clickCountField(engine::Touch* touch);
    void updateSummary(const std::shared_ptr<TileData>& tile, int32_t marchType, float speed, double load, double power,
                       int64_t count);
    void updateLineup();
    /// The tab buttons in order; a tab the bar does not have is null.
    std::vector<engine::Widget*> tabButtons() const;

    Mode mode = Mode::kTile;
    Tab tab = Tab::kTroops;
    int64_t tileId = -1;
    engine::Vec3 targetPos;
    int32_t rallyTimeIndex = -1;
    int32_t marchId = -1;
    std::shared_ptr<AllianceWarData> warData;
    std::string allianceId;
    std::string memberUid;
    bool takeLord = false;
    int32_t resourceId = -1;
    float debuffPercent = 0;
    int64_t marchingMax = 0;
    int32_t nowClickedID = 0;
    bool firstSoldierUpdate = true;
    bool gatherTipsShown = false;
    bool withBeastTab = false;
    /// The rows take slides and typing; off while the take-lord question is open.
    bool inputsOn = true;

    engine::Widget* background = nullptr;
    engine::Widget* lineupPanel = nullptr;
    engine::Widget* summaryPanel = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Widget* commandBar = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    WorldBattleItemsLayer* itemsLayer = nullptr;
    TouchChainNode* boostLayer = nullptr;
    MarchBeastScrollView* beastLayer = nullptr;
    MarchPresetScrollLayer* presetLayer = nullptr;
    std::shared_ptr<AsyncImagesLoader> imageLoader;
    PoolList pool;
};
