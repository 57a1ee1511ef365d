/*
 * Runs the shared part of a panel for choosing a number of units: slider and number box both turn
 * their input into a count between 0 and quantityBound() and hand it to updateSelectedNum(), which
 * the derived panel implements. A derived panel calls initPanel() first, since that creates the
 * slider and the box the other methods work on; both may stay null, and the methods check for
 * that. Keyboard notifications move the panel up and down, and the remaining helpers fill in
 * times, requirements and strengths or handle taps.
 */
#include "Classes/View/Building/Barrack/QuantitySelectLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr float kQuantityKeyboardDropSeconds = 0.08F;
// The wait between the use of an item and the refresh of the panel.
constexpr float kQuantityItemRefreshSeconds = 0.5F;
constexpr int32_t kQuantityBackdropZOrder = 500;

}  // namespace

QuantitySelectLayer::~QuantitySelectLayer() {
    // A box that outlives the panel must not report typing to a destroyed delegate.
    if (editBox) editBox->setDelegate(nullptr);
}

// Observes the keyboard only for panels that ask to be lifted. A false result can come after the
// backdrop and the observers are in place, so the caller has to give up the whole panel.
bool QuantitySelectLayer::initPanel(const std::string& layout, const Box& box, bool liftsWithKeyboard) {
    if (liftsWithKeyboard) {
        observe(this, note::kUiKeyboardDidShow, &QuantitySelectLayer::onKeyboardDidShow);
        observe(this, note::kUiKeyboardDidHide, &QuantitySelectLayer::onKeyboardDidHide);
    }
    const engine::Size visible = game::ui::visibleSize();
    gradient = engine::GradientLayer::create(engine::Color{0, 0, 0, 255}, engine::Color{0, 0, 0, 0},
                                             engine::Vec2{0, visible.height});
    if (gradient) {
        gradient->setContentSize(visible);
        addChild(gradient, kQuantityBackdropZOrder);
    }
    loadLayout(this, layout);
    if (!ui_) return false;
    ui_->setEnabled(true);
    ui_->setTouchEnabled(true);
    fill({Fill::shown("Panel_2"), Fill::shown("Panel_5"), Fill::shown("Panel_17"), Fill::shown("Panel_28"),
          Fill::shown("Panel_39"), Fill::hidden("Panel_35")});
    engine::Widget* row = child("Panel_28");
    if (!row) return false;
    slider = child<engine::Slider>("Slider_34");
    if (VERIFY(slider)) {
        slider->setPercent(0);
        game::ui::onSliderMoved(slider, [this](engine::Slider* moved) {
            // Worked out in 64 bits, because a bound of 30,000,000 times 100 no longer fits into
            // 32. The division rounds down: half of a bound of 7 selects 3. A negative bound
            // counts as 0.
            const int64_t bound = std::max(quantityBound(), 0);
            updateSelectedNum(static_cast<int32_t>(bound * moved->getPercent() / 100));
        });
    }
    if (auto* field = child<engine::TextField>("TextField_45"); VERIFY(field)) {
        editBox = createEditBox(field, this, box.background);
        if (editBox) {
            editBox->setName("EditBox_45");
            editBox->setInputMode(engine::EditBox::InputMode::Numeric);
            editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
            editBox->setMaxLength(box.maxLength);
            editBox->setText("0");
            // The panel opens the keyboard itself, after it has set the count to 0.
            editBox->setTouchEnabled(false);
            // Takes the box in only when it has no parent yet, as a node can have just one.
            if (!editBox->getParent()) row->addChild(editBox);
        }
    }
    return true;
}

void QuantitySelectLayer::onExit() {
    // Closes the keyboard while the panel is still in the scene.
    hideEditorBox();
    TouchChainMiddleLayer::onExit();
}

// The box keeps the keyboard while only its panel is hidden: the next back key would then close a keyboard over a
// field that nobody sees, and not the screen.
void QuantitySelectLayer::setVisible(bool visible) {
    if (!visible) hideEditorBox();
    TouchChainMiddleLayer::setVisible(visible);
}

void QuantitySelectLayer::hideEditorBox() {
    if (editBox) editBox->closeKeyboard();
}

void QuantitySelectLayer::readTypedNumber() {
    if (!editBox) return;
    // A long number stops at the bound rather than wrapping round.
    const int64_t typed = fromThousandSeparatorString64(editBox->getText());
    // Clamped before it is narrowed, since the box takes more digits than 32 bits can hold: with a
    // bound of 500, a typed 12,000 becomes 500. Raising a negative bound to 0 keeps the clamp's
    // limits in order.
    updateSelectedNum(static_cast<int32_t>(std::clamp<int64_t>(typed, 0, std::max(quantityBound(), 0))));
}

void QuantitySelectLayer::editBoxReturn(engine::EditBox* /*box*/) { readTypedNumber(); }

void QuantitySelectLayer::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) {
    readTypedNumber();
}

// Rounds down to whole percents: 3 of 8 is 37.5 and shows as 37. The way back is not exact, as 37
// percent of 8 gives 2, so the count must not be read back from the slider. The product is formed
// as a double, which keeps large counts from overflowing.
void QuantitySelectLayer::showSliderShare(int32_t count) {
    if (!slider) return;
    const int32_t bound = quantityBound();
    const double share = bound >= 1 ? std::floor(static_cast<double>(count) * 100 / bound) : 0;
    slider->setPercent(static_cast<int32_t>(std::clamp(share, 0.0, 100.0)));
}

