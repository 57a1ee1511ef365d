/*
 * Lets the player pick how many units of one kind to dismiss, and sends the request after a
 * confirmation. showDismissLayer takes the window from the main scene, stores the unit, its count
 * and its type, builds the controls once and fills them in. Slider and number box both end in
 * updateSelectedNum, which limits the number and redraws both, so selectedNum is the one value
 * they share. The answer arrives as a notification, upon which the count is read again from the
 * user's records and the window starts over with nothing selected.
 */
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/Barrack/ArmInfoScrollLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kDismissLayout[] = "new/army_build_new_2_1";
constexpr char kDismissBoxBackground[] = "ui_9patch_05.png";
constexpr uint8_t kDismissDimAlpha = 200;
constexpr int32_t kDismissDimZOrder = 1;
constexpr int32_t kDismissPanelZOrder = 9999;
/// The share of the screen's height that the window takes.
constexpr float kDismissHeightShare = 0.8F;

/// What differs between the kinds of units: the confirm title, the question, the analytics event and the
/// notification that the answer brings.
struct DismissKind {
    const char* confirmTitle;
    const char* question;
    // The event is logged when the request is sent, not when the question is shown.
    const char* event;
    // Used twice: init observes it to refresh the window, and dismiss names it as the reply that
    // ends the waiting.
    const char* updated;
};
// kindOf uses the numeric value of DismissType as the index without a range check. The rows
// therefore have to keep the order of those values, and a new type needs a row of its own.
constexpr std::array<DismissKind, 3> kDismissKinds{{
    {"B100013", "A1400700", "soldierDismissBtn_click", note::kUiSoldierDataUpdated},
    {"B100179", "A1401300", "trapDismissBtn_click", note::kUiTrapDataUpdated},
    {"B100179", "A1400800", "injuredDismissBtn_click", note::kUiHospitalDataUpdated},
}};

const DismissKind& kindOf(DismissType type) { return kDismissKinds[static_cast<size_t>(type)]; }

/// The rating panels with their captions and ratings, each needed for the following ones.
struct RatingRow {
    const char* panel;
    const char* caption;
    // The getter of the rating, kept as a member pointer so that one loop in refreshView can fill
    // all the panels.
    int32_t (ArmDesc::*rating)() const;
};
constexpr std::array<RatingRow, 4> kRatingRows{{
    {"Panel_85", "140714", &ArmDesc::getAttackUp},
    {"Panel_86", "140715", &ArmDesc::getDefenseUp},
    {"Panel_87", "140716", &ArmDesc::getHealthUp},
    {"Panel_88", "140717", &ArmDesc::getSpeedUp},
}};

}  // namespace

SoldierDismissLayer* SoldierDismissLayer::create() { return createScreen<SoldierDismissLayer>(); }

// The number box reports to this layer as its delegate. Clearing that link keeps a box that lives
// on for a moment from calling a destroyed layer.
SoldierDismissLayer::~SoldierDismissLayer() {
    if (numberBox) numberBox->setDelegate(nullptr);
}

void SoldierDismissLayer::showDismissLayer(int32_t unitId, int32_t availableCount, DismissType type) {
    if (unitId <= 0) return;
    if (SoldierDismissLayer* window = getPopupLayer()) window->showDismissLayerWindow(unitId, availableCount, type);
}

// More than a lookup: the layer is made visible, takes touches again and runs onShow on every
// call. Gives null without a main scene or without its layer.
SoldierDismissLayer* SoldierDismissLayer::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    SoldierDismissLayer* window = scene ? scene->getSoldierDismissLayer() : nullptr;
    if (!window) return nullptr;
    window->setVisible(true);
    window->setTouchChainEnabled(true);
    window->onShow();
    return window;
}

bool SoldierDismissLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    // All three notifications are observed from the start, because one layer serves every type and
    // the type can change with each showing.
    for (const auto& kind : kDismissKinds) observe(this, kind.updated, &SoldierDismissLayer::onSoldierDismissed);
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    setVisible(true);
    dimLayer = engine::ColorLayer::create(engine::Color{0, 0, 0, kDismissDimAlpha});
    if (dimLayer) {
        dimLayer->setContentSize(visible);
        dimLayer->setAnchorPoint({0, 0});
        dimLayer->setPosition({0, 0});
        // Stays hidden until initDismissLayer has a loaded window to put in front of it.
        dimLayer->setVisible(false);
        addChild(dimLayer, kDismissDimZOrder);
    }
    UIMenuTopLayer::addUIMenuTopCopy();
    scheduleUpdate();
    return true;
}

