/*
 * Shows the coffers' plans as building sheets: unlocked ones first, then locked ones whose
 * required building the player has. A sheet's type is the building level of its plan, or 0 for the
 * trial, and is matched with the deposit's building level to find the row in use. Rows are cloned
 * from a hidden template and carry the type in their tag and data index and the sheet's id in
 * their data id, from which the timer and the tap handler find the sheet again. While a deposit is
 * running or finished, a tap on another plan opens nothing.
 */
#include "Classes/View/Building/Coffers/NewBuildingGoldStoreLayer.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Coffers/CoffersTerms.h"
#include "Classes/View/Building/Coffers/NewGoldStoreDepositWindow.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kPlanRow[] = "coffers_new_1_1";
constexpr char kFirstRowAnchor[] = "coffer_sheet1";
constexpr char kSheetTutorialButton[] = "button_coffer_sheet1";
constexpr char kCofferSwitch[] = "coffer_type";
/// The building level that a trial deposit is made under.
constexpr int32_t kTrialDepositLevel = -1;
constexpr int32_t kTrialSheet = 0;
constexpr float kActiveTitleDrop = 8;
constexpr float kActiveInterestFontSize = 20;
constexpr float kSmallWindowRatio = 1.4f;
constexpr float kSmallWindowScale = 0.88f;
const engine::Color kOtherPlanColor{255, 0, 0};

// Active covers a running deposit and a finished one that still stands; null and idle do not
// count.
bool depositActive(const GoldStoreDepositData* deposit) {
    return deposit && (deposit->isProcessing() || deposit->isFinished());
}

/// Whether the deposit was made under the plan of this sheet type.
bool isActivePlan(const GoldStoreDepositData* deposit, int32_t sheetType) {
    // Tested first, so that an idle deposit's level marks no plan and the pointer is not null
    // below.
    if (!depositActive(deposit)) return false;
    const int32_t level = deposit->getBuildingLevel();
    return level == sheetType || (level == kTrialDepositLevel && sheetType == kTrialSheet);
}

// Writes over Label_s, so it has to follow fillPlan(), which empties that label.
void markOtherPlan(engine::Widget* panel) {
    game::ui::fill(panel, {Fill::key("Label_s", "143604")});
    if (auto* label = ui_get_child_widget(panel, "Label_s")) label->setColor(kOtherPlanColor);
}

// Ids without a configuration are left out. The order of the ids is kept and becomes the order of
// the rows within the unlocked and the locked group.
std::vector<std::shared_ptr<BuildingSheetConfig>> coffersSheets(int32_t buildingType) {
    std::vector<int32_t> ids;
    BuildingSheetConfig::getAllBuildingSheetConfigsByBuildingId(buildingType, ids);
    std::vector<std::shared_ptr<BuildingSheetConfig>> sheets;
    for (const int32_t id : ids) {
        if (auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id)) sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// Without the setting this is 0, and the trial row is then left out unless its own deposit is
// active.
int32_t trialsAllowed() { return static_cast<int32_t>(game::coffers::trialSetting("k5")); }

}  // namespace

NewBuildingGoldStoreLayer* NewBuildingGoldStoreLayer::create() { return createScreen<NewBuildingGoldStoreLayer>(); }

NewBuildingGoldStoreLayer::~NewBuildingGoldStoreLayer() {
    // Has to come before the notification below, which this panel observes itself: it would call
    // updateGoldStore() on an object that is being destroyed. The base class also stops following,
    // but only after this body has run.
    stopFollowingDeposits();
    // Whoever else shows the deposit refreshes once this window has gone.
    notify(note::kUiGoldStoreDataUpdated);
}

bool NewBuildingGoldStoreLayer::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    // The template stays hidden in the container and is not listed in depositRows, so
    // clearPlanRows() leaves it for the next rebuild. Without it addRow() returns null and no row
    // appears.
    rowTemplate = game::ui::createWidget(container, kPlanRow, engine::Vec2{0, 0});
    if (rowTemplate) rowTemplate->setVisible(false);
    resize();
    followDeposits();
    schedule(&NewBuildingGoldStoreLayer::updatePerSecond, engine::Timing(1.0f));
    return true;
}

