/*
 * Declares the scrolling column that explains a level and also judges whether its requirements are
 * met. NewBuildingUpgradeLayer fills it through one of the two updateDetail overloads, then reads
 * the requirement queries to set up its command bar, and last calls arrangeWidgets with the height
 * taken up above the column.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/Building/Upgrade/BuildingCommandMode.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}
class BuildingAwardWidget;
class BuildingConfig;
class NewBuildingRequirementsWidget;

/// The scrolling column of the command panel: the level's description, its requirements and what it gives.
class BuildingUpgradeDetailLayer : public ScrollLayer {
public:
    // NewBuildingUpgradeLayer sizes the column with its own kDetailBottom, also 150, so a change
    // here does not reach that calculation.
    static constexpr float kBottomBorder = 150;
    static constexpr float kTopMargin = 160;

    static BuildingUpgradeDetailLayer* create();
    ~BuildingUpgradeDetailLayer() override;

    bool init();
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;

    void updateDetail(BuildingCommandMode mode, const std::shared_ptr<BuildingConfig>& row);
    void updateDetail(BuildingCommandMode mode, int32_t scienceId);
    void arrangeWidgets(int32_t top);

    bool canBuyItem() const;
    int32_t needResourceId() const;
    bool isFullPreRequirements() const;
    bool isFullFillUpgradeRequirements() const;
    // The panel passes scope 1 for an upgrade of the showroom type and for a science whose next
    // row has a condition item, and 0 otherwise.
    bool isFullFillInstantUpgradeRequirements(int32_t scope) const;

    void onBuyItemClicked(int32_t itemId, int32_t count);
    void onBuyResourceClicked(int32_t resourceId, double amount);
    void onPreBuildingClicked(int32_t guideId, int32_t buildingType);
    void onPreTechClicked(int32_t scienceId);

    engine::Widget* getTip() const { return tip_; }
    NewBuildingRequirementsWidget* getRequirements() const { return requirements_; }
    BuildingAwardWidget* getAward() const { return award_; }
    engine::Widget* getPopup() const { return popup_; }

private:
    /// The requirement list, made and bound on first use.
    NewBuildingRequirementsWidget* requirementList(bool science);
    BuildingAwardWidget* awardList();

    engine::Widget* tip_ = nullptr;
    NewBuildingRequirementsWidget* requirements_ = nullptr;
    BuildingAwardWidget* award_ = nullptr;
    float tipHeight_ = 0;
    engine::Widget* popup_ = nullptr;
};
