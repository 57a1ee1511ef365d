#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/View/World/MapViewArea.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Layer.h"

class ArmatureWidget;
class MarchQueue;
class TileData;
class WorldFootprintBatchSprite;
class WorldMapBackgroundLayer;

namespace engine {
class Label;
class Widget;
}  // namespace engine

/// How a march is drawn, and the tag of every node that shows one.
enum MapAnimationType : int32_t {
    kMapAnimationSelf = 0,
    kMapAnimationFriend = 1,
    kMapAnimationOther = 2,
};

/// Everything on the world map that moves or flashes above the tiles: marches with their figures, beasts, names, head
/// avatars, footprints and flags; fire, smoke, attacks and fireworks on cities; teleports; pushed battles.
///
/// The background layer hands it four containers and calls it every frame. Each kind of drawn node has a registry
/// from which it is found again; notifications fill sets of pending work, which the budgeted pump turns into nodes.
/// Registries own nothing: a node belongs to its container, and leaves it when its registry drops it.
class WorldMapAnimationLayer : public engine::Layer {
public:
    using Armatures = std::map<std::string, ArmatureWidget*>;
    using TileArmatures = std::map<int64_t, ArmatureWidget*>;
    using Tasks = std::set<std::string>;
    using TileTasks = std::set<int64_t>;
    using March = std::shared_ptr<MarchQueue>;

    /// The name of a teleport's armature while it plays.
    static constexpr const char* kTeleportName = "teleport";

    static WorldMapAnimationLayer* create();
    ~WorldMapAnimationLayer() override;
    void update(float seconds) override;
    virtual bool init();

    // Set by the background layer right after it creates this one; not retained.
    void setBackgroundLayer(WorldMapBackgroundLayer* layer) { backgroundLayer_ = layer; }
    void setSpriteBatchNode(engine::Node* node) { spriteBatchNode_ = node; }
    void setLabelBatchNode(engine::Node* node) { labelBatchNode_ = node; }
    void setFootprintBatchNode(engine::Node* node) { footprintBatchNode_ = node; }
    void setHeadAvatarMarchBatchNode(engine::Node* node) { headAvatarMarchBatchNode_ = node; }

    /// Follows the screen centre; whether anything changed.
    bool screenCenterMoveTo(engine::Vec3 tile);
    bool hasUpdateTask() const;
    /// Draws queued work within the frame's share of time; whether it did any.
    bool updateTask();
    /// Draws one of the player's marches even outside the area of interest.
    void forceShowMyAnimation(int32_t queueId);
    /// The figure of a march; null if none is drawn.
    ArmatureWidget* getMarchSoldier(const std::string& globalId);
    March getMarchQueue(const engine::Node* node) const;
    March getMarchQueueByFootprint(const engine::Node* node) const;

    void showMyAnimation(const std::string& globalId);
    void showOtherAnimation(const std::string& globalId);
    void addUpdateMyAnimationTask(const std::string& globalId) { myAnimationTasks_.insert(globalId); }
    void addUpdateOtherAnimationTask(const std::string& globalId) { otherAnimationTasks_.insert(globalId); }

    // Marches: figures, labels and head avatars.
    void showAnimation(const March& march, MapAnimationType type, bool force);
    void showScout(const March& march, MapAnimationType type);
    void showGather(const March& march, MapAnimationType type);
    void showResourceHelp(const March& march, MapAnimationType type);
    void showSolider(const March& march, MapAnimationType type);
    void showMaleHero(const March& march, MapAnimationType type);
    void showFemaleHero(const March& march, MapAnimationType type);
    void showMaleHeroReleasing(const March& march, MapAnimationType type);
    void showFemaleHeroReleasing(const March& march, MapAnimationType type);
    void addAnimationArmature(const March& march, MapAnimationType type, Armatures& registry, bool hero, bool male);
    void addAnimationLabel(const March& march, MapAnimationType type, bool hero);
    void addAnimationMarchHeadAvatar(const March& march, MapAnimationType type, bool force);
    void refreshHeadAvatarUIShowOrHide(const March& march, MapAnimationType type, bool force);

    // Route geometry.
    /// Where the march's drawings stand now, for an offset in tiles.
    engine::Vec2 getFixedPosition(MarchQueue& march, engine::Vec2 offset);
    /// The figure's heading on screen: 0 up, 90 right, 180 down, 270 left.
    int32_t getHeading(MarchQueue& march) const;

    // Footprints and flags.
    void showFootprint(const March& march, MapAnimationType type);
    void updateFootprint(const March& march);
    void showMyFootprint(const March& march);
    void showFriendFootprint(const March& march);
    void showOtherFootprint(const March& march);
    void showFullFootprint(const March& march, MapAnimationType type);
    void showSlicedFootprint(const March& march, MapAnimationType type);
    void showFlagAnimation(const March& march);
    void refreshFootprint();

    // Tile effects.
    bool canShowFireAnimation(const TileData& tile) const;
    bool canShowSmokeAnimation(const TileData& tile) const;
    bool canShowAttackAnimation(const TileData& tile) const;
    bool canShowSpecialType11Animation(const TileData& tile) const;
    void addFireAnimationTask(const TileData& tile);
    void addSmokeAnimationTask(const TileData& tile);
    void addAttackAnimationTask(const TileData& tile);
    void addSpecialType11AnimationTask(const TileData& tile);
    void showFireAnimation(int64_t tileId);
    void showSmokeAnimation(int64_t tileId);
    void showAttackAnimation(int64_t tileId);
    void showSpecialType11Animation(int64_t tileId);
    void updateAttackAni();
    void updateSpecialType11Ani();
    void updateFire();
    void updateSmoke();