void SoldierDismissLayer::closeLayer() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeSoldierDismissLayer();
}

bool SoldierDismissLayer::isWindowShowing() { return ui_ && ui_->isVisible(); }

// The fields come first, then the controls, then their contents: refreshView reads the fields and
// fills widgets that initDismissLayer has to have found.
void SoldierDismissLayer::showDismissLayerWindow(int32_t unit, int32_t available, DismissType type) {
    unitId = unit;
    availableCount = available;
    dismissType = type;
    initDismissLayer();
    refreshView();
}

// Runs at every showing. The layout, the number box and the effect panel are created only while
// they are missing, whereas the slider is looked up and set back to 0 each time.
void SoldierDismissLayer::initDismissLayer() {
    if (!ui_) {
        loadLayout(this, kDismissLayout);
        if (!ui_) return;
        const engine::Size visible = game::ui::visibleSize();
        ui_->setEnabled(true);
        ui_->setTouchEnabled(true);
        ui_->setContentSize({visible.width, visible.height * kDismissHeightShare});
        // Centres the window vertically: on a screen 1,000 high it takes 800 and starts at 100.
        ui_->setPosition({0, (visible.height - ui_->getContentSize().height) * 0.5F});
    }
    if (dimLayer) dimLayer->setVisible(true);
    fill({Fill::hidden("Panel_78")});
    if (engine::Widget* choice = child("Panel_28")) {
        slider = ui_get_child_slider(choice, "Slider_34");
        if (slider) {
            slider->setPercent(0);
            game::ui::onSliderMoved(slider, [this](engine::Slider* moved) {
                // Multiplied in 64 bits, because 100 percent of 30 million units would already
                // overflow 32. At 33 percent of 250 units the result is 82.5, which is cut to 82.
                const auto share = static_cast<int64_t>(moved->getPercent()) * maxNum;
                updateSelectedNum(static_cast<int32_t>(static_cast<float>(share) / 100));
                // Asks update for one more redraw; several moves before the next update lead to a
                // single one.
                sliderMoved = true;
            });
        }
        // The layout's text field serves as the model for the edit box. The check for an existing
        // box keeps a second showing from adding another one on top.
        if (auto* field = dynamic_cast<engine::TextField*>(ui_get_child_widget(choice, "TextField_78"));
            field && !numberBox) {
            numberBox = createEditBox(field, this, kDismissBoxBackground);
            if (numberBox) {
                numberBox->setName("EditBox_78");
                numberBox->setInputMode(engine::EditBox::InputMode::Numeric);
                numberBox->setMaxLength(kMaxDigits);
                numberBox->setText("0");
                choice->addChild(numberBox);
            }
        }
        confirmButton = ui_get_child_button(choice, "Button_151");
        // Only a first caption; refreshDismissView replaces it with the one that belongs to the
        // type.
        fill(choice, {Fill::key("Button_151", "B100013")});
    }
    // Anchored by its upper left corner at the window's full height, so the part stays at the top
    // edge however tall the screen makes the window.
    if (engine::Widget* about = child("Panel_5")) {
        about->setAnchorPoint({0, 1});
        about->setPositionY(ui_->getContentSize().height);
    }
    if (!effectPanel) {
        effectPanel = ArmInfoScrollLayer::create();
        if (effectPanel) {
            addChild(effectPanel, kDismissPanelZOrder);
            // Its list scrolls under a finger; its rows take no taps.
            effectPanel->setTouchChainPriority(kDismissPanelZOrder);
            effectPanel->setTouchChainEnabled(true);
            addTouchChainNode(effectPanel);
        }
    }
}

// Reads the present count of the unit from the record that belongs to the type. A missing record
// counts as 0, since a unit may have no entry left after all of it was dismissed.
int32_t SoldierDismissLayer::countNow() const {
    GameUser* user = GameUser::getInstance();
    switch (dismissType) {
        case DismissType::kSoldiers: {
            const auto troop = user->getBarrackData(unitId);
            return troop ? troop->getSoldierNums() : 0;
        }
        case DismissType::kTraps: {
            const auto trap = user->getTrapData(unitId);
            return trap ? trap->getTrapNums() : 0;
        }
        case DismissType::kWounded: {
            const auto hospital = user->getHospitalData();
            if (!hospital) return 0;
            const auto& wounded = hospital->getInjuredSoldiers();
            const auto found = wounded.find(unitId);
            // The entry can exist and still hold no record, so both are checked.
            return found != wounded.end() && found->second ? found->second->getSoldierNums() : 0;
        }
    }
    return 0;
}

