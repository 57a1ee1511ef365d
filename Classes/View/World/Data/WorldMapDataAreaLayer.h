#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/View/World/MapViewArea.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Layer.h"

namespace engine {
class Sprite;
class Touch;
class Widget;
}  // namespace engine
class ArmatureWidget;
class TileData;
class WorldMapBackgroundLayer;

/// What stands on the world's tiles around the screen's centre: the main pictures of cities, camps, fields and wonders,
/// level badges, name labels, occupy and capture marks, shields, monsters with their widgets, wonder labels, lord-quest
/// targets and the search pointer. The background layer hands it one container per kind of drawing and pumps its
/// queue of tiles to redraw once a frame; every drawn node stays registered under its tile's id and goes back to a
/// pool of its kind when the tile loses it.
class WorldMapDataAreaLayer : public engine::Layer {
public:
    /// The kinds of drawing, in the order in which a tile gives its drawings back.
    enum class Kind : int32_t {
        MainPicture,
        OccupyMark,
        LevelBadge,
        MonsterLevelBadge,
        LabelBackground,
        LabelText,
        CaptureMark,
        Shield,
        MonsterArmature,
        MonsterWidget,
        WonderLabel,
        RescueArmature,
        RescuePicture,
        DownloadedPicture,
    };
    static constexpr size_t kKindCount = 14;
    /// The most tiles that keep their drawings, beyond the one being drawn.
    static constexpr size_t kMostShownTiles = 700;
    /// The hidden drawings of each kind that stay ready for reuse once the map is at rest.
    static constexpr size_t kSparesPerKind = 24;
    /// The tag of the buff effect in a monster widget, and of the quest flag on a lord-quest drawing.
    static constexpr int32_t kBuffEffectTag = 20211108;
    static constexpr int32_t kQuestFlagTag = 20220118;
    /// The z-order base of the tiles' pictures, and the frame that stands in while a picture is missing.
    static constexpr int32_t kPictureBase = 2002;
    /// The z-order base of the marks over the tiles.
    static constexpr int32_t kMarkBase = 11000;
    static constexpr char kPlaceholderFrame[] = "map_resource_0000.png";

    /// One kind's drawn nodes by tile id, and its hidden nodes ready for reuse.
    struct Drawings {
        engine::Node* container = nullptr;
        std::unordered_map<int64_t, engine::Ref<engine::Node>> registry;
        std::deque<engine::Ref<engine::Node>> pool;
        /// Armatures and downloaded pictures are removed instead.
        bool pooled = true;
    };

    static WorldMapDataAreaLayer* create();
    ~WorldMapDataAreaLayer() override;
    bool init();

    void setBackgroundLayer(WorldMapBackgroundLayer* layer) { backgroundLayer_ = layer; }
    void setDataLevelSpriteBatchNode(engine::Node* node);
    void setDataSpriteBatchNode(engine::Node* node);
    void setDownloadSpriteBatchNode(engine::Node* node);
    void setShieldSpriteBatchNode(engine::Node* node);
    void setHigherSpriteBatchNode(engine::Node* node);
    void setLabelBGBatchNode(engine::Node* node);
    void setLabelBatchNode(engine::Node* node);
    void setMonsterBatchNode(engine::Node* node);
    void setMonsterWidgetBatchNode(engine::Node* node);
    /// Nothing is drawn into it.
    void setMonsterNameLabelBatchNode(engine::Node* node) { monsterNameLabelBatchNode_ = node; }
    void setSearchPointerBatchNode(engine::Node* node) { searchPointerBatchNode_ = node; }
    void setNewTypeRescueMiniBatchNode(engine::Node* node);
    void setNewTypeRescueMiniArmatureBatchNode(engine::Node* node);

