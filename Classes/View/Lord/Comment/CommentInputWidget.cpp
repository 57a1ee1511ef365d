/*
 * Runs the input bar of the comment thread: it counts the typed bytes, grows the box with the text
 * and tells the screen how far to lift the bar above the keyboard. Edit events refresh the counter
 * and the size, while the keyboard notes reach the parent screen through getChatLayer. The bar
 * acts on the keyboard only while its parent is that screen.
 */
#include "Classes/View/Lord/Comment/CommentInputWidget.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Lord/Comment/WriteUserCommentLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kCommentBoxFrame[] = "ui_9p_01.png";
constexpr engine::Size kCommentFieldSize{480, 57};

}  // namespace

// Returns an autoreleased bar, or null when the allocation or init fails; a bar that failed init
// is deleted here because nothing else holds it yet.
CommentInputWidget* CommentInputWidget::create(engine::Widget* panel) {
    auto* input = new (std::nothrow) CommentInputWidget();
    if (input && input->init(panel)) {
        input->autorelease();
        return input;
    }
    delete input;
    return nullptr;
}

CommentInputWidget::~CommentInputWidget() {
    stopObserving(this, note::kUiKeyboardDidShow);
    stopObserving(this, note::kUiKeyboardDidHide);
}

bool CommentInputWidget::init(engine::Widget* panel) {
    if (!initField(panel, "input", {.fieldSize = kCommentFieldSize, .frame = kCommentBoxFrame})) return false;
    // The bar rides on the keyboard only while it is the thread screen's, and comes down a moment after it closes.
    stopObserving(this, note::kUiKeyboardDidShow);
    // Removing earlier registrations first leaves one handler for each note.
    stopObserving(this, note::kUiKeyboardDidHide);
    observe(this, note::kUiKeyboardDidShow, &CommentInputWidget::onKeyboardDidShow);
    observe(this, note::kUiKeyboardDidHide, &CommentInputWidget::onKeyboardDidHide);
    counterText = ui_get_child_text(panel, "text_fontnum");
    VERIFY(counterText);
    measureText = ui_get_child_text(panel, "Label_t");
    // This label stays hidden and serves updateSize as a ruler for the text's height.
    if (VERIFY(measureText)) measureText->setVisible(false);
    if (editBox) editBox->setPlaceholder(tr("202203"));
    return true;
}

void CommentInputWidget::setMaxLength(int32_t length) {
    // The limit is set first because the counter prints it.
    FieldEditBoxWidget::setMaxLength(length);
    updateTextNum();
}

void CommentInputWidget::updateTextNum() {
    if (!counterText) return;
    // Bytes, not letters: a letter of three bytes counts three.
    const std::string count = string_printf("%d/%d", static_cast<int32_t>(getText().size()), maxLength);
    if (counterText->getString() != count) game::ui::writeText(counterText, count);
}

// Sizes start from the stored original measures, not the current ones, so repeated calls do not
// add up and deleting text shrinks the bar again. With a field 57 high and a text 97 high, growth
// is 40 and box and host both gain 40. A shorter text gives 0, never less than the original.
void CommentInputWidget::updateSize() {
    if (!measureText || !editBox || !hostWidget) return;
    game::ui::writeText(measureText, getText());
    const float growth = std::max(measureText->getRenderedSize().height - textFieldSize.height, 0.0f);
    editBox->setContentSize({textFieldSize.width, textFieldSize.height + growth});
    editBox->setPosition({textFieldPosition.x, textFieldPosition.y + growth});
    hostWidget->setContentSize({hostSize.width, hostSize.height + growth});
    setContentSize(hostWidget->getContentSize());
}

// Null while the bar has no parent or hangs under something other than the thread screen; callers
// check for it.
WriteUserCommentLayer* CommentInputWidget::getChatLayer() const {
    return dynamic_cast<WriteUserCommentLayer*>(getParent());
}

// The tap counts as handled even when there is no screen to send through.
bool CommentInputWidget::onClick(engine::Touch* touch) {
    if (WriteUserCommentLayer* screen = getChatLayer()) screen->onClickSendBtn(touch);
    return true;
}

void CommentInputWidget::editBoxEditingDidBegin(engine::EditBox*) { imeOpening = true; }

void CommentInputWidget::editBoxTextChanged(engine::EditBox*, const std::string&) {
    updateTextNum();
    updateSize();
}

void CommentInputWidget::editBoxEditingDidEnd(engine::EditBox*) {
    updateTextNum();
    updateSize();
}

void CommentInputWidget::onKeyboardDidShow(engine::Payload payload) {
    WriteUserCommentLayer* screen = getChatLayer();
    if (!screen) return;
    imeOpening = true;
    const ValueMap& keyboard = paramsOf(payload);
    if (!containsKey(keyboard, "height") || !containsKey(keyboard, "screen_height")) return;
    const double screenWidth = try_get_double_value(keyboard, "screen_width");
    // A host that gives no width of its screen gives no height that could be scaled.
    if (screenWidth <= 0) return;
    // Scales the keyboard's height from the host's pixels to the design width: 810 on a screen
    // 1080 wide becomes 640 * 810 / 1080 = 480.
    screen->changeSenderPos(static_cast<float>(kDesignWidth * try_get_double_value(keyboard, "height") / screenWidth));
}

void CommentInputWidget::onKeyboardDidHide(engine::Payload) {
    if (!getChatLayer()) return;
    scheduleOnce(&CommentInputWidget::delayCloseKeyBoard, kKeyboardCloseDelay);
}

void CommentInputWidget::delayCloseKeyBoard(float) {
    imeOpening = false;
    // The parent is looked up again because it may have changed during the delay.
    if (WriteUserCommentLayer* screen = getChatLayer()) screen->changeSenderPos(0);
}
