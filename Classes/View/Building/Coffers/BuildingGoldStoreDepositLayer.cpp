/*
 * Shows one deposit plan of a building and takes it from choosing an amount, through the wait, to
 * collecting. updateDeposit() stores the building, config and plan ids, then doUpdateDeposit()
 * empties the container and builds one of three layouts according to the shared deposit record.
 * The layout built also sets `state`, by which onClick() decides which button counts. Button
 * presses become requests to UserManager, while notifications confirm a cancellation or close the
 * screen. A one-second timer keeps the remaining time current and switches to the finished layout
 * when the term ends.
 */
#include "Classes/View/Building/Coffers/BuildingGoldStoreDepositLayer.h"

#include <cmath>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/FunctionDesc.h"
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
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

using game::ui::Fill;

constexpr char kScreenBackground[] = "general_4_1";
constexpr char kPlanInfo[] = "coffers_new_2_1";
constexpr char kAmountPanel[] = "coffers_new_4_1";
constexpr char kButtonBar[] = "build_show_3_1";
constexpr char kDepositAnchor[] = "coffer_deposit";
// The tutorial step's name for the button, compared in getUIButton(). In the layout the same
// button is called Button_right.
constexpr char kScreenDepositButton[] = "button_coffer_deposit";
constexpr float kScreenBottomBorder = 150;
constexpr int32_t kScreenRechargeSource = 10;
constexpr int32_t kNoLevelChosen = -1;

// Both the idle and the running panel are filled through these names. Label_31_1 and Label_41_0
// are also addressed directly, in updatePerSecond() and input(), so a renamed label has to change
// there too.
constexpr game::coffers::TermNames kScreenTerms = {"Label_top", "Label_down", "Label_31", "Label_31_1",
                                                   "Label_21",  "Label_21_2", "Label_11", "Label_11_3",
                                                   "Label_41",  "Label_41_0"};

}  // namespace

BuildingGoldStoreDepositLayer* BuildingGoldStoreDepositLayer::create() {
    return createScreen<BuildingGoldStoreDepositLayer>();
}

// Pairs with the two observe() calls in init(): an observer added there needs its own line here,
// or a notification could reach a destroyed screen.
BuildingGoldStoreDepositLayer::~BuildingGoldStoreDepositLayer() {
    stopObserving(this, note::kUiGoldStoreDepositFinished);
    stopObserving(this, note::kUiGoldStoreDepositCancelConfirmed);
}

bool BuildingGoldStoreDepositLayer::init() {
    if (!ScrollLayer::init()) return false;
    fitScreenBetween(getUIResourceMenuHeight(), kScreenBottomBorder);
    // With no rows yet, the height is just the two borders. addBelow() subtracts them again to
    // find how much the rows already take up.
    actualHeight = topBorder + bottomBorder;
    state = 0;
    addUIMenu("");
    backgroundWidget = game::ui::createWidget(this, kScreenBackground, engine::Vec2{0, 0});
    if (backgroundWidget) {
        backgroundWidget->setContentSize(game::ui::visibleSize());
        backgroundWidget->setLocalZOrder(1);
        // The background is only a picture, so it is kept from taking touches meant for the rows
        // and buttons.
        backgroundWidget->setEnabled(false);
        backgroundWidget->setTouchEnabled(false);
    }
    observe(this, note::kUiGoldStoreDepositFinished, &BuildingGoldStoreDepositLayer::onFinished);
    observe(this, note::kUiGoldStoreDepositCancelConfirmed, &BuildingGoldStoreDepositLayer::onCancelConfirmed);
    resize();
    return true;
}

// The ids are stored before the building is looked up, and if it has no description nothing is
// drawn. `index` counts from 0 and serves twice: it picks the plan in the config and is compared
// with the receipt of the running deposit.
void BuildingGoldStoreDepositLayer::updateDeposit(int32_t building, int32_t config, int32_t index) {
    buildingId = building;
    configId = config;
    planIndex = index;
    const auto record = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto desc = record ? record->getBuildingDesc() : nullptr;
    if (!desc) return;
    descId = desc->getId();
    setUIMenu(desc->getName());
    doUpdateDeposit();
}

// Gives null when the config is missing or the index is out of range: with three plans, 0 to 2 are
// accepted, while -1 and 3 give null. The result points into the config's list, so callers ask
// again each time instead of keeping it.
const DepositConfig* BuildingGoldStoreDepositLayer::plan() const {
    const auto config = BuildingConfig::getBuildingConfig(configId);
    if (!config) return nullptr;
    const auto& plans = config->getDepositConfigs();
    return planIndex >= 0 && planIndex < static_cast<int32_t>(plans.size()) ? &plans[planIndex] : nullptr;
}

