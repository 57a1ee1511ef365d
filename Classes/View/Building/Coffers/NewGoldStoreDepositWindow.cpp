/*
 * Shows one plan of the coffers and lets the player deposit gems, cancel a running deposit or
 * collect a finished one. updateDeposit must come first: it stores which building and sheet are
 * meant, works out the terms and hands over to doUpdateDeposit, which picks one of three displays
 * from the shared deposit record. The chosen display sets state, and onClickAndClose reads state
 * to decide which button may react. While a deposit runs, a timer refreshes the time left and
 * redraws the window once the deposit is finished. The field and the slider both write their
 * result into amount, which is read again from the input at the tap before it is sent.
 */
#include "Classes/View/Building/Coffers/NewGoldStoreDepositWindow.h"

#include <cmath>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"

namespace {

using game::ui::Fill;

constexpr char kDepositWindowLayout[] = "new/coffers_new_6_1";
constexpr char kDepositTutorialButton[] = "button_coffer_deposit";
constexpr int32_t kDepositRechargeSource = 10;
// Sent instead of the sheet's level when sheetTag is 0.
constexpr int32_t kTrialLevelSent = -1;

// The names are matched by position to the fields of TermNames, so their order matters.
// updatePerSecond and input() also address Label_2 and Label_8 by name, and a renamed label has to
// be changed there too.
constexpr game::coffers::TermNames kWindowTerms = {"Label_top", "Label_down", "Label_1", "Label_2", "Label_3",
                                                   "Label_4",   "Label_5",    "Label_6", "Label_7", "Label_8"};

/// The whole gems that the player holds.
double heldGems() {
    // Without a village the balance counts as 0, and doUpdateIdle then starts from the least
    // amount.
    const auto village = GameUser::getInstance()->getVillage();
    return village ? village->getDiamond() : 0;
}

}  // namespace

NewGoldStoreDepositWindow* NewGoldStoreDepositWindow::create() { return createScreen<NewGoldStoreDepositWindow>(); }

NewGoldStoreDepositWindow::~NewGoldStoreDepositWindow() {
    // Both observers are registered in init with this window as the target, so they have to go
    // before the window does.
    stopObserving(this, note::kUiGoldStoreDepositFinished);
    stopObserving(this, note::kUiGoldStoreDepositCancelConfirmed);
}

bool NewGoldStoreDepositWindow::init() {
    if (!engine::Widget::init()) return false;
    rootWidget = loadLayout(this, kDepositWindowLayout);
    if (!rootWidget) return false;
    state = 0;
    // The observers are registered only after the layout has loaded, because onCancelConfirmed
    // looks up a button in it.
    observe(this, note::kUiGoldStoreDepositFinished, &NewGoldStoreDepositWindow::onFinished);
    observe(this, note::kUiGoldStoreDepositCancelConfirmed, &NewGoldStoreDepositWindow::onCancelConfirmed);
    setContentSize(rootWidget->getContentSize());
    return true;
}

// The sheet's tag and level are stored before the terms are worked out, since the terms depend on
// both. If the building or its description cannot be found, the terms are set but nothing is
// drawn.
void NewGoldStoreDepositWindow::updateDeposit(int32_t building, int32_t config, int32_t type, int32_t level,
                                              int32_t tag) {
    buildingId = building;
    configId = config;
    buildingType = type;
    sheetLevel = level;
    sheetTag = tag;
    getInterestRateDepositMaxMinByBuildLevel(type, level);
    const auto record = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto desc = record ? record->getBuildingDesc() : nullptr;
    if (!desc) return;
    descId = desc->getId();
    doUpdateDeposit();
}

void NewGoldStoreDepositWindow::getInterestRateDepositMaxMinByBuildLevel(int32_t type, int32_t level) {
    // Level 0 or tag 0 alone is enough to ask for the trial terms. The tag comes from the field
    // and not from a parameter, so sheetTag must be current before this call.
    const auto terms = game::coffers::planTerms(type, level, level == 0 || sheetTag == 0);
    minAmount = terms.least;
    maxAmount = terms.greatest;
    hours = terms.hours;
    ratePercent = terms.percent;
}

