/*
 * Runs a text input bar that sits on top of the keyboard and hands its text over when the editing
 * ends. openInput fills the box and opens the keyboard; keyboard notices and events then show,
 * place and hide the bar, and each text change updates the counter and cuts what is too long.
 * Cancelling, the back key and a blank text set skipCommit, which editBoxEditingDidEnd checks
 * before it calls onCompleteEdit. The flag therefore has to be set before the editing ends, and
 * openInput clears it for the next one.
 */
#include "Classes/View/Widget/HeadLineTextInputWidget.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/InputBar.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Events.h"
#include "Engine/Text/Utf8.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextInput.h"

namespace {

constexpr InputBarStyle kStyle{"new/league_main_09_administrate16_1", "B100034", false};

std::string counterText(int32_t count, int32_t most) {
    std::array<char, 32> text{};
    // Two numbers of up to 11 characters, the slash and the end mark need 24, so 32 are enough.
    std::snprintf(text.data(), text.size(), "%d/%d", count, most);
    return text.data();
}

/// Where the main scene's bottom menu ends, while it is shown: a keyboard lower than that (a computer's, which takes
/// no room) would leave the bar under the menu.
float bottomMenuTop() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* menu = scene ? dynamic_cast<engine::Node*>(scene->getMenuBottomLayer()) : nullptr;
    return menu && menu->isVisible() ? menu->getBoundingBox().maxY() : 0;
}

}  // namespace

HeadLineTextInputWidget* HeadLineTextInputWidget::create() { return createNoThrow<HeadLineTextInputWidget>(); }

bool HeadLineTextInputWidget::init() {
    editBox_ = buildInputBar(this, root_, kStyle, this);
    // The box is the one part whose absence makes init fail, and with it create(), which then
    // gives null.
    if (!editBox_) return false;
    cancelButton_ = ui_get_child_button(root_, "Button_8");
    clearImage_ = ui_get_child_widget(root_, "Image_9");
    counter_ = ui_get_child_text(root_, "Label_4");
    VERIFY(cancelButton_);
    VERIFY(counter_);
    if (VERIFY(clearImage_)) clearImage_->setVisible(false);
    observe(this, note::kUiKeyboardDidShow, &HeadLineTextInputWidget::onKeyboardShown);
    observe(this, note::kUiKeyboardDidHide, &HeadLineTextInputWidget::onKeyboardHidden);
    // The box's own keyboard: a host without a soft keyboard (a computer) tells of no other, and the bar must show
    // all the same while the box is edited.
    auto* dispatcher = engine::EventDispatcher::getInstance();
    dispatcher->addListener(engine::CustomListener::create(engine::events::kKeyboardShown,
                                                           [this] {
                                                               // This event is used without a height, so 0 is
                                                               // passed and the bar rests on the bottom menu or the
                                                               // screen's edge. The check keeps the bar away when
                                                               // another box opens the keyboard.
                                                               if (editBox_ && editBox_->isEditing())
                                                                   showOverKeyboard(0);
                                                           }),
                            this);
    dispatcher->addListener(engine::CustomListener::create(engine::events::kKeyboardHidden,
                                                           [this] {
                                                               // A bar that is already hidden leaves the shared
                                                               // keyboard bar state alone.
                                                               if (isVisible()) onKeyboardHidden();
                                                           }),
                            this);
    return true;
}

void HeadLineTextInputWidget::openInput(const std::string& text, int32_t length) {
    if (!editBox_) return;
    maxLength = length;
    // A cancelled or blank editing leaves the flag set; kept, it would drop the text of this one
    // as well.
    skipCommit = false;
    editBox_->setText(text);
    editBox_->openKeyboard();
    editBox_->setMaxLength(length);
    // Counts the text just set, which may itself be longer than the limit and is then cut before
    // the player types.
    updateTextNum();
}

std::string HeadLineTextInputWidget::getText() const { return editBox_ ? editBox_->getText() : std::string(); }

void HeadLineTextInputWidget::updateTextNum() {
    if (!editBox_) return;
    const std::string text = editBox_->getText();
    const int32_t count = calcCharCount(text.c_str());
    if (count > maxLength) {
        // Cut as decoded characters, since a cut between bytes could split one in UTF-8. A
        // negative limit would turn into a huge unsigned length and keep the whole text, so it
        // counts as 0.
        editBox_->setText(engine::utf8::encode(engine::utf8::decode(text).substr(0, std::max(maxLength, 0))));
        if (counter_) game::ui::writeText(counter_, counterText(maxLength, maxLength));
        return;
    }
    if (counter_) game::ui::writeText(counter_, counterText(count, maxLength));
}

bool HeadLineTextInputWidget::onClick(engine::Touch* touch) {
    if (!editBox_) return false;
    if (ui_button_is_clicked(cancelButton_, touch)) {
        // Set before the keyboard closes, because closing it can end the editing, and
        // editBoxEditingDidEnd would then commit the text.
        skipCommit = true;
        editBox_->closeKeyboard();
        InputHelper::closeKeyboard();
        return true;
    }
    if (ui_is_clicked(clearImage_, touch)) {
        editBox_->setText("");
        // Brings the counter to 0 without relying on the box to report a change made by code.
        updateTextNum();
        return true;
    }
    return false;
}

void HeadLineTextInputWidget::editBoxReturn(engine::EditBox* box) {
    std::string text = box->getText();
    string_trim(&text);
    // Trimming serves this test only: a text of blanks is dropped, but " abc " is later handed
    // over with its blanks.
    if (text.empty()) skipCommit = true;
}

void HeadLineTextInputWidget::editBoxEditingAbandoned(engine::EditBox* /*box*/) {
    // The back key gives the field up, as the cancel button does.
    skipCommit = true;
    InputHelper::closeKeyboard();
}

void HeadLineTextInputWidget::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) {
    updateTextNum();
}

void HeadLineTextInputWidget::editBoxEditingDidEnd(engine::EditBox* box) {
    if (skipCommit) return;
    onCompleteEdit(box->getText());
    InputHelper::closeKeyboard();
}

void HeadLineTextInputWidget::onKeyboardShown(engine::Payload payload) {
    const std::optional<float> height = keyboardHeightOf(paramsOf(payload));
    // A notice whose payload holds no height does not show the bar.
    if (height) showOverKeyboard(*height);
}

void HeadLineTextInputWidget::showOverKeyboard(float keyboardHeight) {
    setVisible(true);
    // The higher of the two wins: with a menu that ends at 90, a keyboard of 300 puts the bar at
    // 300 and one of 0 puts it at 90.
    setPosition({getPosition().x, std::max(keyboardHeight, bottomMenuTop())});
    setKeyboardBarShown(true);
}

void HeadLineTextInputWidget::onKeyboardHidden() {
    setVisible(false);
    setPosition({getPosition().x, 0});
    setKeyboardBarShown(false);
}

// Each member is set to null before its node is removed, so that a getText or updateTextNum called
// during the removal finds no box and returns. The button, image and counter were looked up in the
// layout, so their pointers are dropped with it.
void HeadLineTextInputWidget::onExit() {
    // The box and the layout go first, so that the editing ends before the bar leaves.
    if (auto* box = std::exchange(editBox_, nullptr)) box->removeFromParent();
    if (auto* layout = std::exchange(root_, nullptr)) layout->removeFromParent();
    cancelButton_ = nullptr;
    clearImage_ = nullptr;
    counter_ = nullptr;
    UIWidget::onExit();
}
