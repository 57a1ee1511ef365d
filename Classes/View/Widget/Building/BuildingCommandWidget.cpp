/*
 * Runs the bar that starts a construction, an upgrade or a research, either the normal way or at
 * once for gold. The update methods store the mode, the ids and the missing resource and fill one
 * of two views; onClick later reads that stored state to choose between a callback, the resource
 * list and the detail popup. showScienceCommand brings up the command view and updateResearchQueue
 * the running research, each hiding the other. While a research runs, update redraws its bar on
 * every frame and tells the parent panel once the queue is no longer busy. The commands themselves
 * are std::function members, so the owner of the widget decides what they do.
 */
#include "Classes/View/Widget/Building/BuildingCommandWidget.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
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
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"

namespace {

constexpr char kCommandLayout[] = "new/build_new_02_1";
constexpr char kResearchLayout[] = "new/build_new_01_1";
constexpr double kUnknownAmount = 2147483647.0;

/// Whether the touch is on the named child while it and every parent up to `root` are shown. Dimmed buttons count:
/// the actions behind them make their own checks.
bool tapped(engine::Widget* root, std::string_view name, const engine::Touch* touch) {
    engine::Widget* widget = root ? root->findWidget(name) : nullptr;
    // A button can be marked visible while the panel around it is hidden, so the parents are
    // checked too. The walk ends at root; whatever lies above it has no say.
    for (engine::Node* node = widget; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == root) break;
    }
    return ui_is_clicked(widget, touch);
}

using game::ui::Fill;

Fill duration(std::string_view name, int64_t seconds) { return Fill::text(name, getTimeDiffDeviationString(seconds)); }

/// The level line of the panel's header.
Fill levelText(int32_t level) { return Fill::text("Label_lv", tr("140109", level)); }

/// The command's two times, the one of its table row and the one that the player's boosts leave.
void fillTimes(engine::Widget* view, const char* plainKey, int64_t plain, const char* actualKey, int64_t actual) {
    game::ui::fill(view, {Fill::shown("Panel_button"), Fill::key("Label_26", plainKey), duration("Label_27", plain),
                          Fill::key("Label_28", actualKey), duration("Label_29", actual)});
}

/// The action's name over the two action buttons, of which the resources left show one.
void fillAction(engine::Widget* view, const char* nameKey, const char* buttonKey) {
    game::ui::fill(view, {Fill::key("Label_22", nameKey), Fill::key("Button_15", buttonKey),
                          Fill::key("Button_green", buttonKey)});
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
    // update needs the frame step to move the countdown of a running research and to notice its
    // end.
    scheduleUpdate();
    return true;
}

// Works on buildingType_, so that must be set first. A level of 0 leaves the level line as it is:
// updateCommand passes 0 because its row is the level to be reached, while setBuildingDataId
// passes the level the building has now.
void BuildingCommandWidget::updateBuildingInfo(int32_t level) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType_);
    if (!desc) return;
    fill(commandView_, {Fill::image("Image_8", desc->getIcon())});
    if (level > 0) fill(commandView_, {levelText(level)});
}

// Call this after updateCommand, which sets the building type that the icon is looked up by. An id
// without a building is still stored, but nothing is redrawn.
void BuildingCommandWidget::setBuildingDataId(int32_t buildingId) {
    buildingId_ = buildingId;
    if (const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId))
        updateBuildingInfo(building->getLevel());
}

void BuildingCommandWidget::lightButtons(bool instantOk, bool full, bool canBuy) {
    // A missing resource turns the green button into the way to get it.
    const bool getResource = neededResource_ >= 1;
    // The normal way needs both flags, the instant way its own flag and an item that can be
    // bought. With instantOk true, full false and canBuy true, only the instant button is lit.
    fill(commandView_, {Fill::bright("Button_15", full && instantOk), Fill::bright("Button_green", full && instantOk),
                        Fill::bright("Button_16", instantOk && canBuy)});
    // This has to follow the fill above, because it overrides the green button: with a resource
    // missing, full no longer matters and the button is lit by instantOk alone.
    if (getResource) {
        fill(commandView_, {Fill::hidden("Button_15"), Fill::key("Button_green", "B100351"),
                            Fill::bright("Button_green", instantOk)});
    }
}

