/*
 * Keeps one amount, the bounty, in step with a slider, an edit box and a label of the gold left
 * over. A slider move goes through updateBountyGold, typing through editBoxTextChanged, and the
 * return key through applyTypedAmount; each sets the bounty from its own input. The gold is read
 * afresh from the village each time, so the limits follow a balance that changes while the window
 * is open. A hit on the confirm button closes the window and passes the amount to a second popup,
 * whose callback sends the request.
 */
#include "Classes/View/Lord/BountyWindowWidget.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kBountyBody[] = "new/lords_new_18_1";
constexpr char kBountyBoxFrame[] = "league_9patch_14.png";
constexpr char kBountyBoxFirstText[] = "10,000";
constexpr int32_t kBountyBoxMaxLength = 15;
constexpr engine::Size kBountyFieldSize{200, 40};
constexpr uint16_t kBountyUICameraMask = 16;

// Without a village the gold counts as 0.
double bountyGold() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? village->getGold() : 0;
}

/// The value kept between two bounds, whichever of them is the lower.
double bountyWithin(double value, double first, double second) {
    // std::clamp is undefined when its lower bound exceeds the upper one, so the bounds are sorted
    // first: with gold at -5, the bounds 0 and -5 become -5 and 0.
    return std::clamp(value, std::min(first, second), std::max(first, second));
}

/// What the slider spans above the minimum.
double bountyRange(double gold, double minimum) { return bountyWithin(gold - minimum, 0, gold); }

/// The typed amount, read without its thousands separators.
double bountyTyped(std::string text) {
    // The separators must go before the conversion, so that "12,500" reads as 12500.
    std::erase(text, ',');
    return Value(std::move(text)).asDouble();
}

/// A slider place of part over whole; 0 where the whole is nothing.
int32_t bountyPercent(double part, double whole) { return whole > 0 ? static_cast<int32_t>(part / whole * 100) : 0; }

}  // namespace

BountyWindowWidget::~BountyWindowWidget() {
    // The box holds a plain pointer to this window as its delegate; clearing it keeps a box that
    // lives longer from calling back into a destroyed object.
    if (amountBox) amountBox->setDelegate(nullptr);
}

bool BountyWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    observe(this, note::kUiKeyboardDidShow, &BountyWindowWidget::onKeyboardDidShow);
    observe(this, note::kUiKeyboardDidHide, &BountyWindowWidget::onKeyboardDidHide);
    addWidget(this, windowPanel, kBountyBody, {0, 0});
    if (!windowPanel) return false;
    windowPanel->setEnabled(true);
    windowPanel->setTouchEnabled(true);
    setAnchorPoint({0, 0});
    setContentSize(windowPanel->getContentSize());
    // Taken once for the button and the slider; later changes of the gold alter the amounts but
    // not whether these two are enabled.
    const bool enough = hasEnoughGold();
    fill(windowPanel, {Fill::key("Label_top", "161300"), Fill::key("Label_1", "161301"), Fill::key("Label_3", "161302"),
                       Fill::key("Label_5", "161304"), Fill::hidden("Image_2"), Fill::key("Button_1", "B100033"),
                       Fill::bright("Button_1", enough)});
    confirmButton = ui_get_child_widget(windowPanel, "Button_1");
    VERIFY(confirmButton);
    goldSlider = ui_get_child_slider(windowPanel, "Slider_30");
    if (VERIFY(goldSlider)) {
        goldSlider->setPercent(0);
        goldSlider->setEnabled(enough);
        goldSlider->setTouchEnabled(enough);
        goldSlider->setEventCallback(
            [this](engine::Slider* sender, engine::Slider::EventType type) { onSliderPercentChanged(sender, type); });
    }
    amountField = ui_get_child_textfield(windowPanel, "TextField_s");
    // The text field from the layout serves as the model for the edit box, which takes the input
    // from then on.
    if (VERIFY(amountField)) {
        amountField->setContentSize(kBountyFieldSize);
        amountBox = createEditBox(amountField, this, kBountyBoxFrame);
        if (amountBox) {
            amountBox->setName("EditBox_s");
            amountBox->setInputMode(engine::EditBox::InputMode::Numeric);
            amountBox->setMaxLength(kBountyBoxMaxLength);
            amountBox->setReturnKey(engine::EditBox::ReturnKey::Default);
            amountBox->setText(kBountyBoxFirstText);
            // A node may have only one parent, so the box is added only if it has none yet.
            if (!amountBox->getParent()) amountField->getParent()->addChild(amountBox);
        }
    }
    MainScene* scene = UIManager::getInstance()->getMainScene();
    windowPanel->setCameraMask(scene && scene->isUseUICamera() ? kBountyUICameraMask : 1, true);
    // Comes last because it needs the slider and the box; it replaces the box's first text with
    // the real amount.
    updateBountyGold();
    return true;
}