void QuantitySelectLayer::fillBatchTimes(const ArmDesc& /*arm*/, double baseSeconds, double actualSeconds) {
    engine::Widget* time = child("Panel_28");
    // Times are rounded up, so a batch of 0.2 seconds counts as 1 and not as 0.
    fill(time, {Fill::key("Label_52", "140100"),
                Fill::text("Label_34", getTimeDiffDeviationString(static_cast<int64_t>(std::ceil(baseSeconds)))),
                Fill::key("Label_53", "140101"),
                Fill::text("Label_54", getTimeDiffDeviationString(static_cast<int64_t>(std::ceil(actualSeconds))))});
    // The positions depend on rendered widths, so the texts have to be filled in before this. The
    // base time is moved to the end of its caption; on the other side the caption is moved to the
    // left of the actual time.
    auto* baseCaption = ui_get_child_text(time, "Label_52");
    auto* actualTime = ui_get_child_text(time, "Label_54");
    if (engine::Widget* base = ui_get_child_widget(time, "Label_34"); base && baseCaption)
        base->setPositionX(baseCaption->getPositionX() + baseCaption->getRenderedSize().width);
    if (engine::Widget* caption = ui_get_child_widget(time, "Label_53"); caption && actualTime)
        caption->setPositionX(actualTime->getPositionX() - actualTime->getRenderedSize().width);
}

// With the research done, only a missing building level is named and the button is hidden. With
// the research open, its name is shown, followed by the building level on a second line if that is
// missing too. If both are met nothing is written. Whether "Panel_35" is visible is left to the
// caller; initPanel() hides it.
void QuantitySelectLayer::fillRequirement(bool buildingMet, int32_t level, bool researchMet, int32_t scienceId,
                                          const std::string& levelKey) {
    engine::Widget* need = child("Panel_35");
    if (!need) return;
    if (researchMet) {
        if (buildingMet) return;
        fill(need, {Fill::hidden("Button_38"), Fill::text("Label_37", tr(levelKey, std::to_string(level)))});
        return;
    }
    // A research that the tables do not know leaves the layout's own texts.
    const auto desc = ConfigManager::getInstance()->getScienceDesc(scienceId);
    if (!desc) return;
    const std::string name = tr(desc->getName());
    const std::string text =
        buildingMet ? tr("140706", name) : tr("140706", name) + "\n" + tr(levelKey, toThousandSeparatorString(level));
    fill(need, {Fill::text("Label_37", text), Fill::key("Button_38", "B100177")});
    // Read back by requiredScience().
    need->setDataIndex(scienceId);
}

int32_t QuantitySelectLayer::requiredScience() const {
    engine::Widget* need = child("Panel_35");
    return need ? static_cast<int32_t>(need->getDataIndex()) : 0;
}

void QuantitySelectLayer::playButtonSound() { AudioController::getInstance()->triggerClientAudioEffect(kButtonSound); }

void QuantitySelectLayer::onKeyboardDidShow(engine::Payload payload) {
    const std::optional<float> keyboard = keyboardHeightOf(paramsOf(payload));
    // A payload without a height leaves the panel where it is.
    if (keyboard && ui_) ui_->setPositionY(*keyboard);
}

void QuantitySelectLayer::onKeyboardDidHide(engine::Payload /*payload*/) {
    if (!ui_) return;
    engine::Widget* panel = ui_;
    // The action runs on the panel itself and so ends with it, which keeps the captured pointer
    // valid when the delay is over.
    panel->runAction(engine::sequence(engine::delay(kQuantityKeyboardDropSeconds),
                                      engine::call([panel] { panel->setPositionY(0); })));
}

void QuantitySelectLayer::doWhenUseItem(engine::Payload /*payload*/) {
    // Each call schedules its own refresh, so several items used in a row refresh the panel
    // several times.
    runAction(engine::sequence(engine::delay(kQuantityItemRefreshSeconds), engine::call([this] { refreshView(); })));
}

void QuantitySelectLayer::fillStrengths(engine::Widget* about, const ArmDesc& arm) {
    const std::string strong = arm.getStrongDesc();
    const std::string weak = arm.getWeakDesc();
    // A type without a strength or weakness hides that label, and its text is then left untouched.
    fill(about, {Fill::shown("Label_7", !strong.empty()), Fill::shown("Label_9", !weak.empty())});
    if (!strong.empty()) fill(about, {Fill::text("Label_7", tr("140701", strong))});
    if (!weak.empty()) fill(about, {Fill::text("Label_9", tr("140702", weak))});
}

// Box and count are both set to 0 before the keyboard opens, so typing starts from a count that
// matches the box. A hidden box does not take the tap.
bool QuantitySelectLayer::clickedCountBox(const engine::Touch* touch) {
    if (!editBox || !editBox->isVisible() || !ui_is_clicked(editBox, touch)) return false;
    editBox->setText("0");
    updateSelectedNum(0);
    editBox->openKeyboard();
    return true;
}

bool QuantitySelectLayer::clickedCostIcon(const engine::Touch* touch) {
    // Stops at the first icon that was hit; what is shown for it is up to the derived panel.
    for (const auto& [icon, text] : kCostSlots) {
        if (!clicked(icon, touch)) continue;
        showCostSource(child(icon));
        return true;
    }
    return false;
}

void QuantitySelectLayer::showDismissFor(int32_t unitId, int32_t count, DismissType type) {
    playButtonSound();
    // The queued action may run after this panel is gone. The weak reference then skips only the
    // click log; the window still opens, because id, count and type were captured by value.
    engine::Weak<QuantitySelectLayer> self(this);
    queueMainSceneAction([self, unitId, count, type](MainScene&) {
        if (self) self->logClick("detailBtn_click");
        SoldierDismissLayer::showDismissLayer(unitId, count, type);
    });
}

void QuantitySelectLayer::waitForUnits(const char* reply) {
    // Either notification ends the wait: the given reply or the error message.
    showBusy(ui_, BusyNotifications{.reply = reply, .error = note::kUiErrorMessage});
}
