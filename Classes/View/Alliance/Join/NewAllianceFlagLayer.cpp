/*
 * Lets the player put together an alliance flag from a shape, a colour and an icon, and confirm it
 * before it is bought. The list layer holds the three values and reports each change to the
 * designer, which compares them with the starting flag. The designer then either hands the choice
 * to onPicked or, for the player's own alliance, opens the confirmation. That screen buys the
 * item, sends the request and writes the flag into the alliance data once the server agrees. Both
 * screens are reached through the main scene, which opens and closes them.
 */
#include "Classes/View/Alliance/Join/NewAllianceFlagLayer.h"

#include <numeric>
#include <string>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/TabRows.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Lifeline.h"

namespace {

constexpr char kFlagTitle[] = "135030";
constexpr char kSwatchPicture[] = "UI_58";
constexpr int32_t kFlagDesignZOrder = 500;
constexpr int32_t kFlagListPriority = 400;

void registerAllianceFlagScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceFlagLayer>(ScreenId::NewAllianceFlagLayer);
    screens.add<NewAllianceFlagConfirmLayer>(ScreenId::NewAllianceFlagConfirmLayer);
}
// Nothing reads this value: initialising it is what registers the two screens, before any of them
// is asked for by its id.
[[maybe_unused]] const bool kAllianceFlagScreensRegistered = ScreenRegistry::family(&registerAllianceFlagScreens);

std::string flagBack(int32_t shape, int32_t layer) {
    return "flag_bg" + std::to_string(shape) + "_" + std::to_string(layer);
}
std::string iconPicture(int32_t icon) { return "flag_icon" + std::to_string(icon); }

/// A picture in white, then tinted: the colour layers and swatches take the tint of the table.
void tintImage(engine::Widget* parent, const char* name, const std::string& picture, int32_t colourIndex) {
    engine::Widget* image = ui_get_child_widget(parent, name);
    if (!VERIFY(image)) return;
    image->setVisible(true);
    image->setColor(engine::colors::kWhite);
    game::ui::setImage(parent, name, picture);
    // The index counts from 0, while the pickers count colours from 1, so callers subtract one.
    image->setColor(ui_get_flag_color(colourIndex));
}

MainScene* flagScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

// The pickers

NewAllianceFlagListLayer::NewAllianceFlagListLayer() : shapes(kShapeCount), icons(kIconCount) {
    // Shapes and icons are numbered from 1, as in their picture names, so both lists start there
    // and not at 0.
    std::iota(shapes.begin(), shapes.end(), 1);
    std::iota(icons.begin(), icons.end(), 1);
}

bool NewAllianceFlagListLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight(), kBottomBorder);
    addWidget(container, designPanel, kDesignLayout, {0, height - topBorder - bottomBorder - kDesignHeight});
    // Without the panel the layer still lives: the pickers stay null, onClick passes over them,
    // and the show methods keep the values without drawing.
    if (!VERIFY(designPanel)) return true;
    designPanel->setLocalZOrder(kFlagDesignZOrder);
    // The panel takes no touches itself; onClick tests the pickers against each touch.
    designPanel->setEnabled(false);
    designPanel->setTouchEnabled(false);
    shapePicker = ui_get_child_widget(designPanel, "Panel_element_1");
    colorPicker = ui_get_child_widget(designPanel, "Panel_element_2");
    iconPicker = ui_get_child_widget(designPanel, "Panel_element_3");
    fill(shapePicker, {Fill::image("icon_1", "flag_bg1_0"), Fill::image("icon_2", "flag_bg2_0"),
                       Fill::image("icon_3", "flag_bg3_0")});
    actualHeight = topBorder + bottomBorder + kDesignHeight;
    resize();
    return true;
}

// Each part is checked on its own, so one out of range keeps its former value while the others
// change. The listeners run after each part, so the owner must have set its starting flag before
// this call.
void NewAllianceFlagListLayer::updateFlag(int32_t shape, int32_t colour, int32_t icon) {
    showFlagShape(shape);
    showFlagColor(colour);
    showFlagIcon(icon);
}

// Value 1 of 3 hides the left arrow and the left neighbour, 2 shows both sides, and 3 hides the
// right side.
void NewAllianceFlagListLayer::showEnds(engine::Widget* picker, int32_t value, int32_t count) {
    fill(picker, {Fill::shown("left", value > 1), Fill::shown("element_1", value > 1),
                  Fill::shown("right", value < count), Fill::shown("element_3", value < count)});
}

void NewAllianceFlagListLayer::tintPreview() {
    // The colour layer's picture depends on the shape, so there is nothing to tint until one is
    // set. Shape 2 with colour 4 tints flag_bg2_1 with index 3.
    if (flagShape < 1) return;
    tintImage(designPanel, "flag_color", flagBack(flagShape, 1), flagColor - 1);
}