double BountyWindowWidget::getMinimumBounty() {
    const auto row = ConfigManager::getInstance()->getDataConfig("max_num_1");
    return row ? row->getValue(9) : 0;
}

// Gold equal to the minimum is enough.
bool BountyWindowWidget::hasEnoughGold() { return bountyGold() >= getMinimumBounty(); }

void BountyWindowWidget::setSliderPercent(int32_t percent) {
    if (goldSlider) goldSlider->setPercent(percent);
}

void BountyWindowWidget::updateBountyGold() {
    const double gold = bountyGold();
    const double minimum = getMinimumBounty();
    if (gold < minimum) {
        bounty = 0;
        setSliderPercent(0);
    } else {
        const int32_t percent = goldSlider ? goldSlider->getPercent() : 0;
        // With gold 50,000, minimum 10,000 and the slider at 25, the bounty is 10,000 + 40,000 *
        // 25 / 100 = 20,000. Rounding up gives whole gold, and the outer bound keeps that rounding
        // from passing the gold held.
        bounty = bountyWithin(minimum + std::ceil(bountyRange(gold, minimum) * percent / 100), minimum, gold);
    }
    updateGoldLabels();
}

void BountyWindowWidget::updateGoldLabels() {
    const double gold = bountyGold();
    setText(num_to_english_text(bounty));
    // The remainder stays at 0 or above even if the gold has dropped below the bounty since it was
    // set.
    fill(windowPanel, {Fill::key("Label_2", num_to_english_text(bountyWithin(gold - bounty, 0, gold)))});
}

std::string BountyWindowWidget::getText() const { return amountBox ? amountBox->getText() : ""; }

void BountyWindowWidget::setText(const std::string& text) {
    if (amountBox) amountBox->setText(text);
}

std::string BountyWindowWidget::getTextString() const { return amountField ? amountField->getString() : ""; }

void BountyWindowWidget::onKeyboardDidShow(engine::Payload /*sender*/) {
    // While this is set, onClick takes over the typed text itself. The box is emptied for fresh
    // input and the label shows the full gold, as nothing is deducted yet.
    keyboardShown = true;
    setText("");
    fill(windowPanel, {Fill::text("Label_2", num_to_english_text(bountyGold()))});
}

void BountyWindowWidget::onKeyboardDidHide(engine::Payload /*sender*/) { keyboardShown = false; }

void BountyWindowWidget::onSliderPercentChanged(engine::Slider* /*sender*/, engine::Slider::EventType /*type*/) {
    updateBountyGold();
}

void BountyWindowWidget::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& text) {
    const double gold = bountyGold();
    if (gold < 0) {
        bounty = 0;
        setSliderPercent(0);
    } else {
        // The lower bound is 0 here, not the minimum, because a number is still being typed: the
        // "1" of 15,000 would otherwise jump to the minimum at once. The slider is placed against
        // the whole gold, so 20,000 of 50,000 gives 40.
        bounty = bountyWithin(bountyTyped(text), 0, gold);
        setSliderPercent(bountyPercent(bounty, gold));
    }
    updateGoldLabels();
}

// Leaves the labels to the caller.
void BountyWindowWidget::applyTypedAmount() {
    const double gold = bountyGold();
    const double minimum = getMinimumBounty();
    if (gold < minimum) {
        bounty = minimum;
        setSliderPercent(0);
        return;
    }
    // With gold 50,000 and minimum 10,000, a typed 30,000 puts the slider at 20,000 / 40,000 = 50,
    // while a typed 5,000 becomes 10,000 with the slider at 0.
    bounty = bountyWithin(bountyTyped(getText()), minimum, gold);
    setSliderPercent(bountyPercent(bounty - minimum, bountyRange(gold, minimum)));
}

void BountyWindowWidget::editBoxReturn(engine::EditBox* /*box*/) { applyTypedAmount(); }

bool BountyWindowWidget::canBeClosed(engine::Touch* touch) const {
    return ui_child_button_is_clicked(windowPanel, "Button_close", touch);
}

bool BountyWindowWidget::onClick(engine::Touch* touch) {
    // A tap can arrive before the return key has been handled, so the typed text is applied first
    // and the confirmation gets the amount within its limits.
    if (keyboardShown) {
        applyTypedAmount();
        updateGoldLabels();
    }
    if (!confirmButton || !ui_button_is_clicked(confirmButton, touch)) return false;
    CommonPopupLayer::hideBounty();
    const auto amount = static_cast<int64_t>(bounty);
    // The callback holds its own copy of the amount and no pointer to this window, so it works
    // after the window is gone.
    CommonPopupLayer::showHeroConfirmBounty(bounty,
                                            [amount] { UserManager::getInstance()->doBountyForCapture(amount); });
    return true;
}