    /// Follows the screen's centre; true when the drawn area moved.
    bool screenCenterMoveTo(engine::Vec3 tile);
    bool hasUpdateTask() const { return !refreshQueue_.empty(); }
    /// Once a frame while there is work.
    bool updateTask() { return refreshMapData(); }
    /// Draws queued tiles for at most the pump's processor time; false when nothing was queued.
    bool refreshMapData();
    void doUpdateMapData(engine::Vec3 tile);
    void addShowData(int64_t tileId);
    /// Once the map is at rest: gives back the drawings of the tiles outside the drawn area, and frees the hidden
    /// drawings of each kind beyond a few spares. A tile given back is drawn again when its ground is asked for again.
    void giveBackUnusedDrawings();
    void removeShowData(int64_t tileId);
    /// The tile of the monster whose figure lies under the touch, the front one where figures overlap; none when no
    /// figure does. Monsters are drawn over every tile's picture, so a figure that reaches over a neighbouring tile
    /// takes the touch there.
    std::optional<engine::Vec3> getMonsterTileAt(const engine::Touch* touch) const;
    /// The tutorial's touch target at the search pointer; sets *found.
    engine::Widget* getUIButton(int32_t* found);

    // Observers.
    void onMapDataUpdated(engine::Payload payload);
    void onMapTilesUpdated(engine::Payload payload);
    void onMapTileUpdated(engine::Payload payload);
    void onJoinOrLeaveLeague(engine::Payload payload);
    void onTileResourceUpdated(engine::Payload payload);
    void onMoveCityUpdate(engine::Payload payload);
    void onMonsterWillPlayAttack(engine::Payload payload);
    void onMonsterWillPlayDead(engine::Payload payload);
    void onMonsterWillPlayIdle(engine::Payload payload);
    void onMonsterDidPlayAttack(engine::Payload payload);
    void onMonsterDidPlayDead(engine::Payload payload);
    void doWhenSearchBack(engine::Payload payload);
    void hideSearchPointerInfo(engine::Payload payload);
    void doNewTypeRescueAndMiniMarchCompleted(engine::Payload payload);

    void updatePerSecond(float elapsed);
    void doJoinOrLeaveLeague(float elapsed);

    // Drawing, one kind each.
    void initDataSprite(TileData& tile, bool force);
    void initDownloadSprite(TileData& tile, bool force, const std::string& pictureName);
    bool canShowLevel(const TileData& tile) const;
    bool canShowLabel(const TileData& tile) const;
    bool canShowOccupy(const TileData& tile) const;
    bool canShowCapture(const TileData& tile) const;
    bool canShowMonster(const TileData& tile) const;
    void initLevel(TileData& tile, bool force);
    void initNewTypeMonsterLevel(TileData& tile, bool force);
    void initLabel(TileData& tile, bool force);
    void initOccupy(TileData& tile, bool force);
    void initProtect(TileData& tile, bool force);
    void initWonderProtect(TileData& tile, bool force);
    void initCapture(TileData& tile, bool force);
    void doUpdateMonsterSpriteAndWidget(TileData& tile, bool force);
    void initMonsterSprite(TileData& tile, bool force);
    void initMonsterWidget(TileData& tile, bool force);
    void initWonderLabel(TileData& tile, bool force);
    void doUpdateNewTypeRescueMiniSpriteAndArmature(TileData& tile, bool force);
    void initNewTypeRescueMiniStaticSprites(TileData& tile, bool force, const std::string& name);
    void initNewTypeRescueMiniAni(TileData& tile, bool force, const std::string& armatureName);
    void checkResetTileDataLordQuestUI();