void NewAllianceFlagListLayer::showFlagShape(int32_t shape) {
    // This check also stops the arrows at the ends: a step from shape 1 to 0, or past the last, is
    // dropped here.
    if (shape < 1 || shape > kShapeCount) return;
    flagShape = shape;
    // The value is stored before the listener is told, because the designer reads it back to
    // compare flags. Both happen even without a panel to draw on.
    onFlagShapeChanged(shape);
    if (!designPanel) return;
    // A neighbour is drawn only where one exists; showEnds hides the side that has none.
    if (shape > 1) fill(shapePicker, {Fill::image("icon_1", flagBack(shape - 1, 0))});
    fill(shapePicker, {Fill::image("icon_2", flagBack(shape, 0))});
    if (shape < kShapeCount) fill(shapePicker, {Fill::image("icon_3", flagBack(shape + 1, 0))});
    showEnds(shapePicker, shape, kShapeCount);
    fill(designPanel, {Fill::image("flag_shape", flagBack(shape, 0))});
    // A new shape brings a new colour layer, which needs the chosen colour again.
    tintPreview();
}

void NewAllianceFlagListLayer::showFlagColor(int32_t colour) {
    const int32_t count = ui_flag_colors_size();
    if (colour < 1 || colour > count) return;
    flagColor = colour;
    onFlagColorChanged(colour);
    if (!designPanel) return;
    // With colour 5 chosen, the swatches show colours 4, 5 and 6, which are the table's indexes 3,
    // 4 and 5.
    if (colour > 1) tintImage(colorPicker, "icon_1", kSwatchPicture, colour - 2);
    tintImage(colorPicker, "icon_2", kSwatchPicture, colour - 1);
    if (colour < count) tintImage(colorPicker, "icon_3", kSwatchPicture, colour);
    showEnds(colorPicker, colour, count);
    tintPreview();
}

void NewAllianceFlagListLayer::showFlagIcon(int32_t icon) {
    if (icon < 1 || icon > kIconCount) return;
    flagIcon = icon;
    onFlagIconChanged(icon);
    if (!designPanel) return;
    if (icon > 1) fill(iconPicker, {Fill::image("icon_1", iconPicture(icon - 1))});
    fill(iconPicker, {Fill::image("icon_2", iconPicture(icon))});
    if (icon < kIconCount) fill(iconPicker, {Fill::image("icon_3", iconPicture(icon + 1))});
    // The icon has no colour of its own to keep, so unlike the other two this method leaves the
    // tint alone.
    showEnds(iconPicker, icon, kIconCount);
    fill(designPanel, {Fill::image("flag_pattern", iconPicture(icon))});
}

// A tap anywhere on a picker is taken; on its arrows it steps the value.
bool NewAllianceFlagListLayer::onClick(engine::Touch* touch) {
    struct Picker {
        engine::Widget* panel;
        int32_t value;
        void (NewAllianceFlagListLayer::*show)(int32_t);
    };
    // The values are copied when the tap comes, and the chosen show method does the range check,
    // so an arrow at the end of its range changes nothing.
    for (const Picker& picker : {Picker{shapePicker, flagShape, &NewAllianceFlagListLayer::showFlagShape},
                                 Picker{colorPicker, flagColor, &NewAllianceFlagListLayer::showFlagColor},
                                 Picker{iconPicker, flagIcon, &NewAllianceFlagListLayer::showFlagIcon}}) {
        if (!picker.panel || !ui_is_clicked(picker.panel, touch)) continue;
        if (ui_child_is_clicked(picker.panel, "left", touch))
            (this->*picker.show)(picker.value - 1);
        else if (ui_child_is_clicked(picker.panel, "right", touch))
            (this->*picker.show)(picker.value + 1);
        return true;
    }
    return false;
}

// The designer

bool NewAllianceFlagLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kFlagTitle);
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, buttonPanel, kButtonLayout, {0, kButtonY});
    if (buttonPanel) doneButton = ui_mission_06_single_button(buttonPanel, "B100117");
    flagList = NewAllianceFlagListLayer::create();
    if (VERIFY(flagList)) {
        flagList->setAnchorPoint({0, 0});
        flagList->setPosition({0, 0});
        flagList->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
        flagList->setTouchChainPriority(kFlagListPriority);
        addChild(flagList, kFlagListPriority);
        addTouchChainNode(flagList);
        flagList->setVisible(true);
        // All three changes lead to the same check, since the button depends on the flag as a
        // whole.
        flagList->onFlagShapeChanged = [this](int32_t) { onFlagChanged(); };
        flagList->onFlagColorChanged = [this](int32_t) { onFlagChanged(); };
        flagList->onFlagIconChanged = [this](int32_t) { onFlagChanged(); };
    }
    return true;
}