bool NewGoldStoreDepositWindow::hasPlan() const {
    const auto config = BuildingConfig::getBuildingConfig(configId);
    return config && !config->getDepositConfigs().empty();
}

// A snapshot of the widgets and terms at the time of the call. Take a new one after the terms
// change, because an older one keeps the former limits and rate.
game::coffers::AmountInput NewGoldStoreDepositWindow::input() const {
    return {.field = amountField,
            .slider = amountSlider,
            .least = minAmount,
            .greatest = maxAmount,
            .percent = ratePercent,
            .rounding = game::coffers::Rounding::Nearest,
            .returnLabel = child("Label_8")};
}

// Only doUpdateIdle looks these widgets up again, so during a running or finished deposit both
// stay null and the input has no field or slider to work on.
void NewGoldStoreDepositWindow::doClear() {
    amountField = nullptr;
    amountSlider = nullptr;
}

void NewGoldStoreDepositWindow::doUpdateDeposit() {
    doClear();
    const auto record = game::coffers::deposit();
    // A player without any deposit record is treated like one whose record is idle, and both get
    // the form for a new deposit.
    if (!record || record->isIdle()) {
        doUpdateIdle();
    } else if (record->isProcessing()) {
        doUpdateProcessing();
    } else if (record->isFinished()) {
        doUpdateFinished();
    }
}

void NewGoldStoreDepositWindow::doUpdateIdle() {
    // Set before the plan check, so that onClickAndClose follows the deposit's state even if the
    // labels are left unfilled. The values are 0 for idle, 1 for running and 2 for finished.
    state = 0;
    if (!hasPlan()) return;
    using game::coffers::Rounding;
    // The amount label gets the plan's least amount, while the return is worked out from the
    // greatest one.
    game::coffers::fillTerms(rootWidget, kWindowTerms, false,
                             {.duration = game::coffers::durationText(hours),
                              .interest = game::coffers::percentText(ratePercent, Rounding::Nearest) + "%",
                              .amount = toThousandSeparatorString(static_cast<long long>(std::floor(minAmount))),
                              .returns = game::coffers::tenthsReturnText(maxAmount, ratePercent, Rounding::Nearest)});
    amountField = dynamic_cast<engine::TextField*>(child("TextField_1"));
    amountSlider = dynamic_cast<engine::Slider*>(child("Slider_a"));
    game::coffers::prepareInput(amountField, amountSlider);
    // Proposes as much as the player can afford within the plan. With limits of 100 and 5000, a
    // player with 320 gems starts at 320 and one with 9000 at 5000. A player with 40 starts at
    // 100, more than is held, and the check for enough coins at the tap deals with that.
    double start = std::trunc(maxAmount);
    if (heldGems() < maxAmount) start = std::trunc(heldGems());
    amount = static_cast<int64_t>(std::trunc(std::max(start, minAmount)));
    if (amountField) {
        amountField->setEventCallback(
            [this](engine::TextField* field, engine::TextField::EventType type) { onTextFieldEvent(field, type); });
    }
    if (amountSlider) {
        amountSlider->setEventCallback(
            [this](engine::Slider* slider, engine::Slider::EventType type) { onSliderPercentChanged(slider, type); });
    }
    // The return under the field stays the greatest one until the amount is changed.
    if (amountField) amountField->setString(toThousandSeparatorString(static_cast<long long>(amount)));
    // The slider is placed from the amount, so that it agrees with the number just written into
    // the field.
    if (amountSlider) {
        amountSlider->setPercent(game::coffers::sliderPercent(static_cast<double>(amount), minAmount, maxAmount));
    }
    // One layout serves all three displays, so each of them has to hide the buttons that belong to
    // the other two.
    fill({Fill::shown("Panel_3"), Fill::hidden("Button_3"), Fill::hidden("Button_4"), Fill::key("Button_1", "B100281"),
          Fill::key("Button_2", "B100282")});
    // Kept only while a deposit can be made. The other two displays set it to null, which
    // getUIButton uses to tell that there is nothing to point at.
    depositButton = child("Button_2");
}

