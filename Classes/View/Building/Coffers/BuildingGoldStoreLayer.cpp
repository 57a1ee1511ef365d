/*
 * Lays out a row per plan in the building's configuration and keeps the row of the current deposit
 * up to date. A row's tag is the index of its plan, and the deposit's receipt is compared with it
 * to find the row in use; a tap passes the same tag on to the deposit screen. The notes that
 * CoffersPanel observes lead to a full rebuild, while the one-second timer rewrites just the
 * progress inside rows that already stand. The notice at the end is a separate window, filled from
 * the configuration of a building's next level.
 */
#include "Classes/View/Building/Coffers/BuildingGoldStoreLayer.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Coffers/BuildingGoldStoreDepositLayer.h"
#include "Classes/View/Building/Coffers/CoffersTerms.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kLevelPlanRow[] = "coffers_new_1_1";
constexpr char kLockedNotice[] = "new/coffers_new_5_1";
constexpr char kLevelFirstRowAnchor[] = "coffer_sheet1";
constexpr char kLevelSheetButton[] = "button_coffer_sheet1";
constexpr int32_t kLockedRechargeSource = 9;
// A body text that renders taller than this is set in the smaller font below.
constexpr float kLockedTextTallest = 100;
constexpr float kLockedTextSmallFont = 17;

}  // namespace

BuildingGoldStoreLayer* BuildingGoldStoreLayer::create() { return createScreen<BuildingGoldStoreLayer>(); }

BuildingGoldStoreLayer::~BuildingGoldStoreLayer() = default;

// The timer and the deposit notes are set up here, but no row is laid yet: rows come with
// updateGoldStore().
bool BuildingGoldStoreLayer::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    followDeposits();
    schedule(&BuildingGoldStoreLayer::updatePerSecond, engine::Timing(1.0f));
    return true;
}

// A missing configuration or an empty plan list returns before anything is cleared, so rows laid
// earlier stay as they are. Otherwise the old rows are removed and new ones built, so a pointer to
// a row must not be kept across a call.
void BuildingGoldStoreLayer::updateGoldStore() {
    const auto config = BuildingConfig::getBuildingConfig(configId);
    if (!config || config->getDepositConfigs().empty()) return;
    clearPlanRows();
    const auto deposit = game::coffers::deposit();
    const auto& plans = config->getDepositConfigs();
    for (size_t i = 0; i < plans.size(); ++i) {
        engine::Widget* row = game::ui::createWidget(container, kLevelPlanRow, engine::Vec2{0, 0});
        if (!row) continue;
        const float rowHeight = row->getContentSize().height;
        // actualHeight starts at the two borders, so taking them off leaves the height of the rows
        // laid so far. With rows 100 high, the first sits 100 below rowsTop() and the second 200.
        row->setPositionY(rowsTop() - (actualHeight - topBorder - bottomBorder) - rowHeight);
        actualHeight += rowHeight;
        // The index is the key by which updatePerSecond() and onClick() find the plan again. A row
        // that could not be created is skipped without shifting the indices of those after it.
        const auto index = static_cast<int32_t>(i);
        row->setTag(index);
        // Icon names count from 1: plan 0 shows icon_bank_list_1.
        game::ui::fill(row, {Fill::image("Image_icon", string_printf("icon_bank_list_%d", index + 1))});
        const bool ofPlan = deposit && deposit->getReceipt() == index;
        updateDespoit(row, plans[i], ofPlan ? deposit.get() : nullptr);
        depositRows.push_back(row);
    }
    if (!depositRows.empty()) {
        firstRow = depositRows.front();
        tutorialAnchors_[kLevelFirstRowAnchor] = firstRow;
    }
    // Comes after the loop, because actualHeight is final only once the last row is laid.
    resize();
    notify(guide::trigger::kNotification, {{"id", guide::trigger::kOpenBuild102900}});
}

// A null deposit means that there is none or that it belongs to another plan; both are shown as
// idle.
void BuildingGoldStoreLayer::updateDespoit(engine::Widget* row, const DepositConfig& plan,
                                           const GoldStoreDepositData* deposit) {
    if (!deposit || deposit->isIdle()) {
        updateIdleDespoit(row, plan);
    } else if (deposit->isProcessing()) {
        updateProcessingDespoit(row, plan, *deposit);
    } else if (deposit->isFinished()) {
        updateFinishedDespoit(row, plan, *deposit);
    }
}

// The row's layout holds two panels in one place of use: Panel_text1 for a plan at rest and
// Panel_text2 with the progress. Whichever is shown, the other has to be hidden.
void BuildingGoldStoreLayer::updateIdleDespoit(engine::Widget* row, const DepositConfig& plan) {
    game::ui::fill(row, {Fill::shown("Panel_text1"), Fill::hidden("Panel_text2")});
    updateDespoitInfo(ui_get_child_widget(row, "Panel_text1"), plan);
}

// Lays out the whole row and ends in the overload without a plan, which the timer calls by itself.
void BuildingGoldStoreLayer::updateProcessingDespoit(engine::Widget* row, const DepositConfig& plan,
                                                     const GoldStoreDepositData& deposit) {
    game::ui::fill(row, {Fill::shown("Panel_text2"), Fill::hidden("Panel_text1")});
    updateDespoitInfo(ui_get_child_widget(row, "Panel_text2"), plan);
    updateProcessingDespoit(row, deposit);
}

