#include "Classes/View/Widget/Building/BuildingCommandWidget.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ui/Format.h"
#include "Classes/Constants/ui/Images.h"
#include "Classes/Constants/ui/Text.h"
#include "Classes/Constants/ui/WidgetUtil.h"
#include "Classes/Constants/ui/Widgets.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/LoadingBar.h"

namespace {

constexpr char kCommandLayout[] = "new/build_new_02_1";
constexpr char kResearchLayout[] = "new/build_new_01_1";
constexpr double kUnknownAmount = 2147483647.0;

/// Whether the touch is on the named child while it and every parent up to `root` are shown. Dimmed buttons count:
/// the actions behind them make their own checks.
bool tapped(engine::Widget* root, std::string_view name, const engine::Touch* touch) {
    engine::Widget* widget = root ? root->findWidget(name) : nullptr;
    for (engine::Node* node = widget; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == root) break;
    }
    return ui_is_clicked(widget, touch);
}

void setTitle(engine::Widget* view, std::string_view name, const std::string& key) {
    game::ui::setButtonText(view, name, key);
}

void setDuration(engine::Widget* view, std::string_view name, int64_t seconds) {
    game::ui::setText(view, name, getTimeDiffDeviationString(seconds));
}

void setPercent(engine::Widget* view, std::string_view name, float percent) {
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(ui_get_child_widget(view, name))) bar->setPercent(percent);
}

/// The amount of one resource in a cost map; the largest int when the level does not cost it.
double amountOf(const ResourceAmounts& costs, int32_t resourceId) {
    const auto found = costs.find(resourceId);
    return found == costs.end() ? kUnknownAmount : found->second;
}

}  // namespace

BuildingCommandWidget* BuildingCommandWidget::create() { return createScreen<BuildingCommandWidget>(); }

BuildingCommandWidget::~BuildingCommandWidget() = default;

bool BuildingCommandWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, commandView_, kCommandLayout, {0, 0});
    setAnchorPoint({0, 0});
    if (commandView_) setContentSize(commandView_->getContentSize());
    scheduleUpdate();
    return true;
}

void BuildingCommandWidget::updateBuildingInfo(int32_t level) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType_);
    if (!desc) return;
    game::ui::setImage(commandView_, "Image_8", desc->getIcon());
    if (level > 0) game::ui::setText(commandView_, "Label_lv", tr("140109", level));
}

void BuildingCommandWidget::setBuildingDataId(int32_t buildingId) {
    buildingId_ = buildingId;
    if (const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId))
        updateBuildingInfo(building->getLevel());
}

void BuildingCommandWidget::lightButtons(bool instantOk, bool full, bool canBuy) {
    game::ui::setBright(commandView_, "Button_15", full);
    game::ui::setBright(commandView_, "Button_green", full);
    if (neededResource_ >= 1) {
        game::ui::hide(commandView_, "Button_15");
        game::ui::show(commandView_, "Button_green");
        setTitle(commandView_, "Button_green", "B100351");
        game::ui::setBright(commandView_, "Button_green", true);
    }
    game::ui::setBright(commandView_, "Button_16", instantOk && canBuy);
    if (!instantOk) {
        game::ui::setBright(commandView_, "Button_15", false);
        game::ui::setBright(commandView_, "Button_green", false);
    }
}

void BuildingCommandWidget::updateCommand(BuildingCommandMode mode, const std::shared_ptr<BuildingConfig>& row,
                                          bool instantOk, bool full, int32_t neededResource, bool canBuy) {
    if (!row || !BuildingConfigManager::getInstance()->getBuildingDesc(row->getType())) return;
    mode_ = mode;
    neededResource_ = neededResource;
    buildingType_ = row->getType();
    level_ = row->getLevel();
    updateBuildingInfo(0);
    game::ui::show(commandView_, "Panel_button");
    game::ui::setText(commandView_, "Label_26", "140100");
    setDuration(commandView_, "Label_27", row->getTime());
    game::ui::setText(commandView_, "Label_28", "140101");
    setDuration(commandView_, "Label_29", static_cast<int64_t>(row->getActualTime()));
    if (mode == kBuildingCommandConstruct || mode == kBuildingCommandUpgrade) {
        const bool construct = mode == kBuildingCommandConstruct;
        game::ui::setText(commandView_, "Label_22", construct ? "B100000" : "B100005");
        setTitle(commandView_, "Button_15", construct ? "B100001" : "B100006");
        setTitle(commandView_, "Button_green", construct ? "B100001" : "B100006");
    }
    lightButtons(instantOk, full, canBuy);
    game::ui::setText(commandView_, "Label_23", toThousandSeparatorString(ItemConfig::diamondsForResourceAndTime(row)));
}