void NewGoldStoreDepositWindow::doUpdateProcessing() {
    state = 1;
    const auto record = game::coffers::deposit();
    if (!hasPlan() || !record || !record->isProcessing()) return;
    fill({Fill::hidden("Panel_3")});
    doUpdateInfo(*record);
    fill({Fill::key("Button_3", "B100283"), Fill::hidden("Button_4"), Fill::hidden("Button_1"),
          Fill::hidden("Button_2")});
    depositButton = nullptr;
    // Ticks once a second until updatePerSecond sees the finished deposit and stops the timer.
    schedule(&NewGoldStoreDepositWindow::updatePerSecond, engine::Timing(1.0f));
}

void NewGoldStoreDepositWindow::doUpdateFinished() {
    state = 2;
    const auto record = game::coffers::deposit();
    if (!hasPlan() || !record || !record->isFinished()) return;
    fill({Fill::hidden("Panel_3")});
    doUpdateInfo(*record);
    fill({Fill::key("Button_4", "B100284"), Fill::hidden("Button_3"), Fill::hidden("Button_1"),
          Fill::hidden("Button_2")});
    depositButton = nullptr;
}

// Shared by the running and the finished display. It takes amount and interest from the record and
// not from the plan's terms: 1000 gems at 12.5 percent give 1000 * (12.5 / 100 + 1) = 1125.
void NewGoldStoreDepositWindow::doUpdateInfo(const GoldStoreDepositData& record) {
    using game::coffers::Rounding;
    const double interest = record.getDepositInterest();
    game::coffers::fillTerms(
        rootWidget, kWindowTerms, true,
        {.duration = game::coffers::timeLeftText(record),
         .interest = game::coffers::percentText(interest, Rounding::Nearest) + "%",
         .amount = toThousandSeparatorString(static_cast<long long>(std::floor(record.getDiamond()))),
         .returns = toThousandSeparatorString(
             static_cast<long long>(std::round(static_cast<float>(record.getDiamond() * (interest / 100 + 1))))),
         .blinking = true});
}

void NewGoldStoreDepositWindow::updatePerSecond(float /*dt*/) {
    const auto record = game::coffers::deposit();
    if (!record || record->isIdle()) return;
    if (record->isProcessing()) {
        fill({Fill::text("Label_2", game::coffers::timeLeftText(*record))});
    } else if (record->isFinished()) {
        // The redraw ends in doUpdateFinished, which starts no timer, so stopping the timer
        // afterwards cannot drop a new one.
        doUpdateDeposit();
        unschedule(&NewGoldStoreDepositWindow::updatePerSecond);
    }
}

void NewGoldStoreDepositWindow::onTextFieldEvent(engine::TextField* /*field*/, engine::TextField::EventType type) {
    // Reacts when the field gains or loses the focus and ignores the events in between, so a
    // half-typed number is not taken over.
    if (type != engine::TextField::EventType::Attached && type != engine::TextField::EventType::Detached) return;
    const auto in = input();
    if (!in.ready()) return;
    in.onFieldLeft();
    // Read back from the field after onFieldLeft, so that amount matches what the field now shows.
    amount = game::coffers::typedAmount(amountField->getString());
}

void NewGoldStoreDepositWindow::onSliderPercentChanged(engine::Slider* /*slider*/, engine::Slider::EventType /*type*/) {
    // The terms are refreshed before input() is called, because input() copies the limits and the
    // rate.
    getInterestRateDepositMaxMinByBuildLevel(buildingType, sheetLevel);
    const auto in = input();
    if (!in.ready()) return;
    in.onSliderMoved();
    amount = game::coffers::typedAmount(amountField->getString());
}