// The cast is needed only because isBusy takes a pointer to a non-const layer.
bool SoldierDismissLayer::isWaiting() const { return isBusy(const_cast<SoldierDismissLayer*>(this)); }

// Fills the whole window from the unit's description and availableCount. The selection always
// starts at 0, so a number chosen for another unit or before an answer is never carried over.
void SoldierDismissLayer::refreshView() {
    selectedNum = 0;
    maxNum = availableCount;
    const auto arm = ConfigManager::getInstance()->getArmDesc(unitId);
    engine::Widget* about = child("Panel_5");
    if (!arm || !VERIFY(about)) return;
    fill({Fill::key("Label_7", arm->getName())});
    fill(about, {Fill::key("Label_10", "140707"), Fill::key("Label_12", "140708"), Fill::key("Label_11", "140709"),
                 Fill::text("Label_15", arm->getTypeName()), Fill::text("Label_14", arm->getStrongDesc()),
                 Fill::text("Label_9", arm->getWeakDesc())});
    for (const RatingRow& row : kRatingRows) {
        engine::Widget* panel = ui_get_child_widget(about, row.panel);
        if (!panel) break;
        fill(panel, {Fill::key("Label_24", row.caption)});
        // The description is dereferenced first, because a member pointer is applied to the object
        // and not to the smart pointer.
        setStarView(panel, ((*arm).*row.rating)());
    }
    const auto upkeepTier = ResourceTierConfig::getResourceTierConfig(arm->getTypeUpkeep());
    // Traps show no upkeep icon, and neither does a unit whose upkeep resource has no tier row.
    // The flag also guards the use of upkeepTier below.
    const bool upkeepShown = dismissType != DismissType::kTraps && upkeepTier;
    fill(about, {Fill::key("Label_16", "140710"), Fill::text("Label_41", toThousandSeparatorString(availableCount)),
                 Fill::key("Label_17", "140711"), Fill::text("Label_42", num_to_text(arm->getResourceUpkeep())),
                 Fill::shown("Image_food", upkeepShown), Fill::key("Label_18", "140712"),
                 Fill::text("Label_43", num_to_text(arm->getPower())), Fill::key("Label_19", "140713"),
                 Fill::text("Label_44", num_to_text(static_cast<int64_t>(arm->getLoad())))});
    if (upkeepShown) fill(about, {Fill::image("Image_food", upkeepTier->getIcon())});
    // The effect list has to be filled before it is handed to the panel.
    initArmEffectMap();
    if (effectPanel) effectPanel->updateView(effectList, unitId);
    refreshDismissView();
}

// Each image stands for one step of the rating: a rating of 2 shows the first two, 0 shows none,
// and anything above 4 looks like 4.
void SoldierDismissLayer::setStarView(engine::Widget* panel, int32_t rating) {
    fill(panel, {Fill::shown("Image_103", rating > 0), Fill::shown("Image_104", rating > 1),
                 Fill::shown("Image_105", rating > 2), Fill::shown("Image_106", rating > 3)});
}

// Built once and then kept, since the list does not depend on the unit. The keys are positions and
// can have gaps: effects for the soldier lists {5}, {}, {0} and {7} give the keys 0 and 2, because
// an empty list uses up a position without an entry, while {0} does not even count.
void SoldierDismissLayer::initArmEffectMap() {
    if (!effectList.empty()) return;
    int32_t counter = 0;
    for (const auto& [id, desc] : EffectDesc::getEffectDescs()) {
        const auto& soldiers = desc->getSoldierIds();
        if (soldiers.size() == 1 && soldiers.front() == 0) continue;
        if (!soldiers.empty()) effectList[counter] = id;
        ++counter;
    }
}

// Brings caption, number box, slider and button in line with selectedNum and maxNum. It changes no
// number itself, so it can be called as often as needed.
void SoldierDismissLayer::refreshDismissView() {
    engine::Widget* choice = child("Panel_28");
    if (!VERIFY(choice)) return;
    fill(choice, {Fill::key("Button_151", kindOf(dismissType).confirmTitle)});
    if (numberBox) numberBox->setText(toThousandSeparatorString(selectedNum));
    if (slider) {
        slider->setTouchEnabled(maxNum >= 1);
        // With no units the percentage would divide by zero, so the slider rests at 0. Otherwise
        // the share is rounded down: 75 of 250 gives 30, and 1 of 250 gives 0. The slider is thus
        // only a rough picture, while the exact number stays in selectedNum.
        slider->setPercent(maxNum < 1 ? 0
                                      : static_cast<int32_t>(std::floor(static_cast<float>(selectedNum) * 100.0F /
                                                                        static_cast<float>(maxNum))));
    }
    fill(choice, {Fill::bright("Button_151", selectedNum > 0)});
}