double BuildingCommandWidget::showScienceCommand(int32_t scienceId) {
    if (commandView_) commandView_->setVisible(true);
    if (researchView_) researchView_->setVisible(false);
    mode_ = kBuildingCommandResearch;
    scienceId_ = scienceId;
    const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId);
    if (!science.desc || !science.nextConfig) return -1;
    game::ui::setImage(commandView_, "Image_8", science.desc->getIcon());
    game::ui::setText(commandView_, "Label_lv", tr("140109", science.level));
    game::ui::show(commandView_, "Panel_button");
    game::ui::setText(commandView_, "Label_26", "142500");
    setDuration(commandView_, "Label_27", science.nextConfig->getTime());
    game::ui::setText(commandView_, "Label_28", "142501");
    setDuration(commandView_, "Label_29", static_cast<int64_t>(science.nextConfig->getActualTime()));
    game::ui::setText(commandView_, "Label_22", "B100099");
    setTitle(commandView_, "Button_15", "B100089");
    setTitle(commandView_, "Button_green", "B100089");
    const double price = ItemConfig::diamondsForResourceAndTime(*science.nextConfig);
    game::ui::setText(commandView_, "Label_23", toThousandSeparatorString(price));
    return price;
}

void BuildingCommandWidget::updateInstantResearchCommand(int32_t scienceId, bool instantOk, bool full,
                                                         int32_t neededResource, bool canBuy) {
    neededResource_ = neededResource;
    if (showScienceCommand(scienceId) < 0 || !GameUser::getInstance()->getVillage()) return;
    lightButtons(instantOk, full, canBuy);
}

void BuildingCommandWidget::updateResearchCommand(int32_t scienceId) {
    const double price = showScienceCommand(scienceId);
    const auto village = GameUser::getInstance()->getVillage();
    if (price < 0 || !village) return;
    const bool idle = BuildingDataManager::getInstance()->hasIdleResearchQueue();
    game::ui::setBright(commandView_, "Button_15", idle);
    game::ui::setBright(commandView_, "Button_green", idle);
    game::ui::setBright(commandView_, "Button_16", village->getGold() >= price);
}

void BuildingCommandWidget::initResearchQueueWidget() {
    if (!researchView_) addPoolWidget(this, &poolWidgets_, researchView_, kResearchLayout, {0, 0});
}

void BuildingCommandWidget::updateResearchQueue(int32_t scienceId) {
    const auto queue = BuildingDataManager::getInstance()->getResearchQueueByTechId(scienceId);
    if (!queue || !queue->isBusy()) return;
    initResearchQueueWidget();
    if (researchView_) researchView_->setVisible(true);
    if (commandView_) commandView_->setVisible(false);
    mode_ = kBuildingCommandResearchRunning;
    scienceId_ = scienceId;
    refreshResearchQueue();
}

bool BuildingCommandWidget::refreshResearchQueue() {
    const auto queue = BuildingDataManager::getInstance()->getResearchQueueByTechId(scienceId_);
    if (!queue || !queue->isBusy()) return false;
    const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId_);
    if (!science.desc || !science.nextConfig) return true;
    engine::Widget* view = researchView_;
    game::ui::setImage(view, "Image_8", science.desc->getIcon());
    game::ui::setText(view, "Label_lv", tr("140109", science.level));
    game::ui::show(view, "Panel_button");
    game::ui::show(view, "Panel_ProgressBar2");
    game::ui::hide(view, "Panel_max");
    game::ui::hide(view, "Image_clock");
    game::ui::setButtonText(view, "Button_14", "B100034");
    const int64_t start = queue->getStartTime();
    const int64_t end = queue->getEndTime();
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    const int64_t elapsed = start == end ? 0 : (now - start) * 100 / (end - start);
    game::ui::show(view, "ProgressBar_20");
    setPercent(view, "ProgressBar_20", static_cast<float>(elapsed));
    // The remaining time is the text of the progress bar's panel; the view may name another text alike.
    engine::Widget* bars = ui_get_child_widget(view, "Panel_ProgressBar2");
    game::ui::setText(bars ? bars : view, "Label_21", getTimestampDeviationString(end, true));
    const bool help = queue->canHelp();
    game::ui::setVisible(view, "Button_15", !help);
    game::ui::setVisible(view, "Button_yellow", help);
    game::ui::setVisible(view, "ProgressBar_20", !help);
    game::ui::setVisible(view, "ProgressBar_yellow", help);
    game::ui::setButtonText(view, help ? "Button_yellow" : "Button_15", help ? "B100008" : "B100002");
    setPercent(view, help ? "ProgressBar_yellow" : "ProgressBar_20", queue->getCompletePercent());
    return true;
}

