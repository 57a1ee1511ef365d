#include "Classes/View/Alliance/Board/NewAllianceCommentWriteLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kCommentBoxPicture[] = "ui_9patch_empty.png";
constexpr float kCommentSendFontSize = 21;
/// What the busy mark announces once the write has been stored, and once it has been refused.
constexpr char kCommentWritten[] = "ui_alliance_comment_written";
constexpr char kCommentRefused[] = "ui_alliance_comment_refused";
constexpr char kCommentWriteError[] = "ui_write_alliance_comment_error";

struct CommentDraft {
    std::string text;
};

}  // namespace

std::string& NewAllianceCommentWriteLayer::commentInput() { return engine::processState<CommentDraft>().text; }

NewAllianceCommentWriteLayer::~NewAllianceCommentWriteLayer() = default;

bool NewAllianceCommentWriteLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu("136001");
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, editor, kEditorLayout,
                  {0, visibleSize_.height - getUIResourceMenuHeight() - kEditorHeight});
    if (!VERIFY(editor)) return true;
    engine::TextField* field = ui_get_child_textfield(editor, "TextField_7");
    if (VERIFY(field)) {
        editBox = createEditBox(field, this, kCommentBoxPicture);
        if (editBox) {
            editBox->setMaxLength(kMaxLength);
            editBox->setInputMode(engine::EditBox::InputMode::Any);
            editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
            editBox->setReturnKey(engine::EditBox::ReturnKey::Default);
            editBox->setName(field->getName());
            // The screen opens the keyboard itself.
            editBox->setTouchEnabled(false);
            editBox->setLocalZOrder(field->getLocalZOrder() + 1);
            if (engine::Node* parent = field->getParent()) parent->addChild(editBox);
        }
    }
    sendButton = ui_get_child_widget(editor, "Button_4");
    if (VERIFY(sendButton)) {
        game::ui::setButtonText(editor, "Button_4", "B100056");
        if (auto* button = dynamic_cast<engine::Button*>(sendButton)) button->setTitleFontSize(kCommentSendFontSize);
    }
    observe(this, kCommentWritten, &NewAllianceCommentWriteLayer::onWriteUpdated);
    observe(this, kCommentRefused, &NewAllianceCommentWriteLayer::onWriteError);
    return true;
}

void NewAllianceCommentWriteLayer::updateWrite(const std::string& id) {
    allianceId = id;
    if (editBox) editBox->setText(commentInput());
    updateContent();
}

// The count is of the text's bytes, as the board's servers count it; the box itself stops at 150 characters, so a
// text of letters beyond the Latin ones reads more than 150.
void NewAllianceCommentWriteLayer::updateContent() {
    if (editBox) commentInput() = editBox->getText();
    engine::Text* counter = ui_get_child_text(editor, "Label_3");
    if (!VERIFY(counter)) return;
    counter->setVisible(true);
    game::ui::writeText(counter, tr(std::to_string(commentInput().size()) + "/" + std::to_string(kMaxLength)));
}

void NewAllianceCommentWriteLayer::editBoxTextChanged(engine::EditBox*, const std::string&) { updateContent(); }

void NewAllianceCommentWriteLayer::editBoxReturn(engine::EditBox*) {}

bool NewAllianceCommentWriteLayer::onClick(engine::Touch* touch) {
    if (sendButton && ui_is_clicked(sendButton, touch)) {
        if (sendButton->isBright()) send();
        return true;
    }
    if (editBox && ui_is_clicked(editBox, touch)) {
        editBox->openKeyboard();
        return true;
    }
    return false;
}

// Sending empties the saved text at once, so that an editor opened again while the message is on its way offers
// nothing to send twice; a refusal that reaches this editor puts the text back for another try. The mark ends on the
// reply, on the write's refusal or after 30 seconds.
void NewAllianceCommentWriteLayer::send() {
    if (!editBox || editBox->getText().empty() || isBusy(sendButton)) return;
    logClick("sendBtn_click");
    showBusy(sendButton, BusyNotifications{.reply = note::kUiWriteAllianceCommentOk,
                                           .okRelay = kCommentWritten,
                                           .error = kCommentWriteError,
                                           .errorRelay = kCommentRefused});
    sentText = editBox->getText();
    commentInput().clear();
    AllianceManager::getInstance()->doWriteAllianceComment(allianceId, sentText);
}

void NewAllianceCommentWriteLayer::onWriteUpdated(engine::Payload) {
    sentText.clear();
    if (editBox) editBox->setText(commentInput());
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeNewAllianceCommentWriteLayer();
}

// The box keeps the refused text for another try, unless something new was typed meanwhile; the mark has already lit
// the button again.
void NewAllianceCommentWriteLayer::onWriteError(engine::Payload) {
    if (commentInput().empty()) commentInput() = sentText;
    sentText.clear();
    if (editBox) editBox->setText(commentInput());
    updateContent();
}

void NewAllianceCommentWriteLayer::onExit() {
    if (editBox) {
        editBox->setVisible(false);
        editBox->closeKeyboard();
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    TouchChainNodeLayer::onExit();
}