    // Teleports and pushed battles.
    void showMoveCity(engine::Vec3 from, engine::Vec3 to);
    void playAttackAnimation(const std::string& globalId, int32_t marchType, engine::Vec3 tile, int32_t beastId,
                             int32_t beastQuality, int32_t marchImage);
    void playAttackMonsterAnimation(const std::string& globalId, engine::Vec3 tile, double damage, bool monsterDead,
                                    bool male, int32_t marchImage);

    // What the tests and the world screen read.
    const MapViewArea& getArea() const { return area_; }
    const Armatures& getFigures() const { return figures_; }
    engine::Node* getSpriteBatchNode() const { return spriteBatchNode_; }
    const std::map<std::string, engine::Label*>& getLabels() const { return labels_; }
    const std::map<std::string, std::vector<WorldFootprintBatchSprite*>>& getFootprints() const { return footprints_; }
    const Armatures& getFlags() const { return flags_; }
    const Armatures& getHeadAvatarArmatures() const { return headAvatarArmatures_; }
    const std::map<std::string, engine::Widget*>& getHeadAvatarWidgets() const { return headAvatarWidgets_; }
    const TileArmatures& getFires() const { return fires_; }
    const TileArmatures& getSmokes() const { return smokes_; }
    const TileArmatures& getAttacks() const { return attacks_; }
    const TileArmatures& getFireworks() const { return fireworks_; }
    const std::map<std::string, engine::Ref<engine::Node>>& getAttackCityAnimations() const {
        return attackCityAnimations_;
    }
    const std::map<std::string, engine::Ref<engine::Node>>& getAttackMonsterAnimations() const {
        return attackMonsterAnimations_;
    }
    const Tasks& getDelayedMyAnimations() const { return delayedMyAnimations_; }
    const Tasks& getDelayedOtherAnimations() const { return delayedOtherAnimations_; }

    /// One of the four tile effects: its registry, its queue and its test.
    struct TileEffect;
    /// One of the eight kinds of figure: when it is drawn, and how.
    struct FigureKind;

private:
    void onMarchUpdated(engine::Payload payload);
    void onMapDataAreaUpdated(engine::Payload payload);
    void onOtherMoveCityUpdated(engine::Payload payload);
    void onBattleAnimationPushed(engine::Payload payload);
    void onAttackCityAnimationRemoved(engine::Payload payload);
    void onAttackMonsterAnimationRemoved(engine::Payload payload);
    void onWorldShowFullFootprint(engine::Payload payload);
    void onWorldHideFullFootprint(engine::Payload payload);
    void onAnimationDownloaded(engine::Payload payload);
    void onHeadAvatrMarchUpdated(engine::Payload payload);

    void initMyAnimationTasks();
    void initOtherAnimationTasks();
    void showOtherMarchQueue();
    void initAnimationTasks();
    void showDelayedAnimation();

    // The per-frame passes over the registries of march nodes.
    template <class Registry>
    void removeEndedMarchNodes(Registry& registry);
    template <class Registry>
    void fadeMarchNodes(Registry& registry);
    template <class Registry>
    void updateAnimationSpritePosition(Registry& registry);
    void placeBeast(const std::string& key, ArmatureWidget* beast, MarchQueue& march);

    void showFigure(const March& march, MapAnimationType type, const FigureKind& kind);
    /// Whether a returning march stays off the map while its battle still plays; if so, it is put among the delayed.
    bool holdBack(MarchQueue& march, bool heroRule);
    void addOtherFootprint(const March& march, MapAnimationType type, bool friendly);
    WorldFootprintBatchSprite* addFootprintStrip(MarchQueue& march, MapAnimationType type, engine::Vec2 from,
                                                 engine::Vec2 to);
    /// Takes a march's figure, beasts, flag and head avatars off the map.
    void removeMarchDrawings(const std::string& footprintKey, const March& march);
    void removeHeadAvatars(const std::string& spriteKey);
    bool isInProgress(const MarchQueue& march) const;
    bool meetsArea(const MarchQueue& march) const;
    MapAnimationType typeOf(const MarchQueue& march) const;

    void showTileEffect(int64_t tileId, const TileEffect& effect);
    void updateTileEffect(const TileEffect& effect);

    WorldMapBackgroundLayer* backgroundLayer_ = nullptr;
    engine::Vec2 lastCenter_;
    MapViewArea area_;
    engine::Node* spriteBatchNode_ = nullptr;
    engine::Node* labelBatchNode_ = nullptr;
    engine::Node* footprintBatchNode_ = nullptr;
    engine::Node* headAvatarMarchBatchNode_ = nullptr;
    TileArmatures smokes_;
    TileArmatures fires_;
    TileArmatures attacks_;
    TileArmatures fireworks_;
    std::map<std::string, engine::Label*> labels_;
    std::map<std::string, std::vector<WorldFootprintBatchSprite*>> footprints_;
    Armatures flags_;
    std::map<std::string, engine::Ref<engine::Node>> attackCityAnimations_;
    std::map<std::string, engine::Ref<engine::Node>> attackMonsterAnimations_;
    Armatures figures_;
    Armatures headAvatarArmatures_;
    std::map<std::string, engine::Widget*> headAvatarWidgets_;
    Tasks myAnimationTasks_;
    Tasks otherAnimationTasks_;
    Tasks priorityAnimationTasks_;
    TileTasks attackTileTasks_;
    TileTasks fireTileTasks_;
    TileTasks smokeTileTasks_;
    TileTasks flagTileTasks_;
    TileTasks fireworksTileTasks_;
    Tasks delayedMyAnimations_;
    Tasks delayedOtherAnimations_;
    Tasks showFullFootprints_;
    Tasks rebuildFootprints_;
    std::map<std::string, int32_t> pendingDownloads_;
    std::map<std::string, bool> rebuildArmatures_;
    float routeSlope_ = 0;
};
