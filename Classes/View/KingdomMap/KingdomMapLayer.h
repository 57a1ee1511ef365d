#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Classes/View/SceneLayers.h"
#include "Classes/View/World/OverviewMapLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Sprite;
}

/// The overview map of the player's own kingdom: one picture of all its tiles, with pins for the player's city, the
/// alliance leader and members, the favourites and, on a battle kingdom, the wonders. A tap on a pin or a point of the
/// picture opens the world map there; a tap on the royal castle opens it at the kingdom city.
class KingdomMapLayer : public OverviewMapLayer, public SceneKingdomMap {
public:
    /// The pin types, as the main menu's pin legend toggles them.
    enum PinType : int32_t { kPinSelf = 0, kPinLeader = 1, kPinOther = 2, kPinFavourite = 3 };

    /// Where the kingdom's tiles lie on the picture, in its points.
    static constexpr float kMapLeft = 65;
    static constexpr float kMapRight = 1050;
    static constexpr float kMapBottom = 82;
    static constexpr float kMapTop = 1580;

    CREATE_WITH_INIT(KingdomMapLayer)

    void update(float seconds) override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    void updateKingdomMap() override;
    /// Lays the map out round the tile in the middle of the world view, and plays the opening zoom.
    void showKingdomMap();
    void onAllianceMemberListUpdated(engine::Payload payload);
    void onPinTypeToggled(engine::Payload payload);
    void initSwitchMaps();
    void initKingdomMap();
    void updateMapPins();
    void clearPins();

    static engine::Vec2 getKingdomMapPosition(engine::Vec2 tile);
    static engine::Vec2 getMapPosition(engine::Vec2 point);

    bool isInKingdomArea(engine::Touch* touch);
    void gotoMap(engine::Vec2 point);
    void goToWorldMapLayer(int32_t x, int32_t y);

    engine::Sprite* getMapSprite() const { return mapSprite; }
    engine::Vec2 getCenterPosition() const { return centerPosition; }
    const std::unordered_map<int64_t, engine::Sprite*>& getPins() const { return pins; }
    bool isPinShown(PinType type) const;
    /// The steps of showKingdomMap() once the tile in the middle of the world view is known.
    void showKingdomMapAround(engine::Vec2 centreTile);

protected:
    KingdomMapLayer() = default;

private:
    /// Places a pin of the picture at the tile, keyed and indexed by the tile id.
    void addPin(int64_t tileId, const std::string& picture, engine::Vec2 tile, int32_t zOrder);
    void addMemberPins();
    void addFavouritePins();
    void addWonderPins();

    engine::Sprite* mapSprite = nullptr;
    engine::Vec2 centerPosition;
    std::unordered_map<int64_t, engine::Sprite*> pins;
    std::unordered_map<int32_t, bool> pinSwitches;
};
