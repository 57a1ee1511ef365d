/*
 * Shows what a building or science needs for its next step and what that step brings, as a
 * scrolled column of an optional tip, the requirements and the awards. updateDetail() creates
 * these blocks on first use, fills them and then stacks them by their heights. Clicks inside the
 * requirements come back through callbacks that open shops, the guide or the research screen. A
 * touch on the awards opens a popup with the hero experience and its bonus, which a click or a
 * scroll closes.
 */
#include "Classes/View/Building/Upgrade/BuildingUpgradeDetailLayer.h"

#include <cmath>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Building/BuildingAwardWidget.h"
#include "Classes/View/Widget/Building/NewBuildingRequirementsWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kPopupLayout[] = "new/Popup_window_new_55_1";
constexpr int32_t kPopupZOrder = 501;
constexpr int32_t kTechSound = 35074;

MainScene* buildingUpgradeDetailMainScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

BuildingUpgradeDetailLayer* BuildingUpgradeDetailLayer::create() { return createScreen<BuildingUpgradeDetailLayer>(); }

BuildingUpgradeDetailLayer::~BuildingUpgradeDetailLayer() = default;

bool BuildingUpgradeDetailLayer::init() {
    actualHeight = height;
    bottomBorder = kBottomBorder;
    topBorder = getUIResourceMenuHeight() + kTopMargin;
    const engine::Size window(width, height - topBorder - bottomBorder);
    setContentSize(window);
    setScrollArea(window, {0, bottomBorder});
    // Added to the layer itself and not to the content, so it does not scroll. Its captions are
    // set once here; the figures in Panel_03 are filled at each touch.
    if (!popup_) {
        addWidget(this, popup_, kPopupLayout, {0, height * 0.5f});
        if (popup_) {
            popup_->setLocalZOrder(kPopupZOrder);
            popup_->setVisible(false);
            fill(popup_, {Fill::key("Label_Title", "W10027")});
            fill(ui_get_child_widget(popup_, "Panel_02"),
                 {Fill::key("Label_01", "W10028"), Fill::key("Label_02", "W10029"), Fill::key("Label_03", "W10030")});
        }
    }
    return true;
}

// Creates the list once and then returns the same one, so the flag counts only in the call that
// creates it. The callbacks hold a bare pointer to this layer, so the list must not outlive it.
NewBuildingRequirementsWidget* BuildingUpgradeDetailLayer::requirementList(bool science) {
    if (requirements_) return requirements_;
    requirements_ = NewBuildingRequirementsWidget::create();
    if (!requirements_) return nullptr;
    requirements_->onBuyItemClicked = [this](int32_t item, int32_t count) { onBuyItemClicked(item, count); };
    requirements_->onBuyResourceClicked = [this](int32_t id, double amount) { onBuyResourceClicked(id, amount); };
    requirements_->onPreBuildingClicked = [this](int32_t guide, int32_t type) { onPreBuildingClicked(guide, type); };
    if (science) requirements_->onPreTechClicked = [this](int32_t id) { onPreTechClicked(id); };
    container->addChild(requirements_);
    return requirements_;
}

BuildingAwardWidget* BuildingUpgradeDetailLayer::awardList() {
    // A failed creation leaves the member null, so the next call tries again.
    if (!award_ && (award_ = BuildingAwardWidget::create())) container->addChild(award_);
    return award_;
}

// Without a row or a description the panel stays as it was. The tip is made only once, while both
// lists are refilled on each call, before the arranging that reads their heights.
void BuildingUpgradeDetailLayer::updateDetail(BuildingCommandMode mode, const std::shared_ptr<BuildingConfig>& row) {
    if (!row) return;
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(row->getType());
    if (!desc) return;
    if (!tip_)
        addTipWidget(container, tip_, &tipHeight_, {0, height - topBorder - bottomBorder}, desc->getDescription());
    if (NewBuildingRequirementsWidget* list = requirementList(false)) list->updateRequirements(row);
    if (BuildingAwardWidget* award = awardList()) award->updateAward(mode, row);
    arrangeWidgets(static_cast<int32_t>(topBorder));
}

// Adds no tip, so in a layer used only for a science the requirements start at the top of the
// window.
void BuildingUpgradeDetailLayer::updateDetail(BuildingCommandMode, int32_t scienceId) {
    const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId);
    if (!science.desc || !science.nextConfig) return;
    if (NewBuildingRequirementsWidget* list = requirementList(true)) list->updateRequirements(science.nextConfig);
    if (BuildingAwardWidget* award = awardList()) award->updateAward(science);
    arrangeWidgets(static_cast<int32_t>(topBorder));
}