    // What a test or the background layer may look at.
    const Drawings& drawings(Kind kind) const { return drawings_[static_cast<size_t>(kind)]; }
    engine::Node* drawnNode(Kind kind, int64_t tileId) const;
    const std::vector<int64_t>& getShownTiles() const { return shownTiles_; }
    const std::deque<engine::Vec2>& getRefreshQueue() const { return refreshQueue_; }
    const std::deque<engine::Vec2>& getPictureWaitQueue() const { return pictureWaitQueue_; }
    const MapViewArea& getCurrentArea() const { return currentArea_; }
    engine::Node* getSearchPointer() const { return searchPointer_.get(); }
    engine::Vec3 getSearchTile() const { return searchTile_; }
    engine::Widget* getMonsterWidgetTemplate() const { return monsterWidgetTemplate_; }

private:
    Drawings& kind(Kind which) { return drawings_[static_cast<size_t>(which)]; }
    /// The registered node, else the oldest pooled one, else a new one from `make`, added to the container.
    template <class T, class Make>
    T* obtain(Kind which, int64_t tileId, Make make);
    /// Registers a configured node and shows it; `signed` stores the tile's signature as its data id.
    void place(Kind which, int64_t tileId, engine::Node* node, const TileData* signedBy);
    bool hasSameSignature(Kind which, int64_t tileId, const TileData& tile) const;
    /// Pools a drawing; one that is not pooled is removed.
    void recycleSprite(Kind which, int64_t tileId);
    /// Removes an armature or a downloaded picture from its container.
    void removeSprite(Kind which, int64_t tileId);
    /// Gives back every drawing of the tile, but keeps a monster or target whose attack or death is playing.
    void recycleTile(int64_t tileId, bool keepPlaying);
    void queueArea();
    void queuePoint(engine::Vec2 point);
    /// Marks the loaded tile for a redraw that first drops its drawings or not.
    static void markForRefresh(int64_t tileId, bool clearFirst);
    bool inCurrentArea(engine::Vec2 point) const;
    int32_t animationStatus(int64_t tileId) const;
    void setAnimationStatus(int64_t tileId, int32_t status) const;
    void replaceTerrain(const TileData& tile);
    void showNormalTerrain(engine::Vec3 tile);
    void addQuestFlag(engine::Node* node, const TileData& tile, engine::Vec2 position);
    void doPlayMonsterAnimation(engine::Payload payload, const std::string& movement, int32_t status, bool loopFlag,
                                const std::string& nextNotification);
    void refreshMonsterWidgets();
    void refreshWonderLabels();
    void refreshSearchPointer();
    /// The level's digits on a badge, one sprite each, tagged with its digit.
    void setBadgeDigits(engine::Sprite* badge, int32_t level, bool monster);
    void drawLevelBadge(Kind which, TileData& tile, engine::Vec2 planeOffset, bool monster);
    void showAlliancePanel(engine::Widget* label, const TileData& tile);
    void setWonderStateText(engine::Widget* label, const TileData& tile, bool drawing);

    WorldMapBackgroundLayer* backgroundLayer_ = nullptr;
    std::array<Drawings, kKindCount> drawings_;
    engine::Node* monsterNameLabelBatchNode_ = nullptr;
    engine::Node* searchPointerBatchNode_ = nullptr;
    engine::Vec2 screenCenter_{-1000, -1000};
    engine::Vec3 centerTile_;
    MapViewArea currentArea_;
    bool hasArea_ = false;
    std::deque<engine::Vec2> refreshQueue_;
    std::deque<engine::Vec2> pictureWaitQueue_;
    std::vector<int64_t> shownTiles_;
    std::unordered_map<int64_t, int32_t> shownTileIndex_;
    std::unordered_map<int64_t, bool> clearedTiles_;
    engine::Ref<engine::Node> searchPointer_;
    engine::Vec3 searchTile_;
    engine::Widget* monsterWidgetTemplate_ = nullptr;
};

template <class T, class Make>
T* WorldMapDataAreaLayer::obtain(Kind which, int64_t tileId, Make make) {
    Drawings& drawings = kind(which);
    if (const auto found = drawings.registry.find(tileId); found != drawings.registry.end() && found->second) {
        return static_cast<T*>(found->second.get());
    }
    if (!drawings.pool.empty()) {
        engine::Ref<engine::Node> node = drawings.pool.front();
        drawings.pool.pop_front();
        return static_cast<T*>(node.get());
    }
    T* node = make();
    if (node && drawings.container) drawings.container->addChild(node);
    return node;
}