// The button is bright only while the flag differs from the starting one; stepping back to the
// start darkens it again.
void NewAllianceFlagLayer::onFlagChanged() {
    if (doneButton)
        game::ui::fill(ui_get_child_widget(buttonPanel, "Panel_4"), {Fill::bright("Button_3", isFlagChanged())});
}

void NewAllianceFlagLayer::changeButtonText(const char* key) {
    if (!doneButton) return;
    doneButton->setVisible(true);
    game::ui::fill(ui_get_child_widget(buttonPanel, "Panel_4"), {Fill::key("Button_3", key)});
}

void NewAllianceFlagLayer::updateFlag(int32_t shape, int32_t colour, int32_t icon) {
    myAlliance = false;
    // The starting flag is set before the list is filled, because filling it calls onFlagChanged,
    // which compares against these values.
    startShape = shape;
    startColor = colour;
    startIcon = icon;
    if (flagList) flagList->updateFlag(shape, colour, icon);
    changeButtonText("B100135");
}

void NewAllianceFlagLayer::updateMyAllianceFlag(int32_t shape, int32_t colour, int32_t icon) {
    myAlliance = true;
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    // The comparison is always with the alliance's present flag, whatever the arguments show. A
    // negative argument stands for the present value: with a flag of 2, 5, 7, the call (3, -1, -1)
    // shows 3, 5, 7 and counts as changed.
    startShape = alliance->getFlagShape();
    startColor = alliance->getFlagColor();
    startIcon = alliance->getFlagIcon();
    if (flagList)
        flagList->updateFlag(shape < 0 ? startShape : shape, colour < 0 ? startColor : colour,
                             icon < 0 ? startIcon : icon);
    changeButtonText("B100117");
}

// Clearing done starts a new visit, so that leaving the designer can lead back to the
// confirmation.
void NewAllianceFlagLayer::setFromConfirm(bool confirm) {
    done = false;
    fromConfirm = confirm;
}

bool NewAllianceFlagLayer::isFlagChanged() const {
    return flagList && (flagList->getFlagShape() != startShape || flagList->getFlagColor() != startColor ||
                        flagList->getFlagIcon() != startIcon);
}

void NewAllianceFlagLayer::showConfirmation() {
    MainScene* scene = flagScene();
    if (!scene || !flagList) return;
    // The confirmation gets its flag before it is shown.
    scene->getNewAllianceFlagConfirmLayer()->updateUI(flagList->getFlagShape(), flagList->getFlagColor(),
                                                      flagList->getFlagIcon());
    scene->showNewAllianceFlagConfirmLayer();
}

bool NewAllianceFlagLayer::onClick(engine::Touch* touch) {
    if (!doneButton || !flagList || !ui_button_is_clicked(doneButton, touch)) return false;
    if (!myAlliance) {
        // The choice is handed over before the designer closes, while its list can still be read.
        if (onPicked) onPicked(flagList->getFlagShape(), flagList->getFlagColor(), flagList->getFlagIcon());
        if (MainScene* scene = flagScene()) scene->closeNewAllianceFlagLayer();
        return true;
    }
    // Only the player's own alliance needs the privilege; a flag picked for the caller has
    // returned above.
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    if (!member || !member->hasPrivilege(kChangeFlagPrivilege)) {
        UIManager::getInstance()->showWarning(tr("W30012"));
        return true;
    }
    // Set before the confirmation opens, so that closing the designer afterwards does not open it
    // again.
    done = true;
    if (isFlagChanged())
        showConfirmation();
    else
        UIManager::getInstance()->showWarning("Has Not Changed");
    return true;
}

void NewAllianceFlagLayer::doWhenClose() {
    // A player who came from the confirmation and leaves without the button returns to it with the
    // flag as edited; an unchanged flag just closes.
    if (fromConfirm && !done && isFlagChanged()) showConfirmation();
}

// The confirmation

NewAllianceFlagConfirmLayer::~NewAllianceFlagConfirmLayer() { stopObserving(this, note::kMsgAllianceFlagChanged); }