// Stacks the blocks downwards from the top of the window. With a height of 960 and borders of 200
// and 100, the window is 660 high and actualHeight starts at 300. A tip of 60 is placed at 660,
// requirements of 400 at 200 and awards of 300 at -100, which brings actualHeight to 1060. The tip
// is placed by its upper edge, the other blocks by their lower one.
void BuildingUpgradeDetailLayer::arrangeWidgets(int32_t top) {
    topBorder = static_cast<float>(top);
    float y = height - topBorder - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    // The window follows the command bar above it.
    scrollView->setContentSize({width, y});
    if (tip_) {
        tip_->setPosition({0, y});
        y -= tipHeight_;
        actualHeight += tipHeight_;
    }
    for (engine::Widget* block : {static_cast<engine::Widget*>(requirements_), static_cast<engine::Widget*>(award_)}) {
        if (!block) continue;
        const float blockHeight = block->getContentSize().height;
        y -= blockHeight;
        actualHeight += blockHeight;
        block->setPosition({0, y});
    }
    resize();
}

// This and the queries below answer false, or 0 for the resource, until updateDetail() has created
// the requirements.
bool BuildingUpgradeDetailLayer::canBuyItem() const { return requirements_ && requirements_->canBuyItem(); }

int32_t BuildingUpgradeDetailLayer::needResourceId() const {
    return requirements_ ? requirements_->needResourceType() : 0;
}

bool BuildingUpgradeDetailLayer::isFullPreRequirements() const {
    return requirements_ && requirements_->isFullPreRequirements();
}

bool BuildingUpgradeDetailLayer::isFullFillUpgradeRequirements() const {
    return requirements_ && requirements_->isFullFillUpgradeRequirements();
}

bool BuildingUpgradeDetailLayer::isFullFillInstantUpgradeRequirements(int32_t scope) const {
    return requirements_ && requirements_->isFullFillInstantUpgradeRequirements(scope);
}

void BuildingUpgradeDetailLayer::onBuyItemClicked(int32_t itemId, int32_t count) {
    UIManager::getInstance()->showUpgradeBuildingShopLayer(itemId, count);
}

void BuildingUpgradeDetailLayer::onBuyResourceClicked(int32_t resourceId, double amount) {
    MainScene* scene = buildingUpgradeDetailMainScene();
    if (!scene) return;
    // An id of 0 names no single resource, so the general layer opens instead and the amount is
    // not used.
    if (resourceId != 0) return scene->showItemUseResourceLayer(resourceId, amount);
    scene->screen(ScreenId::NewItemResourceLayer);
    scene->showItemResourceLayer();
}

void BuildingUpgradeDetailLayer::onPreBuildingClicked(int32_t guideId, int32_t buildingType) {
    MainScene* scene = buildingUpgradeDetailMainScene();
    if (!scene) return;
    // The city comes first, as the guide layer is looked up after the switch. If that layer is of
    // another type, the switch still stands but no guide is shown.
    if (scene->getSceneMode() != MainScene::kCityMode) scene->switchToCityMode();
    if (auto* guide = dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()))
        guide->showGuideById(guideId, buildingType);
}

// After the panel is closed only locals and singletons are used; keep it so, as this layer belongs
// to what is being closed. The research layer is looked up after it has been shown. Without a main
// scene only the refresh is left out.
void BuildingUpgradeDetailLayer::onPreTechClicked(int32_t scienceId) {
    MainScene* scene = buildingUpgradeDetailMainScene();
    if (scene) scene->closeNewBuildingUpgradeLayer();
    AudioController::getInstance()->triggerClientAudioEffect(kTechSound);
    BuildingController::getInstance()->showTechResearchLayer(scienceId);
    if (BuildingResearchLayer* research = scene ? scene->getBuildingResearchLayer() : nullptr)
        research->refreshTreeLayer();
}

bool BuildingUpgradeDetailLayer::onClick(engine::Touch* touch) {
    if (popup_ && popup_->isVisible()) popup_->setVisible(false);
    return requirements_ && requirements_->onClick(touch);
}

bool BuildingUpgradeDetailLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    // The awards get the first touch before the scrolling does. If they take it, ScrollLayer does
    // not see the start of the touch and the popup opens.
    if (!award_ || touches.empty() || !award_->toucheBegan(touches[0], event)) {
        ScrollLayer::touchesBegan(touches, event);
        return false;
    }
    if (popup_) {
        const double base = award_->heroXp;
        const double percent = EffectDataManager::getInstance()->heroXPEffectPercent;
        fill(ui_get_child_widget(popup_, "Panel_03"),
             {Fill::text("Label_01", toThousandSeparatorString(base)),
              Fill::text("Label_02", num_to_english_text(percent) + "%"),
              Fill::text("Label_03", toThousandSeparatorString(withPercentBonus(base, percent)))});
        // The popup is a child of this layer, so the touch is converted to its space: a touch at y
        // 300 puts the popup at 310. Its x stays as init() set it.
        popup_->setPositionY(convertToNodeSpace(touches[0]->getLocation()).y + 10);
        popup_->setVisible(true);
    }
    return true;
}

bool BuildingUpgradeDetailLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    // Scrolling handles the move first, so that isMoving() already reflects it when the popup is
    // checked.
    ScrollLayer::touchesMoved(touches, event);
    if (isMoving() && popup_) popup_->setVisible(false);
    return true;
}