// For the trial this is the bonus alone, and fillPlan() adds "k4" to it. A level effect of 10 with
// a bonus of 2 gives 12, but a level without the effect gives 0 whatever the bonus is.
double NewBuildingGoldStoreLayer::getInterestRateByBuildLevel(int32_t sheetType) const {
    if (sheetType == kTrialSheet) return game::coffers::researchBonus();
    const auto interest = game::coffers::levelEffect(buildingType, sheetType, 2153);
    return interest ? *interest + game::coffers::researchBonus() : 0;
}

// Hangs a new row under those laid so far. The position is worked out before the row's own height
// is counted: with rows 100 high and two already laid, the third sits 300 below rowsTop(). Returns
// null without a template or a clone, and the caller then skips the sheet.
engine::Widget* NewBuildingGoldStoreLayer::addRow() {
    if (!rowTemplate) return nullptr;
    engine::Widget* row = rowTemplate->clone();
    if (!row) return nullptr;
    const float rowHeight = row->getContentSize().height;
    row->setPosition({0, rowsTop() - (actualHeight - topBorder - bottomBorder) - rowHeight});
    // The clone is made from a hidden widget, so it is shown explicitly.
    row->setVisible(true);
    container->addChild(row);
    actualHeight += rowHeight;
    depositRows.push_back(row);
    return row;
}

// Label_time carries the interest here, not a duration. Label_s is left empty for the caller to
// fill afterwards. The trial's title also takes the number of trials left, held at 0: with 2
// allowed and 3 used it gets 0, not -1.
void NewBuildingGoldStoreLayer::fillPlan(engine::Widget* row, engine::Widget* panel, const BuildingSheetConfig& sheet,
                                         int32_t trialsLeft) {
    const int32_t type = sheet.getType();
    const double interest =
        getInterestRateByBuildLevel(type) + (type == kTrialSheet ? game::coffers::trialSetting("k4") : 0);
    game::ui::fill(row, {Fill::image("Image_icon", sheet.getIcon())});
    game::ui::fill(panel, {Fill::text("Label_top", type == kTrialSheet ? tr(sheet.getName(), std::max(trialsLeft, 0))
                                                                       : tr(sheet.getName())),
                           Fill::text("Label_time",
                                      tr("143602", game::coffers::percentText(interest, game::coffers::Rounding::Up))),
                           Fill::text("Label_s", "")});
}