void BuildingCommandWidget::updateCommand(BuildingCommandMode mode, const std::shared_ptr<BuildingConfig>& row,
                                          bool instantOk, bool full, int32_t neededResource, bool canBuy) {
    // Checked before any member changes, so a refused call leaves the previous command whole, both
    // on screen and for the next tap.
    if (!row || !BuildingConfigManager::getInstance()->getBuildingDesc(row->getType())) return;
    mode_ = mode;
    // Stored before lightButtons runs, which reads it to decide what the green button offers.
    neededResource_ = neededResource;
    buildingType_ = row->getType();
    // The level that the command leads to, not the current one; showNeededResource finds the cost
    // row by it.
    level_ = row->getLevel();
    updateBuildingInfo(0);
    fillTimes(commandView_, "140100", row->getTime(), "140101", static_cast<int64_t>(row->getActualTime()));
    if (mode == kBuildingCommandConstruct) fillAction(commandView_, "B100000", "B100001");
    if (mode == kBuildingCommandUpgrade) fillAction(commandView_, "B100005", "B100006");
    lightButtons(instantOk, full, canBuy);
    fill(commandView_,
         {Fill::text("Label_23", toThousandSeparatorString(ItemConfig::diamondsForResourceAndTime(row)))});
}

// Returns the gold price so that updateResearchCommand can compare it with the player's gold; both
// callers take a negative result as "nothing to show". The view, the mode and the science id are
// switched before the science is looked up, so they have changed even when the result is -1.
double BuildingCommandWidget::showScienceCommand(int32_t scienceId) {
    // onClick sends touches to the research view whenever this one is hidden, so showing it also
    // redirects the taps.
    if (commandView_) commandView_->setVisible(true);
    if (researchView_) researchView_->setVisible(false);
    mode_ = kBuildingCommandResearch;
    scienceId_ = scienceId;
    const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId);
    if (!science.desc || !science.nextConfig) return -1;
    // The level line shows the level reached so far, while the times and the price below belong to
    // the next one.
    fill(commandView_, {Fill::image("Image_8", science.desc->getIcon()), levelText(science.level)});
    fillTimes(commandView_, "142500", science.nextConfig->getTime(), "142501",
              static_cast<int64_t>(science.nextConfig->getActualTime()));
    fillAction(commandView_, "B100099", "B100089");
    const double price = ItemConfig::diamondsForResourceAndTime(*science.nextConfig);
    fill(commandView_, {Fill::text("Label_23", toThousandSeparatorString(price))});
    return price;
}

void BuildingCommandWidget::updateInstantResearchCommand(int32_t scienceId, bool instantOk, bool full,
                                                         int32_t neededResource, bool canBuy) {
    neededResource_ = neededResource;
    // Without a price or a village the buttons keep the light they had.
    if (showScienceCommand(scienceId) < 0 || !GameUser::getInstance()->getVillage()) return;
    lightButtons(instantOk, full, canBuy);
}

// Judges the buttons without requirement flags: the normal ones by an idle research queue, the
// instant one by the gold in the village. Gold equal to the price is enough. neededResource_ is
// left as it was.
void BuildingCommandWidget::updateResearchCommand(int32_t scienceId) {
    const double price = showScienceCommand(scienceId);
    const auto village = GameUser::getInstance()->getVillage();
    if (price < 0 || !village) return;
    const bool idle = BuildingDataManager::getInstance()->hasIdleResearchQueue();
    fill(commandView_, {Fill::bright("Button_15", idle), Fill::bright("Button_green", idle),
                        Fill::bright("Button_16", village->getGold() >= price)});
}

void BuildingCommandWidget::initResearchQueueWidget() {
    // The view is made on first use and kept; the null test stops a second call from adding
    // another copy.
    if (!researchView_) addPoolWidget(this, &poolWidgets_, researchView_, kResearchLayout, {0, 0});
}

void BuildingCommandWidget::updateResearchQueue(int32_t scienceId) {
    const auto queue = BuildingDataManager::getInstance()->getResearchQueueByTechId(scienceId);
    // A science that isn't being researched leaves the command view in place, so this may follow a
    // call that filled that view.
    if (!queue || !queue->isBusy()) return;
    initResearchQueueWidget();
    if (researchView_) researchView_->setVisible(true);
    if (commandView_) commandView_->setVisible(false);
    // update refreshes the bar only in this mode, and the two command actions do nothing in it.
    // The mode and the id must be set before refreshResearchQueue, which finds the queue by the
    // id.
    mode_ = kBuildingCommandResearchRunning;
    scienceId_ = scienceId;
    refreshResearchQueue();
}