// Returns true when the tap was handled. The close button works in every state, the other buttons
// only in the state they belong to.
bool NewGoldStoreDepositWindow::onClickAndClose(engine::Touch* touch) {
    if (onClicks(rootWidget, touch, {{"Button_close", "closeBtn_click"}})) return true;
    switch (state) {
        case 0:
            if (onClicks(rootWidget, touch, {{"Button_1", "getGoldBtn_click", [] {
                                                  notify(note::kUiGoldStoreDataUpdated);
                                                  UIManager::getInstance()->showRechargeLayer();
                                                  LogController::getInstance()->logRecharge(kDepositRechargeSource);
                                              }}})) {
                return true;
            }
            if (depositButton && ui_is_clicked(depositButton, touch)) {
                // A tap during the wait for an earlier request is swallowed, so that the same
                // deposit is not sent twice.
                if (isBusy(depositButton) || !BuildingConfig::getBuildingConfig(configId)) return true;
                // Taken from the input at the moment of the tap, as the field may have changed
                // since amount was last stored. Zero or less sends nothing and leaves the tap
                // unhandled.
                const int64_t sent = input().amountToSend();
                if (sent <= 0) return false;
                if (!hasEnoughCoins(static_cast<double>(sent))) return true;
                logClick("depositBtn_click");
                // deposit() sends the field amount and takes no parameter, so it must be set
                // first.
                amount = sent;
                deposit();
                return true;
            }
            return false;
        case 1:
            if (auto* button = child("Button_3"); button && ui_is_clicked(button, touch)) {
                if (!isBusy(button)) cancel();
                return true;
            }
            return false;
        case 2:
            if (auto* button = child("Button_4"); button && ui_is_clicked(button, touch)) {
                if (!isBusy(button)) collect();
                return true;
            }
            return false;
        default: return false;
    }
}

void NewGoldStoreDepositWindow::deposit() {
    // The button is marked busy before the request goes out, which lets onClickAndClose recognise
    // a second tap.
    showBusy(depositButton, game::coffers::untilFinished(note::kUiGoldStoreDepositUpdated));
    UserManager::getInstance()->doGoldStoreDeposit(0, static_cast<double>(amount),
                                                   sheetTag != 0 ? sheetLevel : kTrialLevelSent);
    notify(note::kUiGoldStoreDataUpdated);
    // Outside the tutorial the open layers close and a success message appears. tutorialStepId is
    // above 0 once getUIButton has pointed at the deposit button, and then the tutorial is moved
    // on instead.
    if (tutorialStepId < 1) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeUILayers();
        UIManager::getInstance()->showInfo("coffee_doposit_success", Value(ValueMap{}));
    } else {
        TutorialUIManager::getInstance()->forceUpdateTutorial();
    }
}

void NewGoldStoreDepositWindow::cancel() {
    // The window closes with the tap, so no wait of its own is left to show: the confirmation sends the cancel.
    WindowController::getInstance()->showConfirmLeftWindow(
        "A10003", "A20000", engine::call([] { UserManager::getInstance()->doGoldStoreDepositCancel(); }));
}

// Answers the confirmation notice while the window is still open. It does nothing if the button is
// missing or already waiting.
void NewGoldStoreDepositWindow::onCancelConfirmed(engine::Payload /*payload*/) {
    auto* button = child("Button_3");
    if (!button || isBusy(button)) return;
    showBusy(button, game::coffers::untilFinished(note::kUiGoldStoreDepositCanceled));
    UserManager::getInstance()->doGoldStoreDepositCancel();
}

void NewGoldStoreDepositWindow::collect() {
    showBusy(child("Button_4"), game::coffers::untilFinished(note::kUiGoldStoreDepositCompleted));
    UserManager::getInstance()->doGoldStoreDepositComplete();
}

// Offers the deposit button to the tutorial if the current step names this screen and button and
// the coffers' function is open. The step's id is remembered for deposit().
engine::Widget* NewGoldStoreDepositWindow::getUIButton(int32_t* alignment) {
    NewTutorialConfig::Ptr step;
    const std::vector<std::string> parts = uiLimitedGuideArea(&step);
    const auto* info = parts.size() < 2 ? nullptr : step->getUIButtonInfo();
    if (!info) return nullptr;
    if (info->screenClass.find("BuildingGoldStoreDepositLayer") == std::string_view::npos ||
        !FunctionDesc::isOpen("coffer_type") || parts[1] != kDepositTutorialButton) {
        return nullptr;
    }
    if (alignment) *alignment = 1;
    // Without an idle form there is no deposit button, so the tutorial is told to update instead
    // of waiting for a tap that cannot come.
    if (!depositButton) {
        TutorialUIManager::getInstance()->forceUpdateTutorial();
        return nullptr;
    }
    tutorialStepId = step->getId();
    return depositButton;
}