// Without a configuration or plans the old rows stay; without the building they are cleared and
// none are laid. Otherwise the rows are built anew in two passes over the same sheets.
void NewBuildingGoldStoreLayer::updateGoldStore() {
    const int64_t started = engine::Clock::steadyUs();
    const auto config = BuildingConfig::getBuildingConfig(configId);
    if (!config || config->getDepositConfigs().empty()) return;
    clearPlanRows();
    if (!BuildingDataManager::getInstance()->getBuilding(buildingId)) return;

    const auto sheets = coffersSheets(buildingType);
    const auto deposit = game::coffers::deposit();
    // Without a deposit, no trial counts as used.
    const int32_t used = deposit ? deposit->getUsedTemp() : 0;
    const bool active = depositActive(deposit.get());
    bool runningShown = false;

    // Open plans first, then the locked ones whose building the player has.
    for (const auto& sheet : sheets) {
        if (!sheet->isUnlock()) continue;
        const int32_t type = sheet->getType();
        // The trial plan is gone once its uses are spent, but not while the deposit of its last use runs: that row
        // is the active one.
        if (type == kTrialSheet && used >= trialsAllowed() && !isActivePlan(deposit.get(), type)) continue;
        engine::Widget* row = addRow();
        if (!row) continue;
        row->setTag(type);
        row->setDataIndex(type);
        row->setDataId(std::to_string(sheet->getId()));
        const bool isActive = isActivePlan(deposit.get(), type);
        engine::Widget* panel = ui_get_child_widget(row, isActive ? "Panel_text2" : "Panel_text1");
        // Without a deposit the two panels keep the visibility they have in the template, and
        // Panel_text1 is the one filled.
        if (deposit) {
            game::ui::fill(row, {Fill::shown("Panel_text1", !isActive), Fill::shown("Panel_text2", isActive)});
        }
        if (!panel) continue;
        fillPlan(row, panel, *sheet, trialsAllowed() - used);
        // The guide's anchor is the first unlocked row whose panel was found; the pass over locked
        // sheets does not set it.
        if (!firstRow) {
            firstRow = row;
            tutorialAnchors_[kFirstRowAnchor] = row;
        }
        // Without an active deposit the row is complete at this point. The rest sets the plan in
        // use apart from the others and leaves the button on that plan alone.
        if (!active) continue;
        game::ui::fill(row, {Fill::shown("Button_go", isActive)});
        if (!isActive) {
            markOtherPlan(panel);
            continue;
        }
        auto* title = ui_get_child_widget(panel, "Label_top");
        auto* interest = ui_get_child_text(panel, "Label_time");
        auto* note = ui_get_child_widget(panel, "Label_s");
        // This is a shift from the present position, meant for one use per row. As each rebuild
        // works on new clones, the drop does not add up.
        if (title) title->setPositionY(title->getPositionY() - kActiveTitleDrop);
        if (interest && note) {
            interest->setFontSize(kActiveInterestFontSize);
            interest->setPositionY(note->getPositionY() + note->getContentSize().height / 2);
        }
        // The row can get here only with an active deposit, so the pointer is not null.
        game::coffers::showProgress(panel, *deposit);
        // A finished deposit does not count as running, so the guide notification after the loops
        // is still sent for it.
        runningShown = runningShown || deposit->isProcessing();
    }
    for (const auto& sheet : sheets) {
        if (sheet->isUnlock()) continue;
        const auto& need = sheet->getRequirement();
        // A sheet whose required building the player does not have at all gets no row.
        const auto needed = Building::getHighestLevelBuilding(need.type);
        if (!needed) continue;
        engine::Widget* row = addRow();
        if (!row) continue;
        const int32_t type = sheet->getType();
        row->setTag(type);
        row->setDataIndex(type);
        row->setDataId(std::to_string(sheet->getId()));
        game::ui::fill(row, {Fill::shown("Panel_text1"), Fill::hidden("Panel_text2")});
        engine::Widget* panel = ui_get_child_widget(row, "Panel_text1");
        if (!panel) continue;
        fillPlan(row, panel, *sheet, trialsAllowed() - used);
        const auto needDesc = needed->getBuildingDesc();
        // Comes after fillPlan(), which empties Label_s. The building's name is left blank when it
        // has no description.
        game::ui::fill(panel,
                       {Fill::text("Label_s", tr("900314", need.level, needDesc ? tr(needDesc->getName()) : ""))});
        if (auto* label = ui_get_child_widget(panel, "Label_s")) label->setColor(kOtherPlanColor);
        if (active) {
            const bool isActive = isActivePlan(deposit.get(), type);
            game::ui::fill(row, {Fill::shown("Button_go", isActive)});
            if (isActive) markOtherPlan(panel);
        }
    }
    resize();
    if (!runningShown) notify(guide::trigger::kNotification, {{"id", guide::trigger::kOpenBuild102900}});
    engine::log("coffers: rows rebuilt in %lld ms",
                static_cast<long long>((engine::Clock::steadyUs() - started) / 1000));
}

// Visibility picks out the row in use: with a deposit present, the rebuild shows Panel_text2 on
// the active row and hides it on the others.
void NewBuildingGoldStoreLayer::updateProcessingDespoit(engine::Widget* row, const GoldStoreDepositData& deposit) {
    engine::Widget* panel = ui_get_child_widget(row, "Panel_text2");
    if (panel && panel->isVisible() && deposit.isProcessing()) game::coffers::showProgress(panel, deposit);
}

void NewBuildingGoldStoreLayer::updateFinishedDespoit(engine::Widget* row, const GoldStoreDepositData& deposit) {
    engine::Widget* panel = ui_get_child_widget(row, "Panel_text2");
    if (panel && panel->isVisible() && deposit.isFinished()) game::coffers::showProgress(panel, deposit);
}