// Built afresh on each call, so it always carries the current widgets and plan and must not be
// kept across a rebuild. The rate is a fraction and is passed on as a percentage: 0.05 becomes 5.
game::coffers::AmountInput BuildingGoldStoreDepositLayer::input() const {
    const DepositConfig* terms = plan();
    if (!terms) return {};
    return {.field = amountField,
            .slider = amountSlider,
            .least = terms->minAmount,
            .greatest = terms->maxAmount,
            .percent = terms->rate * 100,
            .rounding = game::coffers::Rounding::Up,
            .returnLabel = infoWidget ? ui_get_child_widget(infoWidget, "Label_41_0") : nullptr};
}

// The container's children go away here, so each pointer cached from them is reset as well. Other
// methods test these pointers for null to learn which parts the current layout has; a new cached
// widget must be added to this list.
void BuildingGoldStoreDepositLayer::doClear() {
    container->removeAllChildren();
    infoWidget = nullptr;
    inputWidget = nullptr;
    amountField = nullptr;
    amountSlider = nullptr;
    barWidget = nullptr;
    depositButton = nullptr;
}

void BuildingGoldStoreDepositLayer::doUpdateDeposit() {
    doClear();
    // The qualification matters: a plain deposit() would call this class's own method, which sends
    // a deposit request.
    const auto record = game::coffers::deposit();
    // The receipt holds the index of the plan the deposit was made in. If the record belongs to
    // plan 2 and this screen shows plan 0, the screen offers plan 0 as idle.
    if (!record || record->getReceipt() != planIndex || record->isIdle()) {
        doUpdateIdle();
    } else if (record->isProcessing()) {
        doUpdateProcessing();
    } else if (record->isFinished()) {
        doUpdateFinished();
    }
}

engine::Widget* BuildingGoldStoreDepositLayer::addBelow(const char* layout) {
    engine::Widget* widget = game::ui::createWidget(container, layout, engine::Vec2{0, 0});
    if (!widget) return nullptr;
    const float widgetHeight = widget->getContentSize().height;
    // Rows stack downwards in call order. If rowsTop() is 800, the borders total 250 and the first
    // row is 200 high, it lands at 800 - 0 - 200 = 600 and actualHeight grows from 250 to 450. A
    // second row of 120 then lands at 800 - 200 - 120 = 480.
    widget->setPositionY(rowsTop() - (actualHeight - topBorder - bottomBorder) - widgetHeight);
    actualHeight += widgetHeight;
    return widget;
}

engine::Widget* BuildingGoldStoreDepositLayer::addBar() {
    barWidget = game::ui::createWidget(container, kButtonBar, engine::Vec2{0, 0});
    // The bar stays at the origin instead of joining the stack, but its height still counts. It
    // therefore has to come after the rows: a later addBelow() would leave a gap as high as the
    // bar.
    if (barWidget) actualHeight += barWidget->getContentSize().height;
    return barWidget;
}

void BuildingGoldStoreDepositLayer::doUpdateIdle() {
    // Set before the plan is checked. If the method then stops early, doClear() has left no bar,
    // so onClick() ignores touches.
    state = 0;
    const DepositConfig* terms = plan();
    if (!terms) return;
    using game::coffers::Rounding;
    // Heights add up as rows are created, so each rebuild starts again from the borders; otherwise
    // the rows would move further down every time.
    actualHeight = topBorder + bottomBorder;
    infoWidget = addBelow(kPlanInfo);
    if (infoWidget) {
        // With no deposit yet, the panel quotes the plan itself: the amount shown is the plan's
        // minimum, rounded down, while the return is worked out from its maximum.
        game::coffers::fillTerms(
            infoWidget, kScreenTerms, false,
            {.duration = game::coffers::durationText(terms->hours),
             .interest = game::coffers::percentText(terms->rate * 100, Rounding::Up) + "%",
             .amount = toThousandSeparatorString(static_cast<long long>(std::floor(terms->minAmount))),
             .returns = game::coffers::tenthsReturnText(terms->maxAmount, terms->rate * 100, Rounding::Up)});
    }
    inputWidget = addBelow(kAmountPanel);
    if (inputWidget) {
        game::ui::fill(inputWidget, {Fill::shown("Panel_a"), Fill::hidden("Panel_b"), Fill::hidden("Button_left"),
                                     Fill::hidden("Button_right"), Fill::hidden("Button_down")});
        inputWidget->setEnabled(true);
        inputWidget->setTouchEnabled(true);
        // Touches on the panel are passed on, so a drag that starts here can still reach the
        // scrolling layer.
        inputWidget->setSwallowTouches(false);
        // A widget that is missing or of another type gives null, so the field and the slider are
        // each set up only if found.
        amountField = dynamic_cast<engine::TextField*>(ui_get_child_widget(inputWidget, "TextField_15"));
        amountSlider = dynamic_cast<engine::Slider*>(ui_get_child_widget(inputWidget, "Slider_a"));
        game::coffers::prepareInput(amountField, amountSlider);
        if (amountField) {
            // The field starts at the plan's maximum and the slider at 100, so the two agree
            // before the player touches either. Both values are set before the callbacks are
            // attached, so building the panel does not run the handlers.
            amountField->setString(toThousandSeparatorString(static_cast<long long>(terms->maxAmount)));
            amountField->setEventCallback(
                [this](engine::TextField* field, engine::TextField::EventType type) { onTextFieldEvent(field, type); });
        }
        if (amountSlider) {
            amountSlider->setPercent(100);
            amountSlider->setEventCallback([this](engine::Slider* slider, engine::Slider::EventType type) {
                onSliderPercentChanged(slider, type);
            });
        }
    }
    if (addBar()) {
        game::ui::fill(barWidget, {Fill::hidden("Image_barracks"), Fill::hidden("Button_1"),
                                   Fill::hidden("Button_green"), Fill::hidden("Button_left"),
                                   Fill::key("Button_yellow", "B100281"), Fill::key("Button_right", "B100282")});
        // Only this layout sets the pointer; in the other two it stays null, which getUIButton()
        // relies on.
        depositButton = ui_get_child_widget(barWidget, "Button_right");
        tutorialAnchors_[kDepositAnchor] = barWidget;
    }
    resize();
}

