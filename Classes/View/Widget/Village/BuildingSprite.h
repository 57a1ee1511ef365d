#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/CityTaskProgressWidget.h"
#include "Engine/Scene/Sprite.h"

class Building;
class BuildingLevel;
class BuildingPositionSprite;
class BuildingQueue;
namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// One built building of the city: its picture with its level badge, the tip over it, the hammer and fence while it is
/// being built or upgraded, its own animation and the bank's deposit. Parts drawn over every building go into the
/// city's overlay node at the building's place; the rest are its children.
class BuildingSprite : public engine::Sprite {
public:
    /// Why a building may not be picked up or swapped in the edit mode.
    enum Editable : int32_t { kEditable = 0, kImmovable = 1, kBusy = 2, kGone = 3 };
    enum Swappable : int32_t {
        kSwappable = 0,
        kSameBuilding = 1,
        kTargetImmovable = 2,
        kTargetBusy = 3,
        kOtherArea = 4,
        kNoTarget = 5,
    };
    static constexpr int32_t kBadgeZOrder = 1400000000;
    static constexpr int32_t kOverlayZOrder = 1300000000;
    static constexpr int32_t kAnimationZOrder = 100;
    /// The parts are checked on every tenth frame.
    static constexpr int32_t kFramesPerCheck = 10;

    using Callback = std::function<void(BuildingSprite*)>;

    /// The last argument has no effect.
    CREATE_WITH_INIT(BuildingSprite)
    bool init(const Building& building, engine::Node* overlay, bool = false);

    void onExit() override;
    void update(float dt) override;
    void setColor(engine::Color color) override;

    /// Makes the hammer, the fence and the bank's parts that are missing.
    void showUpgradeArmature(const Building& building);
    void showBuildingArmature(const Building& building) { initBuildingArmature(building); }

    bool isClicked(engine::Touch* touch);
    bool onClicked(engine::Touch* touch);
    bool onGuideClick(engine::Touch* touch) { return isClicked(touch); }
    int32_t getEditable() const;
    int32_t getSwappable(BuildingSprite* other) const;
    int32_t getSwappable(BuildingPositionSprite* plot) const;
    void enterEditMode();
    void exitEditMode();
    /// The building's queue while it is busy.
    static std::shared_ptr<BuildingQueue> getBuildingQueue(const Building& building);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    int32_t getBuildingId() const { return buildingId_; }
    int32_t getBuildingType() const { return buildingType_; }
    engine::Vec2 getMapPosition() const { return {x_, y_}; }
    BuildingLevel* getLevelBadge() const { return level_; }
    engine::Widget* getBubble() const { return bubble_; }
    ArmatureWidget* getBubbleArmature() const { return bubbleArmature_; }
    ArmatureWidget* getHammer() const { return hammer_; }
    ArmatureWidget* getFence() const { return fence_; }
    ArmatureWidget* getBuildingArmature() const { return buildingArmature_; }
    bool isEditing() const { return editing_; }

private:
    std::shared_ptr<Building> building() const;
    void initLevel(const Building& building);
    void initBubble();
    void initBubbleArmature();
    void resetBubbleSprites();
    void initHammer(const Building& building);
    void initFense(const Building& building);
    void initCityTaskWidget(const Building& building);
    void initIdleZzzBubbleArmature(const Building& building);
    void initGoldStoreReceiveBubbleArmature(const Building& building);
    void initBuildingArmature(const Building& building);
    void updateUpgradeArmature();
    void updateBubble();
    void updateBubbleArmature();
    void updateBuildingArmature();
    void updateZzzProgressFinishArmature();
    void updateDeposit();
    /// An armature in the overlay node at a map point, playing its own name over and over.
    ArmatureWidget* overlayArmature(const std::string& name, engine::Vec2 at, int64_t dataIndex);
    bool hasGoldStoreParts() const;

    float x_ = 0;
    float y_ = 0;
    int32_t buildingType_ = 0;
    int32_t buildingId_ = 0;
    engine::Ref<engine::Node> overlay_;
    BuildingLevel* level_ = nullptr;
    engine::Ref<engine::Widget> bubble_;
    engine::Ref<ArmatureWidget> bubbleArmature_;
    engine::Ref<engine::Node> blackMarket_;
    engine::Ref<ArmatureWidget> hammer_;
    ArmatureWidget* fence_ = nullptr;
    ArmatureWidget* buildingArmature_ = nullptr;
    engine::Ref<CityTaskProgressWidget> depositProgress_;
    engine::Ref<ArmatureWidget> idleArmature_;
    engine::Ref<ArmatureWidget> finishedArmature_;
    bool editing_ = false;
    int32_t frames_ = 0;
    Callback callback_;
};
