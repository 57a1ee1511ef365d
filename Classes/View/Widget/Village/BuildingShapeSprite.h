/*
 * Declares the wall piece: it is created from its shape data and an overlay node, and given the
 * wall's parts later through the show methods, which take the wall building and the piece's name.
 * Calls for other buildings or other names leave it unchanged. Taps reach the owner through one
 * callback.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Config/Building/BuildingShapeDesc.h"
#include "Engine/Scene/Sprite.h"

class ArmatureWidget;
class Building;
class BuildingLevel;
namespace engine {
class Touch;
}

/// One piece of the city wall. The pieces of a fixed set also carry the wall's level badge, hammer and fence.
class BuildingShapeSprite : public engine::Sprite {
public:
    static constexpr int32_t kBadgeZOrder = 20;
    static constexpr int32_t kOverlayZOrder = 1300000000;

    using Callback = std::function<void(BuildingShapeSprite*)>;

    CREATE_WITH_INIT(BuildingShapeSprite)
    bool init(const BuildingShapeIconInfo& info, engine::Node* overlay);

    void onExit() override;
    void update(float dt) override;

    /// Whether the piece of that name carries the wall's badge, hammer and fence.
    static bool carriesWallParts(const std::string& name);
    void showBuildingLevel(const std::shared_ptr<Building>& building, const std::string& name);
    void showUpgradeArmature(const std::shared_ptr<Building>& building, const std::string& name);
    void showBuildingArmature(const std::shared_ptr<Building>& building, const std::string& name);
    void showBuildingFense(const std::shared_ptr<Building>& building, const std::string& name);

    bool isClicked(engine::Touch* touch);
    bool onClicked(engine::Touch* touch);
    // Only tests the hit; the callback does not run.
    bool onGuideClick(engine::Touch* touch) { return isClicked(touch); }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    BuildingLevel* getLevelBadge() const { return level_; }
    ArmatureWidget* getHammer() const { return hammer_; }
    ArmatureWidget* getFence() const { return fence_; }

private:
    // May be null; the piece then shows no hammer and no fence.
    engine::Ref<engine::Node> overlay_;
    // Stays null until showBuildingLevel has made a badge, which is a child of this sprite.
    BuildingLevel* level_ = nullptr;
    // Null whenever no hammer is up, so callers of getHammer must test it.
    engine::Ref<ArmatureWidget> hammer_;
    engine::Ref<ArmatureWidget> fence_;
    int32_t wallId_ = 0;
    // Counts calls of update from 0 to 9999.
    int32_t frames_ = 0;
    Callback callback_;
};
