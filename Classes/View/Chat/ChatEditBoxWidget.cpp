/*
 * Puts the chat window's text inputs over the fields of its layouts and turns text events into
 * feedback on the window. The shared base sends both edit box events to one hook, onTextChanged.
 * The input bar answers it by counting characters and growing with the text, and it also moves the
 * window for the keyboard; the room panels' inputs report what is left of their limit through a
 * constant rule. Both find ChatLayer as their parent node, so nothing is reported until the input
 * has been added to the window.
 */
#include "Classes/View/Chat/ChatEditBoxWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Chat/ChatTableViewLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kChatEditBoxFrame[] = "ui_9p_01.png";
constexpr ChatEditBoxStyle kChatInputStyle{.label = "Label_t", .field = "input", .size = {480, 57}, .maxLength = 500};

constexpr RoomInputWidget::Rule kRoomNameRule{
    .style = {.label = "Label_t1", .field = "TextField_1", .size = {600, 45}, .maxLength = 64, .besideField = true},
    .button = &ChatLayer::showCreateRoomButton,
    .report = [](ChatLayer& chat, int32_t count) { chat.updateRoomNameCharNum(count); }};
// Two inputs share this rule, one on the panel that creates a room and one on the panel that edits
// the welcome message. The window's current channel decides which counter is written, so it must
// already name the right panel when the text changes.
constexpr RoomInputWidget::Rule kRoomWelcomeRule{
    .style = {.label = "Label_t2", .field = "TextField_2", .size = {600, 140}, .maxLength = 256, .besideField = true},
    .button = nullptr,
    .report = [](ChatLayer& chat, int32_t count) {
        if (chat.getNowChannel() == ChatLayer::kWelcomePanel) {
            chat.updateRoomWelcomeReditCharNum(count);
        } else {
            chat.updateRoomWelcomeCharNum(count);
        }
    }};
constexpr RoomInputWidget::Rule kRoomJoinRule{
    .style = {.label = "Label_1", .field = "TextField_1", .size = {600, 45}, .maxLength = 64, .besideField = true},
    .button = &ChatLayer::showJoinRoomButton,
    .report = [](ChatLayer& chat, int32_t count) { chat.updateRoomJoinCharNum(count); }};

}  // namespace

// The shared input

bool ChatEditBoxWidget::init(engine::Widget* host, const ChatEditBoxStyle& style) {
    // A failure here fails the input, while a missing label merely leaves `label` null, which
    // updateSize tests for.
    if (!initField(host, style.field,
                   {.fieldSize = style.size,
                    .frame = kChatEditBoxFrame,
                    .maxLength = style.maxLength,
                    .besideField = style.besideField}))
        return false;
    label = ui_get_child_text(host, style.label);
    if (VERIFY(label)) label->setVisible(false);
    return true;
}

void ChatEditBoxWidget::editBoxEnabled(bool enabled) {
    if (editBox) editBox->setEnabled(enabled);
}

ChatLayer* ChatEditBoxWidget::getChatLayer() const { return dynamic_cast<ChatLayer*>(getParent()); }

void ChatEditBoxWidget::editBoxTextChanged(engine::EditBox*, const std::string&) { onTextChanged(); }

void ChatEditBoxWidget::editBoxEditingDidEnd(engine::EditBox*) { onTextChanged(); }

// The input bar's

ChatInputWidget* ChatInputWidget::create(engine::Widget* bar) {
    // The result is autoreleased, so the caller has to add it to a parent to keep it.
    auto* input = new (std::nothrow) ChatInputWidget();
    if (input && input->init(bar)) {
        input->autorelease();
        return input;
    }
    delete input;
    return nullptr;
}

bool ChatInputWidget::init(engine::Widget* bar) {
    if (!ChatEditBoxWidget::init(bar, kChatInputStyle)) return false;
    // The bar's keyboard is the chat window's only away from the invite panel, and it closes a moment late.
    stopObserving(this, note::kUiKeyboardDidShow);
    stopObserving(this, note::kUiKeyboardDidHide);
    observe(this, note::kUiKeyboardDidShow, &ChatInputWidget::onKeyboardDidShow);
    observe(this, note::kUiKeyboardDidHide, &ChatInputWidget::onKeyboardDidHide);
    counterText = ui_get_child_text(bar, "text_fontnum");
    VERIFY(counterText);
    if (editBox) editBox->setPlaceholder(tr("202203"));
    return true;
}

void ChatInputWidget::setMaxLength(int32_t length) {
    FieldEditBoxWidget::setMaxLength(length);
    updateTextNum();
}

void ChatInputWidget::onTextChanged() {
    updateTextNum();
    updateSize();
}