void BuildingGoldStoreDepositLayer::doUpdateProcessing() {
    state = 1;
    const DepositConfig* terms = plan();
    const auto record = game::coffers::deposit();
    // The record is fetched again, so its state is checked again. Leaving here also means that no
    // timer is started.
    if (!terms || !record || !record->isProcessing()) return;
    actualHeight = topBorder + bottomBorder;
    doUpdateInfo(*terms, *record);
    if (addBar()) {
        game::ui::fill(barWidget,
                       {Fill::hidden("Image_barracks"), Fill::key("Button_1", "B100283"), Fill::hidden("Button_green"),
                        Fill::hidden("Button_left"), Fill::hidden("Button_yellow"), Fill::hidden("Button_right")});
    }
    resize();
    // Needed for more than the countdown: updatePerSecond() is also what notices the end of the
    // term and replaces this layout.
    schedule(&BuildingGoldStoreDepositLayer::updatePerSecond, engine::Timing(1.0f));
}

void BuildingGoldStoreDepositLayer::doUpdateFinished() {
    state = 2;
    const DepositConfig* terms = plan();
    const auto record = game::coffers::deposit();
    if (!terms || !record || !record->isFinished()) return;
    actualHeight = topBorder + bottomBorder;
    doUpdateInfo(*terms, *record);
    if (addBar()) {
        game::ui::fill(barWidget,
                       {Fill::hidden("Image_barracks"), Fill::key("Button_green", "B100284"), Fill::hidden("Button_1"),
                        Fill::hidden("Button_left"), Fill::hidden("Button_yellow"), Fill::hidden("Button_right")});
    }
    resize();
}

// Shared by the processing and finished layouts. The amount and the return come from what was
// actually deposited, and only the rate comes from the plan.
void BuildingGoldStoreDepositLayer::doUpdateInfo(const DepositConfig& terms, const GoldStoreDepositData& record) {
    using game::coffers::Rounding;
    infoWidget = addBelow(kPlanInfo);
    if (!infoWidget) return;
    game::coffers::fillTerms(
        infoWidget, kScreenTerms, true,
        {.duration = game::coffers::timeLeftText(record),
         .interest = game::coffers::percentText(terms.rate * 100, Rounding::Up) + "%",
         .amount = toThousandSeparatorString(static_cast<long long>(std::floor(record.getDiamond()))),
         .returns = game::coffers::tenthsReturnText(record.getDiamond(), terms.rate * 100, Rounding::Up),
         .blinking = true});
}

void BuildingGoldStoreDepositLayer::updatePerSecond(float /*dt*/) {
    const auto record = game::coffers::deposit();
    if (!record || record->isIdle()) return;
    if (record->isProcessing()) {
        // Only the time label is rewritten; rebuilding the whole layout each second is not needed
        // while the deposit runs.
        if (infoWidget) game::ui::fill(infoWidget, {Fill::text("Label_31_1", game::coffers::timeLeftText(*record))});
    } else if (record->isFinished()) {
        doUpdateDeposit();
        // Stopping the timer after the rebuild is fine because the layout for a finished record
        // starts none.
        unschedule(&BuildingGoldStoreDepositLayer::updatePerSecond);
    }
}