void NewBuildingGoldStoreLayer::updatePerSecond(float /*dt*/) {
    const auto deposit = game::coffers::deposit();
    if (!deposit) return;
    for (engine::Widget* row : depositRows) {
        // The data id is the sheet's id written as text; a row whose id gives no sheet is passed
        // over.
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(std::atoi(row->getDataId().c_str()));
        if (!sheet || !sheet->isUnlock()) continue;
        // With an active deposit just its own row goes on. An idle one is let through as well, but
        // meets neither branch below.
        if (depositActive(deposit.get()) && !isActivePlan(deposit.get(), row->getTag())) continue;
        if (deposit->isProcessing()) {
            updateProcessingDespoit(row, *deposit);
        } else if (deposit->isFinished()) {
            updateFinishedDespoit(row, *deposit);
        }
    }
}

// The base class handles the movement first, so isMoving() already reflects this touch when the
// answer is given.
bool NewBuildingGoldStoreLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    ScrollLayer::touchesMoved(touches, event);
    return !isMoving();
}

// A moving panel takes no tap, so the end of a drag opens nothing. For a row that was hit, the
// checks end in two ways: "continue" leaves the tap to the other rows and at last unhandled, as
// for a locked sheet, while "return true" uses it up without opening anything, as when the
// required building's level is too low.
bool NewBuildingGoldStoreLayer::onClick(engine::Touch* touch) {
    if (isMoving()) return false;
    const auto deposit = game::coffers::deposit();
    for (engine::Widget* row : depositRows) {
        if (!ui_is_clicked(row, touch)) continue;
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(std::atoi(row->getDataId().c_str()));
        if (!sheet || !sheet->isUnlock() || !deposit) continue;
        // Logged before the checks that follow, so a tap on a plan that is held back by another
        // plan's deposit is logged too.
        logClick("depositItem_click");
        if (depositActive(deposit.get()) && !isActivePlan(deposit.get(), row->getTag())) continue;
        const auto& need = sheet->getRequirement();
        // A requirement type of 0 or less means that no other building is needed.
        if (need.type > 0) {
            const auto needed = Building::getHighestLevelBuilding(need.type);
            if (!needed) continue;
            if (needed->getLevel() < need.level) return true;
        }
        // The same condition that leaves the trial row out of a rebuild, asked again because the
        // deposit is fetched anew at the tap.
        if (row->getTag() == kTrialSheet && deposit->getUsedTemp() >= trialsAllowed() &&
            !isActivePlan(deposit.get(), kTrialSheet)) {
            return true;
        }
        openPlan(row);
        return true;
    }
    return false;
}

void NewBuildingGoldStoreLayer::openPlan(engine::Widget* row) {
    auto* window = NewGoldStoreDepositWindow::create();
    if (!window) return;
    // The window gets its plan before it is shown. Data index and tag both hold the sheet's type
    // here.
    window->updateDeposit(buildingId, configId, buildingType, static_cast<int32_t>(row->getDataIndex()), row->getTag());
    window->setAnchorPoint({0.5f, 0.5f});
    const engine::Size visible = game::ui::visibleSize();
    // A screen that is wide for its height gets a smaller window. At 768 x 1,024 the limit is
    // 1,075.2, so the window is scaled to 0.88; at 1,080 x 1,920 the limit is 1,512 and it keeps
    // its size.
    if (visible.height < kSmallWindowRatio * visible.width) window->setScale(kSmallWindowScale);
    WindowController::getInstance()->showWindowInMiddle(window);
    // The step id is above 0 once getUIButton() has handed out the first row. The tutorial is
    // updated after the window is shown, not before.
    if (tutorialStepId > 0) TutorialUIManager::getInstance()->forceUpdateTutorial();
}

// Looks for the older panel's name anywhere in the step's class name, so a step that names either
// panel fits, provided the "coffer_type" switch is open.
engine::Widget* NewBuildingGoldStoreLayer::getUIButton(int32_t* alignment) {
    NewTutorialConfig::Ptr step;
    const std::vector<std::string> parts = uiLimitedGuideArea(&step);
    const auto* info = parts.size() < 2 ? nullptr : step->getUIButtonInfo();
    if (!info) return nullptr;
    if (info->screenClass.find("BuildingGoldStoreLayer") == std::string_view::npos ||
        !FunctionDesc::isOpen(kCofferSwitch) || parts[1] != kSheetTutorialButton) {
        return nullptr;
    }
    if (alignment) *alignment = 1;
    if (!firstRow) return nullptr;
    // Kept for openPlan(), and set only when there is a row to point at.
    tutorialStepId = step->getId();
    return firstRow;
}