bool NewAllianceFlagConfirmLayer::init() {
    observe(this, note::kMsgAllianceFlagChanged, &NewAllianceFlagConfirmLayer::onFlagSettingUpdated);
    const engine::Size visible = game::ui::visibleSize();
    fitScreenBetween(getUIResourceMenuHeight(), kBottomBorder);
    setContentSize(visible);
    addUIMenu(kFlagTitle);
    game::ui::addPanelFrame(this, background, visible);
    addWidget(container, panel, kPanelLayout, {0, height - topBorder - bottomBorder - kPanelHeight});
    actualHeight = topBorder + bottomBorder + kPanelHeight;
    if (!VERIFY(panel)) return true;
    newPanel = ui_get_child_widget(panel, "Panel_1");
    currentPanel = ui_get_child_widget(panel, "Panel_2");
    buyButton = ui_get_child_widget(newPanel, "Button_1");
    fill(newPanel, {Fill::key("Label_1", "136800"), Fill::key("Label_2", "136802"), Fill::hidden("Label_3"),
                    Fill::hidden("Label_4"), Fill::hidden("Image_4"), Fill::hidden("Image_5"),
                    Fill::key("Button_1", "B100135"), Fill::key("Button_2", "B100257")});
    fill(currentPanel, {Fill::key("Label_5", "136801"), Fill::key("Button_3", "B100258")});
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    // The present flag is drawn here, while the new one waits for updateUI.
    updateFlag(currentPanel, alliance->getFlagShape(), alliance->getFlagColor(), alliance->getFlagIcon());
    resize();
    return true;
}

void NewAllianceFlagConfirmLayer::updateUI(int32_t shape, int32_t colour, int32_t icon) {
    // Kept for later: changeFlag sends these three values, and onFlagSettingUpdated stores them
    // once accepted.
    newShape = shape;
    newColor = colour;
    newIcon = icon;
    updateFlag(newPanel, shape, colour, icon);
}

void NewAllianceFlagConfirmLayer::updateFlag(engine::Widget* flagPanel, int32_t shape, int32_t colour, int32_t icon) {
    if (!flagPanel) return;
    updateAllianceFlag(flagPanel, "Image_1", shape, "Image_2", colour, "Image_3", icon);
}

void NewAllianceFlagConfirmLayer::changeFlag() {
    if (!buyButton || isBusy(buyButton)) return;
    // The busy mark goes up before the request is sent and bars a second one. A good reply is
    // passed on as kMsgAllianceFlagChanged, which brings it to onFlagSettingUpdated.
    showBusy(buyButton,
             BusyNotifications{.reply = note::kUiChangeAllianceSettingOk, .okRelay = note::kMsgAllianceFlagChanged});
    AllianceManager::getInstance()->doChangeBanner(newShape, newColor, newIcon);
}

bool NewAllianceFlagConfirmLayer::onClick(engine::Touch* touch) {
    MainScene* scene = flagScene();
    if (!scene) return false;
    if (newPanel && ui_child_is_clicked(newPanel, "Button_1", touch)) {
        // While a request waits, the tap is taken but opens no second purchase.
        if (isBusy(buyButton)) return true;
        // The purchase window may outlive this layer, so its callback holds a weak reference and
        // does nothing once the layer is gone.
        engine::Weak<NewAllianceFlagConfirmLayer> self(this);
        ItemController::getInstance()->showBuyItemConfigWnd(
            kFlagItem,
            [self] {
                if (self) self->changeFlag();
            },
            1, "");
        return true;
    }
    if (newPanel && ui_child_is_clicked(newPanel, "Button_2", touch)) {
        // Copied first, because the layer is closed before the designer gets them.
        const int32_t shape = newShape, colour = newColor, icon = newIcon;
        scene->closeNewAllianceFlagConfirmLayer();
        NewAllianceFlagLayer* designer = scene->getNewAllianceFlagLayer();
        designer->updateMyAllianceFlag(shape, colour, icon);
        designer->setFromConfirm(true);
        return true;
    }
    if (currentPanel && ui_child_is_clicked(currentPanel, "Button_3", touch)) {
        // Keeping the present flag closes both screens without sending anything.
        scene->closeNewAllianceFlagConfirmLayer();
        scene->closeNewAllianceFlagLayer();
        return true;
    }
    return false;
}

void NewAllianceFlagConfirmLayer::onFlagSettingUpdated(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    // Without a true "flag" in the reply the alliance data stays as it was and the screens stay
    // open.
    if (!reply || !try_get_bool_value(*reply, "flag")) return;
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    // The stored flag comes from the values kept here, not from the reply. They are written before
    // the notice below goes out, so that its observers read the new flag.
    alliance->setFlagShape(newShape);
    alliance->setFlagColor(newColor);
    alliance->setFlagIcon(newIcon);
    notify(note::kUiAllianceFlagChanged);
    if (MainScene* scene = flagScene()) {
        scene->closeNewAllianceFlagConfirmLayer();
        scene->closeNewAllianceFlagLayer();
    }
}