// Uses the same panel as a running deposit, so the timer can turn one into the other without a
// rebuild.
void BuildingGoldStoreLayer::updateFinishedDespoit(engine::Widget* row, const DepositConfig& plan,
                                                   const GoldStoreDepositData& deposit) {
    game::ui::fill(row, {Fill::shown("Panel_text2"), Fill::hidden("Panel_text1")});
    updateDespoitInfo(ui_get_child_widget(row, "Panel_text2"), plan);
    updateFinishedDespoit(row, deposit);
}

// The rate is a fraction while percentText() takes percent: 0.125 becomes 12.5 and, rounded up,
// reads 13.
void BuildingGoldStoreLayer::updateDespoitInfo(engine::Widget* panel, const DepositConfig& plan) {
    if (!panel) return;
    game::ui::fill(panel, {Fill::key("Label_top", "143600"),
                           Fill::text("Label_time", tr("143601", static_cast<int32_t>(plan.hours))),
                           Fill::text("Label_s", tr("143602", game::coffers::percentText(
                                                                  plan.rate * 100, game::coffers::Rounding::Up)))});
}

// Leaves the row as it is unless the deposit is running and the panel exists.
void BuildingGoldStoreLayer::updateProcessingDespoit(engine::Widget* row, const GoldStoreDepositData& deposit) {
    if (auto* panel = ui_get_child_widget(row, "Panel_text2"); panel && deposit.isProcessing()) {
        game::coffers::showProgress(panel, deposit);
    }
}

void BuildingGoldStoreLayer::updateFinishedDespoit(engine::Widget* row, const GoldStoreDepositData& deposit) {
    if (auto* panel = ui_get_child_widget(row, "Panel_text2"); panel && deposit.isFinished()) {
        game::coffers::showProgress(panel, deposit);
    }
}

// The deposit is fetched anew on each tick, so once it reports itself finished, the countdown
// gives way to the full bar at the next tick.
void BuildingGoldStoreLayer::updatePerSecond(float /*dt*/) {
    const auto deposit = game::coffers::deposit();
    if (!deposit || deposit->isIdle()) return;
    for (engine::Widget* row : depositRows) {
        if (row->getTag() != deposit->getReceipt()) continue;
        if (deposit->isProcessing()) {
            updateProcessingDespoit(row, *deposit);
        } else if (deposit->isFinished()) {
            updateFinishedDespoit(row, *deposit);
        }
    }
}

// The first row hit ends the search. The tap counts as handled even when the deposit screen cannot
// be created. The deposit's state is not asked here, so a row opens its plan whether or not
// another plan is in use.
bool BuildingGoldStoreLayer::onClick(engine::Touch* touch) {
    for (engine::Widget* row : depositRows) {
        if (!ui_is_clicked(row, touch)) continue;
        auto* screen = BuildingGoldStoreDepositLayer::create();
        if (!screen) return true;
        screen->updateDeposit(buildingId, configId, row->getTag());
        UIManager::getInstance()->openLayer(screen);
        return true;
    }
    return false;
}

// Offers the first row to the guide when the current step names this class and the sheet button
// while the "coffer_type" switch is closed. With the switch open, makeCoffersLayer() builds the
// other panel instead. The result is also null when no row has been laid.
engine::Widget* BuildingGoldStoreLayer::getUIButton(int32_t* alignment) {
    NewTutorialConfig::Ptr step;
    const std::vector<std::string> parts = uiLimitedGuideArea(&step);
    // The step is dereferenced only once the guide area has at least two parts; the second is the
    // button's name compared below.
    const auto* info = parts.size() < 2 ? nullptr : step->getUIButtonInfo();
    if (!info) return nullptr;
    if (info->screenClass != "BuildingGoldStoreLayer" || parts[1] != kLevelSheetButton ||
        FunctionDesc::isOpen("coffer_type")) {
        return nullptr;
    }
    if (alignment) *alignment = 1;
    return firstRow;
}

// The locked notice

GoldStoreLockedWindow* GoldStoreLockedWindow::create() { return createScreen<GoldStoreLockedWindow>(); }

// Fails without the layout; otherwise the window takes the layout's size as its own.
bool GoldStoreLockedWindow::init() {
    if (!engine::Widget::init()) return false;
    rootWidget = loadLayout(this, kLockedNotice);
    if (!rootWidget) return false;
    setContentSize(rootWidget->getContentSize());
    return true;
}

// The configuration is that of the next level, so level - 1 is the level before it: for level 8
// the title gets 8 and the text gets 7 and 8.
void GoldStoreLockedWindow::showWindow(const std::shared_ptr<BuildingConfig>& config) {
    if (!config) return;
    const int32_t level = config->getLevel();
    // The two texts wrap at their labels' widths.
    for (const char* name : {"Label_text", "Label_down"}) {
        if (auto* label = dynamic_cast<engine::Text*>(child(name))) label->setAutoSize(false);
    }
    fill({Fill::text("Label_top", tr("143700", level)), Fill::text("Label_text", tr("143701", level - 1, level)),
          Fill::text("Label_down", tr("143702", toThousandSeparatorString(static_cast<double>(config->getDollar())))),
          Fill::key("Button_down", "B100216")});
    // Measured after the fill, since the height depends on the text and on where it wraps.
    auto* text = dynamic_cast<engine::Text*>(child("Label_text"));
    if (text && text->getRenderedSize().height > kLockedTextTallest) text->setFontSize(kLockedTextSmallFont);
}

// Button_close has no action attached; Button_down opens the recharge screen and then logs it
// under this notice's source.
bool GoldStoreLockedWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close"}, {"Button_down", "", [] {
                                                   UIManager::getInstance()->showRechargeLayer();
                                                   LogController::getInstance()->logRecharge(kLockedRechargeSource);
                                               }}});
}
