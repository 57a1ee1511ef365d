#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/SceneLayers.h"
#include "Classes/View/World/OverviewMapLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;

namespace engine {
class Node;
class Sprite;
class Texture;
class Widget;
}  // namespace engine

/// The map of all kingdoms: one icon for each at the place of its cell on the plane of kingdoms, with a card of its
/// name, age, population and king under each open one, a red pulse on hostile kingdoms and battle kingdoms at war, and
/// a mark on the player's own. A tap centres on a kingdom and tells the HUD; a tap on a battle kingdom asks for the
/// battle servers.
class ServerMapLayer : public OverviewMapLayer, public SceneServerMap {
public:
    /// The red highlight's tag under an icon.
    static constexpr int32_t kRedHighlightTag = 3416;
    /// One background tile, in points; neighbouring kingdoms lie this far apart.
    static constexpr float kTileWidth = 640;
    static constexpr float kTileHeight = 1136;
    static constexpr float kKingdomSpacing = 500;

    CREATE_WITH_INIT(ServerMapLayer)

    void update(float seconds) override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    /// A hidden map waits for no reply: the next show asks again.
    void onHide() override;

    void updateServerMap() override;
    void onResourceLoaded(engine::Texture* texture);
    void showServerMap();
    void initServerMap();
    void showBackground();
    void showServers();
    void showServerWidgets();
    void moveToSelf();
    /// The map point of the kingdom city of the server (x, y, server id) names.
    engine::Vec2 getViewPos(engine::Vec3 position) const;

    void onServerListUpdate(engine::Payload payload);
    void onServerMapMoveToSelf(engine::Payload payload);
    void onServerMapGoTo(engine::Payload payload);
    void onBattleServerListUpdate(engine::Payload payload);
    /// Lets the map scroll again, once the battle-server gate dialog has closed.
    void setScrollCan();
    void updatePerSecond(float seconds);

    /// The age of a kingdom activated at `activateTime` (ms) at `now` (ms), as the card shows it.
    static std::string kingdomAgeText(int64_t now, int64_t activateTime);
    /// A king line: the key's text with "(short)name", or a single space when the name is empty.
    static std::string kingLineText(const std::string& key, const std::string& shortName, const std::string& name);

    /// Whether the map's own server list is on its way.
    bool isListPending() const;
    const std::deque<engine::Sprite*>& getServerIcons() const { return serverIcons; }
    const std::deque<engine::Widget*>& getServerWidgets() const { return serverWidgets; }
    engine::Node* getBackgroundNode() const { return backgroundNode; }
    engine::Size getMapSize() const { return mapSize; }
    float getMinScale() const { return minScale; }
    float getMaxScale() const { return maxScale; }

private:
    ServerMapLayer() = default;
    void centreOn(int32_t positionServerId, int32_t serverId);

    std::shared_ptr<AsyncImageLoader> atlasLoader;
    engine::Node* backgroundNode = nullptr;
    engine::Node* serverNode = nullptr;
    engine::Node* widgetNode = nullptr;
    std::deque<engine::Sprite*> backgroundPool;
    std::deque<engine::Sprite*> serverIcons;
    std::deque<engine::Widget*> serverWidgets;
    float minX = 2147483648.0f;
    float maxX = 0;
    float minY = 2147483648.0f;
    float maxY = 0;
    engine::Vec2 referenceTile;
    engine::Vec2 contentCenter;
    std::vector<int32_t> serverIds;
    int32_t originRow = 0;
    int32_t originColumn = 0;
};