void SoldierDismissLayer::updateSelectedNum(int32_t number) {
    // The upper limit is applied last and wins if it lies below minNum. With 250 available, a
    // request for 300 becomes 250.
    selectedNum = std::min(std::max(number, minNum), maxNum);
    refreshDismissView();
}

// Handles both ends of typing. Gaining the keyboard empties the choice, so the player types from 0
// instead of behind the old number; any other event reads the box and applies its content.
void SoldierDismissLayer::onTextFieldEvent(engine::EditBox* /*field*/, bool gainedKeyboard) {
    if (gainedKeyboard) {
        if (numberBox) numberBox->setText("0");
        selectedNum = 0;
        return;
    }
    // Fifteen digits would overflow a count: the number stops at the most that can be dismissed.
    const int64_t typed = numberBox ? fromThousandSeparatorString64(numberBox->getText()) : 0;
    // Limited while still 64 bits wide, so that an input such as 3,000,000,000 does not wrap when
    // it is narrowed. The upper bound is raised to minNum if needed, because std::clamp requires
    // the bounds in order.
    updateSelectedNum(static_cast<int32_t>(std::clamp<int64_t>(typed, minNum, std::max(maxNum, minNum))));
}

void SoldierDismissLayer::editBoxEditingDidBegin(engine::EditBox* box) { onTextFieldEvent(box, true); }

// Every change passes through the limit and is written back with separators, so the box never
// keeps a number above the available count.
void SoldierDismissLayer::editBoxTextChanged(engine::EditBox* box, const std::string& /*text*/) {
    onTextFieldEvent(box, false);
}

void SoldierDismissLayer::editBoxReturn(engine::EditBox* box) { onTextFieldEvent(box, false); }

// Does the redraw that the slider asked for. The flag is cleared first, so each request is served
// once.
void SoldierDismissLayer::update(float /*delta*/) {
    if (!sliderMoved) return;
    sliderMoved = false;
    refreshDismissView();
}

bool SoldierDismissLayer::onClick(engine::Touch* touch) {
    if (clicked("Button_51", touch)) {
        VAZIZO::getInstance()->logEventByWebsocket(
            {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", "closeBtn_click"}});
        closeLayer();
        return true;
    }
    if (confirmButton && clicked("Button_151", touch)) {
        confirm();
        return true;
    }
    // Other touches on the window count as handled, and those beside it do not.
    return ui_ && ui_is_clicked(ui_, touch);
}

void SoldierDismissLayer::confirm() {
    const auto arm = ConfigManager::getInstance()->getArmDesc(unitId);
    // No new question is asked while a request is still waiting for its answer.
    if (!arm || isWaiting()) return;
    const std::string question = tr(kindOf(dismissType).question, toThousandSeparatorString(selectedNum),
                                    tr(arm->getName()), num_to_text(arm->getPower() * selectedNum));
    // The question can outlast this window. The weak reference is empty once the layer is gone,
    // and the answer then does nothing.
    engine::Weak<SoldierDismissLayer> self(this);
    WindowController::getInstance()->showConfirmWindow("A10005", question, engine::call([self] {
                                                           if (self) self->dismiss();
                                                       }));
}

void SoldierDismissLayer::dismiss() {
    // A second confirmation while the first one is on its way would dismiss the units twice.
    if (isWaiting() || selectedNum < 1) return;
    const DismissKind& kind = kindOf(dismissType);
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", kind.event}});
    // Starts the waiting before the request goes out, so isWaiting already blocks another one.
    // Either the reply of this type or an error message ends it.
    showBusy(this, BusyNotifications{.reply = kind.updated, .error = note::kUiErrorMessage});
    BattleManager* battle = BattleManager::getInstance();
    switch (dismissType) {
        case DismissType::kWounded: battle->doDismissHospitalSoldier(unitId, selectedNum); break;
        case DismissType::kTraps: battle->doTrapDissmiss(unitId, selectedNum); break;
        case DismissType::kSoldiers: battle->doSoldierDissmiss(unitId, selectedNum); break;
    }
}

void SoldierDismissLayer::onSoldierDismissed(engine::Payload /*payload*/) {
    // The count comes from the records that the answer changed, whichever request it answered.
    availableCount = countNow();
    // A notification can arrive before the window was ever shown; there are no widgets to fill
    // then, and the next showing sets the count anew.
    if (ui_) refreshView();
}
