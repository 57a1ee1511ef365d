#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Scene/Sprite.h"

class ArmatureWidget;
class BeastCageTopMarkWidget;
class Building;
class BuildingLevel;
class BuildingPosition;
namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// One plot of the city. A free plot shows its icon; a plot kept for one special building shows that building,
/// translucent until it is built, with its lock, a level-one badge, a completion animation and the beast cage's mark.
class BuildingPositionSprite : public engine::Sprite {
public:
    static constexpr int32_t kBadgeZOrder = 20;
    static constexpr int32_t kLockZOrder = 21;
    static constexpr int32_t kCompletionZOrder = 1300000000;
    static constexpr int32_t kBeastBadgeTag = 2021120119;
    static constexpr int32_t kBeastMarkTag = 2021117;

    using BuildingCallback = std::function<void(std::shared_ptr<Building>)>;
    using PlotCallback = std::function<void(BuildingPositionSprite*)>;

    CREATE_WITH_INIT(BuildingPositionSprite)
    bool init(const BuildingPosition& plot);

    void update(float dt) override;

    bool isClicked(engine::Touch* touch);
    /// Whether the tap was taken; a tap that opens the construction choice is not.
    bool onClicked(engine::Touch* touch);
    bool onGuideClick(engine::Touch* touch) { return isClicked(touch); }
    /// No building, of any status, stands here.
    bool isEmpty() const;
    static bool canBuildBuildingOnPosition(const BuildingPosition& plot);
    /// While the tame bull works or waits, the beast cage's plot gives way to it.
    static bool isCheckHideOrShowBeastSpriteFunc();

    void setBuildingCallback(BuildingCallback callback) { buildingCallback_ = std::move(callback); }
    void setPlotCallback(PlotCallback callback) { plotCallback_ = std::move(callback); }
    int32_t getPositionId() const { return positionId_; }
    int32_t getDefaultBuilding() const { return defaultBuilding_; }
    engine::Widget* getLockBubble() const { return lock_; }
    BuildingLevel* getLevelBadge() const { return level_; }
    ArmatureWidget* getCompletionArmature() const { return completion_; }
    BeastCageTopMarkWidget* getBeastMark() const { return mark_; }

private:
    std::shared_ptr<Building> standing() const;
    bool showIcon(const BuildingPosition& plot);
    void showBuildingImage(int32_t type);
    void addBadge(engine::Vec2 sign, int32_t tag);
    void initLock(const BuildingPosition& plot, int32_t type);
    void initBeastMark(int32_t type);
    void giveWayToBeast();

    int32_t positionId_ = 0;
    int32_t defaultBuilding_ = 0;
    engine::Widget* lock_ = nullptr;
    BuildingLevel* level_ = nullptr;
    ArmatureWidget* completion_ = nullptr;
    BeastCageTopMarkWidget* mark_ = nullptr;
    int32_t frames_ = 0;
    BuildingCallback buildingCallback_;
    PlotCallback plotCallback_;
};