// Shows, say, "12/500". The count comes from calcCharCount and not from the bytes of the text,
// unlike the room inputs' count.
void ChatInputWidget::updateTextNum() {
    if (!counterText) return;
    const std::string count = string_printf("%d/%d", calcCharCount(getText().c_str()), maxLength);
    if (counterText->getString() != count) game::ui::writeText(counterText, count);
}

// The hidden label renders the text, and whatever it needs beyond the field's height is the
// growth. With a field 57 high and a label that renders 90 high, the box and the bar both gain 33
// and the box moves up by 33. Sizes start from the stored originals, so repeated calls do not add
// up.
void ChatInputWidget::updateSize() {
    if (!label || !editBox) return;
    game::ui::writeText(label, getText());
    const float grown = std::max(label->getRenderedSize().height - textFieldSize.height, 0.0f);
    editBox->setContentSize({textFieldSize.width, textFieldSize.height + grown});
    editBox->setPosition({textFieldPosition.x, textFieldPosition.y + grown});
    hostWidget->setContentSize({hostSize.width, hostSize.height + grown});
    setContentSize(hostWidget->getContentSize());
    if (grown == growth) return;
    growth = grown;
    // The list shown gives the bar the room that it took: a reader of the newest rows keeps them in view, and one who
    // has scrolled back stays where they are.
    ChatLayer* chat = getChatLayer();
    if (ChatTableViewLayer* list = chat ? chat->getCurrentChannelLayer() : nullptr) list->refresh(!list->isBottom());
}

bool ChatInputWidget::onClick(engine::Touch* touch) {
    if (ChatLayer* chat = getChatLayer()) chat->onClickSendBtn(touch);
    return true;
}

ChatLayer* ChatInputWidget::keyboardOwner() const {
    ChatLayer* chat = getChatLayer();
    return chat && chat->getNowChannel() != ChatLayer::kInvitePanel ? chat : nullptr;
}

void ChatInputWidget::onKeyboardDidShow(engine::Payload payload) {
    ChatLayer* chat = keyboardOwner();
    if (!chat) return;
    // Set before the sizes are checked: a payload without them still counts as an open keyboard.
    imeOpening = true;
    const ValueMap& keyboard = paramsOf(payload);
    if (!containsKey(keyboard, "height") || !containsKey(keyboard, "screen_height") ||
        !containsKey(keyboard, "screen_width")) {
        return;
    }
    const double screenWidth = try_get_double_value(keyboard, "screen_width");
    // A host that gives no width of its screen gives no height that could be scaled.
    if (screenWidth <= 0) return;
    // Scales the keyboard's height from screen to design units: 810 on a screen 1080 wide gives
    // 810 * 640 / 1080 = 480.
    const auto lift =
        static_cast<float>(static_cast<int64_t>(try_get_double_value(keyboard, "height")) * kDesignWidth / screenWidth);
    chat->setTableViewH(lift);
    chat->doUpdateChannel(true);
    chat->changeSenderPos(lift);
}

void ChatInputWidget::onKeyboardDidHide(engine::Payload) {
    if (!keyboardOwner()) return;
    scheduleOnce(&ChatInputWidget::delayCloseKeyBoard, kKeyboardCloseDelay);
}

void ChatInputWidget::delayCloseKeyBoard(float) {
    // Cleared before the rebuild, so that code which asks isIMEOpening during it finds the
    // keyboard closed.
    imeOpening = false;
    ChatLayer* chat = getChatLayer();
    if (!chat) return;
    chat->doUpdateChannel(true);
    chat->changeSenderPos(0);
    chat->changeTabPos(0);
}

// The room panels' inputs

bool RoomInputWidget::init(engine::Widget* host, const Rule& rule) {
    if (!ChatEditBoxWidget::init(host, rule.style)) return false;
    rule_ = &rule;
    if (editBox) editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    return true;
}

void RoomInputWidget::setText(const std::string& text) {
    ChatEditBoxWidget::setText(text);
    updateSize();
}

// Counts bytes after trimming: "  ab " leaves 2, so a limit of 64 reports 62 and the button stays
// off, as it needs 3. Until the input has both a parent window and a rule, nothing is reported.
void RoomInputWidget::updateSize() {
    ChatLayer* chat = getChatLayer();
    if (!chat || !rule_) return;
    std::string text = getText();
    string_trim(&text);
    const auto length = static_cast<int32_t>(text.size());
    if (rule_->button) (chat->*rule_->button)(length >= kMinimumLength);
    rule_->report(*chat, rule_->style.maxLength - length);
}

bool RoomNameInputWidget::init(engine::Widget* host) { return RoomInputWidget::init(host, kRoomNameRule); }

bool RoomWelcomeMsgInputWidget::init(engine::Widget* host) { return RoomInputWidget::init(host, kRoomWelcomeRule); }

bool RoomJoinInputWidget::init(engine::Widget* host) { return RoomInputWidget::init(host, kRoomJoinRule); }