void BuildingCommandWidget::update(float) {
    if (!researchView_ || !researchView_->isVisible() || mode_ != kBuildingCommandResearchRunning) return;
    if (refreshResearchQueue()) return;
    if (NewBuildingUpgradeLayer* panel = getUpgradeLayer()) panel->updateResearchOnQueueFinished(scienceId_);
}

bool BuildingCommandWidget::onResearchViewClick(engine::Touch* touch) {
    if (!researchView_ || !researchView_->isVisible() || !ui_is_clicked(researchView_, touch)) return false;
    if (tapped(researchView_, "Button_14", touch)) {
        logClick("cancelBtn_show");
        onResearchCancelClicked(scienceId_);
    } else if (tapped(researchView_, "Button_15", touch)) {
        if (neededResource_ != 0) {
            if (MainScene* scene = UIManager::getInstance()->getMainScene())
                scene->showItemUseResourceLayer(neededResource_, -1.0);
        } else {
            logClick("speedupBtn_click");
            onResearchBoostClicked(scienceId_);
        }
    } else if (tapped(researchView_, "Button_yellow", touch)) {
        // The help button stands where the speed-up button was; both go to the running research's boost.
        onResearchBoostClicked(scienceId_);
    }
    return true;
}

void BuildingCommandWidget::showNeededResource() {
    ResourceAmounts costs;
    if (mode_ == kBuildingCommandResearch) {
        const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId_);
        if (!science.desc || !science.nextConfig) return;
        science.nextConfig->getProductResource(costs);
    } else if (const auto row = BuildingConfig::getBuildingConfig(buildingType_, level_)) {
        row->getRssMap(costs);
    }
    if (MainScene* scene = UIManager::getInstance()->getMainScene())
        scene->showItemUseResourceLayer(neededResource_, amountOf(costs, neededResource_));
}

bool BuildingCommandWidget::onClick(engine::Touch* touch) {
    if (!commandView_ || !commandView_->isVisible()) return onResearchViewClick(touch);
    if (!ui_is_clicked(commandView_, touch)) return false;
    if (ui_is_visible(commandView_, "Panel_button")) {
        if (tapped(commandView_, "Button_16", touch)) {
            doInstantCommandAction();
            return true;
        }
        if (tapped(commandView_, "Button_15", touch) || tapped(commandView_, "Button_green", touch)) {
            if (neededResource_ == 0) {
                doCommandAction();
            } else {
                showNeededResource();
            }
            return true;
        }
    }
    if (tapped(commandView_, "Panel_icon", touch)) {
        if (scienceId_ != kUnset) {
            logClick("scienceDetailInfo_show");
            NewBuildingDetailPopupLayer::showScienceDetailInfo(scienceId_);
        } else if (buildingId_ != kUnset || buildingType_ != kUnset) {
            logClick("buildingDetailInfo_show");
            NewBuildingDetailPopupLayer::showBuildingDetailInfo(buildingId_, buildingType_);
        }
    }
    return true;
}

void BuildingCommandWidget::logCommand(const char* event, int32_t id) const {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "BuildingCommandWidget"}, {"2", event}, {"3", std::to_string(id)}});
}

void BuildingCommandWidget::doCommandAction() {
    switch (mode_) {
        case kBuildingCommandConstruct:
            onConstructClicked(positionId_, buildingType_);
            return logCommand("Construct_no_use_gold", buildingType_);
        case kBuildingCommandUpgrade:
            onUpgradeClicked(buildingId_);
            return logCommand("Upgrade_no_use_gold", buildingType_);
        case kBuildingCommandResearch:
            onResearchClicked(scienceId_);
            return logCommand("ResearchTech_no_use_gold", scienceId_);
        default: return;
    }
}

void BuildingCommandWidget::doInstantCommandAction() {
    switch (mode_) {
        case kBuildingCommandConstruct:
            onInstantConstructClicked(positionId_, buildingType_);
            return logCommand("Construct_use_gold", buildingType_);
        case kBuildingCommandUpgrade:
            onInstantUpgradeClicked(buildingId_);
            return logCommand("Upgrade_use_gold", buildingType_);
        case kBuildingCommandResearch:
            onInstantResearchClicked(scienceId_);
            return logCommand("ResearchTech_use_gold", scienceId_);
        default: return;
    }
}

NewBuildingUpgradeLayer* BuildingCommandWidget::getUpgradeLayer() const {
    return dynamic_cast<NewBuildingUpgradeLayer*>(getParent());
}