bool BuildingCommandWidget::refreshResearchQueue() {
    const auto queue = BuildingDataManager::getInstance()->getResearchQueueByTechId(scienceId_);
    if (!queue || !queue->isBusy()) return false;
    const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(scienceId_);
    // The queue is still running even though there is nothing to draw. Returning false here would
    // make update report the research as finished.
    if (!science.desc || !science.nextConfig) return true;
    engine::Widget* view = researchView_;
    const int64_t end = queue->getEndTime();
    // A research that others may help shows the yellow help button and bar in place of the speed-up ones.
    const bool help = queue->canHelp();
    fill(view, {Fill::image("Image_8", science.desc->getIcon()), levelText(science.level), Fill::shown("Panel_button"),
                Fill::shown("Panel_ProgressBar2"), Fill::hidden("Panel_max"), Fill::hidden("Image_clock"),
                Fill::key("Button_14", "B100034"), Fill::shown("Button_15", !help), Fill::shown("Button_yellow", help),
                Fill::shown("ProgressBar_20", !help), Fill::shown("ProgressBar_yellow", help),
                Fill::key(help ? "Button_yellow" : "Button_15", help ? "B100008" : "B100002"),
                Fill::percent(help ? "ProgressBar_yellow" : "ProgressBar_20", queue->getCompletePercent())});
    // The remaining time is the text of the progress bar's panel; the view may name another text alike.
    engine::Widget* bars = ui_get_child_widget(view, "Panel_ProgressBar2");
    fill(bars ? bars : view, {Fill::text("Label_21", getTimestampDeviationString(end, true))});
    return true;
}

// The bar is redrawn from the queue itself, so an end time that was moved forward shows on the
// next frame without any notification.
void BuildingCommandWidget::update(float) {
    if (!researchView_ || !researchView_->isVisible() || mode_ != kBuildingCommandResearchRunning) return;
    if (refreshResearchQueue()) return;
    // The mode isn't changed here, so the report comes again on later frames until the mode or the
    // view's visibility changes.
    if (NewBuildingUpgradeLayer* panel = getUpgradeLayer()) panel->updateResearchOnQueueFinished(scienceId_);
}

// Takes every touch inside the visible view, also one beside the buttons, and returns false only
// when the view is absent, hidden or not hit.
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

// Passes the full cost of the missing resource, not the shortfall. If resource 3 is missing and
// the level costs 5000 of it, the list opens with 5000. A building row that can't be found leaves
// the costs empty, and the amount is then the largest int; a science without a next level opens
// nothing.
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
    // The two views share one entry point, and the command view goes first whenever it is shown.
    if (!commandView_ || !commandView_->isVisible()) return onResearchViewClick(touch);
    if (!ui_is_clicked(commandView_, touch)) return false;
    if (ui_is_visible(commandView_, "Panel_button")) {
        if (tapped(commandView_, "Button_16", touch)) {
            doInstantCommandAction();
            return true;
        }
        // Button_15 and Button_green are two looks of the same action, so a tap on either is
        // handled alike.
        if (tapped(commandView_, "Button_15", touch) || tapped(commandView_, "Button_green", touch)) {
            // Zero means that no resource falls short; otherwise the same button leads to the
            // resource list instead of starting the command.
            if (neededResource_ == 0) {
                doCommandAction();
            } else {
                showNeededResource();
            }
            return true;
        }
    }
    if (tapped(commandView_, "Panel_icon", touch)) {
        // A science id takes precedence over the building's ids when both are set.
        if (scienceId_ != kUnset) {
            logClick("scienceDetailInfo_show");
            NewBuildingDetailPopupLayer::showScienceDetailInfo(scienceId_);
        } else if (buildingId_ != kUnset || buildingType_ != kUnset) {
            logClick("buildingDetailInfo_show");
            NewBuildingDetailPopupLayer::showBuildingDetailInfo(buildingId_, buildingType_);
        }
    }
    // A touch that hit the bar but no control still counts as handled.
    return true;
}

void BuildingCommandWidget::logCommand(const char* event, int32_t id) const {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "BuildingCommandWidget"}, {"2", event}, {"3", std::to_string(id)}});
}

// Each callback gets the ids stored earlier: constructing needs setBuildingPositionId, upgrading
// needs setBuildingDataId, and until they are called the ids are kUnset. The log call reads
// members after the callback has returned, so a callback must not destroy this widget directly.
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
        // A running research ends up here; its buttons are handled in onResearchViewClick.
        default: return;
    }
}

// The instant twin of doCommandAction, with the same ids and the same order of callback and log.
// It doesn't look at neededResource_, so a missing resource doesn't divert it.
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
    // Works only while the widget is a direct child of the panel; under another parent, or none,
    // the result is null.
    return dynamic_cast<NewBuildingUpgradeLayer*>(getParent());
}
