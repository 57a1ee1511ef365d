#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Widget/RefilledHolder.h"
#include "Classes/View/World/MapViewArea.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Layer.h"

class AsyncImageLoader;
class WorldMapCarmackAreaLayer;
namespace engine {
class Sprite;
class Widget;
}  // namespace engine

/// The terrain of the world map round the screen centre: nine area layers on a 3 x 3 grid of blocks centred on the
/// block under the centre. When the centre crosses into another block the grid shifts, keeping the layers of the blocks
/// that still overlap and moving the others to the vacated places, and asks for the map data of the new blocks. It also
/// relays tile taps to the area layers, lays the large background pictures and the kingdom borders, and draws the
/// kingdom city, whose picture and panel it keeps and fills again at another kingdom's city after a jump there.
class WorldMapCarmackLayer : public engine::Layer, public game::ui::RefilledHolder {
public:
    static constexpr size_t kGridSize = 9;
    static constexpr int32_t kCentrePosition = 4;
    /// A relayed tap opens the gate of the window layer again only after this long, in ms.
    static constexpr int64_t kTapGateMs = 999;

    WorldMapCarmackLayer();
    CREATE_WITH_INIT(WorldMapCarmackLayer)
    virtual bool init();
    void update(float deltaTime) override;

    /// Follows a new screen-centre tile; whether the grid changed.
    bool screenCenterMoveTo(engine::Vec3 centre, bool force, bool moving);
    /// Builds or shifts the grid; whether requests were made or the grid was built.
    bool showTiles(engine::Vec3 centre, bool force, bool moving);
    void initLayers(engine::Vec3 centre);
    static MapViewArea getTargetMapViewArea(const MapViewArea& base, int32_t position);
    void subscribeMapAreas();
    static bool isDifferentArea(const MapArea::Table& a, const MapArea::Table& b);
    /// Whether the subscribed blocks are exactly those of the area layers.
    bool subscribesShownAreas() const;
    void showReplaceTile(engine::Vec3 tile, const std::string& image);
    void showNormalTile(engine::Vec3 tile);
    void setBackgroundBatchNode(engine::Node* node);
    void setSpriteBatchNode(engine::Node* node);
    void setDarkBatchNode(engine::Node* node);
    bool isRequesting() const;
    /// Once the map is at rest: frees the hidden dark overlays beyond those of one block.
    void giveBackUnusedOverlays();
    size_t getDarkPoolSize() const { return darkPool->size(); }
    bool getAreaFirstTime() const { return areaFirstTime; }
    bool getUpperServerFlag() const { return upperServerFlag; }
    bool getLowerServerFlag() const { return lowerServerFlag; }

    // Background pictures and kingdom borders.
    void showBackground(engine::Vec3 centre);
    void showBorders();

    // The kingdom city.
    bool hasKingdomCity() const;
    void showKingdomCity();
    void doInitKingdomCity();
    void updateKingdomCityShield(int32_t kingdom);
    void updateKingdomCityStatus(int32_t kingdom);
    void updateKingdomCityAllianceFlag(int32_t kingdom);

    const std::map<int64_t, MapViewArea>& getAreas() const { return areas; }
    const std::map<int32_t, WorldMapCarmackAreaLayer*>& getAreaLayers() const { return areaLayers; }
    const std::map<int64_t, engine::Sprite*>& getBackgroundSprites() const { return backgroundSprites; }
    const std::map<int64_t, engine::Sprite*>& getHorizontalBorderSprites() const { return horizontalBorderSprites; }
    const std::map<int64_t, engine::Sprite*>& getVerticalBorderSprites() const { return verticalBorderSprites; }
    engine::Sprite* getKingdomCitySprite() const { return kingdomCitySprite; }
    engine::Sprite* getKingdomShieldSprite() const { return kingdomShieldSprite; }
    engine::Widget* getKingdomCityWidget() const { return kingdomCityWidget; }

    std::vector<engine::Node*> keptParts() override;
    /// Elsewhere is the city of a neighbouring kingdom.
    bool fillKept(bool elsewhere) override;
    engine::Node* newFilledElsewhere() override;

private:
    using SpritePool = std::deque<engine::Sprite*>;

    void onTileClicked(engine::Payload payload);
    void onUserLogin(engine::Payload payload);
    void onMainSceneModeSwitched(engine::Payload payload);
    void onKingdomCityResourceLoaded();
    /// Removes the kingdom city's picture, shield and widget from their parents and forgets them.
    void removeKingdomCity();
    /// Makes the kingdom city's picture and panel once, and places them at that kingdom's city on every call.
    void placeKingdomCity(int32_t kingdom);
    /// Places the kingdom city at that kingdom's and fills its shield, status and flag with that kingdom's war.
    void fillKingdomCity(int32_t kingdom);
    /// A kingdom beside the centre's.
    int32_t otherKingdom() const;
    /// The server id of the last centre, as an integer.
    int32_t centreKingdom() const;
    /// Lays out the border sprites of one list from a pool, or makes new ones of the picture.
    void placeBorders(const std::vector<engine::Vec3>& tiles, SpritePool& pool,
                      std::map<int64_t, engine::Sprite*>& shown, const char* picture, engine::Vec2 shift);

    std::map<int64_t, MapViewArea> areas;
    std::map<int32_t, WorldMapCarmackAreaLayer*> areaLayers;
    /// The hidden dark overlays of all nine area layers.
    std::shared_ptr<std::deque<engine::Sprite*>> darkPool = std::make_shared<std::deque<engine::Sprite*>>();
    engine::Node* backgroundNode = nullptr;
    engine::Node* terrainNode = nullptr;
    engine::Node* darkNode = nullptr;
    MapArea::Table subscribedAreas;
    int32_t frameCount = 0;
    engine::Vec3 lastCentreTile;
    bool areaFirstTime = false;
    int32_t lastKingdomId = 0;
    bool upperServerFlag = false;
    bool lowerServerFlag = false;
    int64_t lastTapTime = 0;

    std::map<int64_t, engine::Sprite*> backgroundSprites;
    SpritePool backgroundPool;
    engine::Vec3 lastBackgroundCentre;
    std::map<int64_t, engine::Sprite*> horizontalBorderSprites;
    std::map<int64_t, engine::Sprite*> verticalBorderSprites;
    SpritePool horizontalBorderPool;
    SpritePool verticalBorderPool;

    engine::Node* kingdomCityNode = nullptr;
    engine::Node* kingdomCityUINode = nullptr;
    engine::Sprite* kingdomCitySprite = nullptr;
    engine::Sprite* kingdomShieldSprite = nullptr;
    engine::Widget* kingdomCityWidget = nullptr;
    std::shared_ptr<AsyncImageLoader> kingdomCityLoader;
    bool kingdomCityLoaded = false;
};