void BuildingGoldStoreDepositLayer::onTextFieldEvent(engine::TextField* /*field*/, engine::TextField::EventType type) {
    // Only the start and end of editing are passed on. While the player is typing 5000, the lone 5
    // is not treated as an amount.
    if (type == engine::TextField::EventType::Attached || type == engine::TextField::EventType::Detached) {
        input().onFieldLeft();
    }
}

void BuildingGoldStoreDepositLayer::onSliderPercentChanged(engine::Slider* /*slider*/,
                                                           engine::Slider::EventType /*type*/) {
    input().onSliderMoved();
}

bool BuildingGoldStoreDepositLayer::onClick(engine::Touch* touch) {
    if (!barWidget) return false;
    switch (state) {
        case 0:
            // The deposit button is tried only if the yellow one was not hit. The comma expression
            // reports the touch as handled even when deposit() decides to send nothing.
            return onClicks(barWidget, touch,
                            {{"Button_yellow", "",
                              [] {
                                  UIManager::getInstance()->showRechargeLayer();
                                  LogController::getInstance()->logRecharge(kScreenRechargeSource);
                              }}}) ||
                   (depositButton && ui_is_clicked(depositButton, touch) && (deposit(), true));
        case 1:
            if (auto* button = ui_get_child_widget(barWidget, "Button_1"); button && ui_is_clicked(button, touch)) {
                // A busy button still uses up the touch but does not open the window again.
                if (!isBusy(button)) {
                    // Nothing is cancelled yet: confirming posts the notification that
                    // onCancelConfirmed() answers with the request.
                    WindowController::getInstance()->showConfirmWindow(
                        "A10003", "A20000", ConfirmEvents{.onOk = note::kUiGoldStoreDepositCancelConfirmed});
                }
                return true;
            }
            return false;
        case 2:
            if (auto* button = ui_get_child_widget(barWidget, "Button_green"); button && ui_is_clicked(button, touch)) {
                if (!isBusy(button)) collect();
                return true;
            }
            return false;
        default: return false;
    }
}

void BuildingGoldStoreDepositLayer::deposit() {
    if (isBusy(depositButton) || !plan()) return;
    const int64_t amount = input().amountToSend();
    // A zero or negative amount, or one the player cannot pay, ends here, before the button turns
    // busy.
    if (amount <= 0 || !hasEnoughCoins(static_cast<double>(amount))) return;
    // Marked busy before the request goes out, so the isBusy() check above turns away a second
    // tap.
    showBusy(depositButton, game::coffers::untilFinished(note::kUiGoldStoreDepositUpdated));
    UserManager::getInstance()->doGoldStoreDeposit(planIndex, static_cast<double>(amount), kNoLevelChosen);
}

// Relies on onClick() having checked that the bar exists and the button is not busy.
void BuildingGoldStoreDepositLayer::collect() {
    auto* button = ui_get_child_widget(barWidget, "Button_green");
    showBusy(button, game::coffers::untilFinished(note::kUiGoldStoreDepositCompleted));
    UserManager::getInstance()->doGoldStoreDepositComplete();
}

void BuildingGoldStoreDepositLayer::onCancelConfirmed(engine::Payload /*payload*/) {
    // The layout may have been rebuilt while the confirmation window was open, so the button is
    // looked up anew and may be absent.
    auto* button = barWidget ? ui_get_child_widget(barWidget, "Button_1") : nullptr;
    if (!button || isBusy(button)) return;
    showBusy(button, game::coffers::untilFinished(note::kUiGoldStoreDepositCanceled));
    UserManager::getInstance()->doGoldStoreDepositCancel();
}

void BuildingGoldStoreDepositLayer::onFinished(engine::Payload /*payload*/) {
    UIManager::getInstance()->closeLayer(this);
}

engine::Widget* BuildingGoldStoreDepositLayer::getUIButton(int32_t* alignment) {
    NewTutorialConfig::Ptr step;
    // The call also fills `step`, which is used only when at least two parts came back.
    const std::vector<std::string> parts = uiLimitedGuideArea(&step);
    const auto* info = parts.size() < 2 ? nullptr : step->getUIButtonInfo();
    if (!info) return nullptr;
    if (info->screenClass != "BuildingGoldStoreDepositLayer" || parts[1] != kScreenDepositButton ||
        FunctionDesc::isOpen("coffer_type")) {
        return nullptr;
    }
    if (alignment) *alignment = 1;
    // The step matches, but the current layout may have no deposit button, for example while a
    // deposit runs. The tutorial is then told to update and the caller gets null.
    if (!depositButton) TutorialUIManager::getInstance()->forceUpdateTutorial();
    return depositButton;
}
