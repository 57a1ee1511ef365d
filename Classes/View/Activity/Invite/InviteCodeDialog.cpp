/*
 * Shows one small window in two ways: with the player's own code and a copy button, or with a
 * field for someone else's code. A CodeDialogKind constant supplies the texts, the hint and the
 * send request, so the invitation and the recall share the rest. init() leaves the mask hidden;
 * each show function loads the window through showMode(), fills it, and then makes window and mask
 * visible. The mode set there decides what the button does in onClick().
 */
#include "Classes/View/Activity/Invite/InviteCodeDialog.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kCodeFieldFrame[] = "league_9patch_14.png";
constexpr engine::Size kCodeFieldSize{500, 40};
/// The mask lies under the window once it is added.
constexpr int32_t kCodeDialogMaskZOrder = 1;

// Puts a line break before a line only if some text already stands: "a", "b" gives "a\nb", while
// an empty first line leaves no blank line at the top.
std::string joinedLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string inviteInputHint() { return joinedLines({tr("206203"), tr("206204"), tr("206205"), tr("206206")}); }

/// The last line names the day on which the player came back; without the recall's record there is no such day.
std::string recallInputHint() {
    const auto record = ActivityDataManager::getInstance()->getRecallBackData();
    if (!record) return joinedLines({tr("207203"), tr("207204")});
    // The login time is divided by 1000 to get the seconds that the date formatter takes: 86400000
    // becomes 86400.
    return joinedLines(
        {tr("207203"), tr("207204"), tr("207205", getTimeDateString_seconds(record->getLoginTime() / 1000))});
}

// The dialog keeps a reference to this constant, not a copy, so it has to live as long as any
// dialog. The lambdas capture nothing, which lets them convert to the plain function pointers of
// the struct.
const CodeDialogKind kInviteCodeKind{
    .screen = ScreenId::LimitInviteCodeDialog,
    .ownCodeTitle = "206200",
    .ownCodeText = "206201",
    .enterTitle = "206202",
    .inputHint = &inviteInputHint,
    .send = [](const std::string& code) { UserManager::getInstance()->doSendLimitInviteCode(code); },
};

const CodeDialogKind kRecallCodeKind{
    .screen = ScreenId::RecallBackCodeDialog,
    .ownCodeTitle = "207200",
    .ownCodeText = "207201",
    .enterTitle = "207202",
    .inputHint = &recallInputHint,
    .send = [](const std::string& code) { UserManager::getInstance()->doSendRecallBackCode(code); },
    .codeIsText = true,
};

}  // namespace

// The code field.

LimitInviteInputWidget* LimitInviteInputWidget::create(engine::Widget* host, const std::string& textFieldName) {
    return createNoThrow<LimitInviteInputWidget>(host, textFieldName);
}

bool LimitInviteInputWidget::init(engine::Widget* host, const std::string& textFieldName) {
    return initField(host, textFieldName,
                     {.fieldSize = kCodeFieldSize, .frame = kCodeFieldFrame, .maxLength = kMaxLength, .centred = true});
}

// The dialog.

bool InviteCodeDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kCodeDialogMaskZOrder);
    mask_->setVisible(false);
    UIMenuTopLayer::addUIMenuTopCopy();
    return true;
}

void InviteCodeDialog::initWindow() { loadWindow(kLayout, kHeightShare, false); }

void InviteCodeDialog::closeLayer() const { closeInScene(kind.screen); }

// Sets up what both modes share. When the window fails to load, the mode keeps its former value,
// and the callers test ui_ again before they go on.
void InviteCodeDialog::showMode(Mode shown, const char* title, const char* buttonKey, const std::string& shownCode,
                                const std::string& hint) {
    initWindow();
    if (!ui_) return;
    mode = shown;
    fill({Fill::key("Label_top", title), Fill::shown("TextField_10", shown == kEnterCode),
          Fill::key("Button_p", buttonKey), Fill::text("Label_ma", shownCode), Fill::text("Label_text", hint)});
}

void InviteCodeDialog::showCodeWindow(const std::string& shownCode) {
    // Kept as it came: the copy button takes this string, not the label's translated text.
    code = shownCode;
    // A code that is no text key shows as itself.
    showMode(kOwnCode, kind.ownCodeTitle, "B100149", kind.codeIsText ? tr(shownCode) : shownCode, tr(kind.ownCodeText));
    if (!ui_) return;
    ui_->setVisible(true);
    mask_->setVisible(true);
}

void InviteCodeDialog::showInputCodeWindow() {
    showMode(kEnterCode, kind.enterTitle, "B100033", "", kind.inputHint());
    if (!ui_) return;
    fill({Fill::hidden("Image_kuang")});
    // The field is made once and reused by later shows. If it can't be created, the window still
    // opens, and the button then sends an empty string.
    if (!inputWidget) {
        inputWidget = LimitInviteInputWidget::create(ui_, "TextField_10");
        if (inputWidget) addChild(inputWidget);
    }
    ui_->setVisible(true);
    mask_->setVisible(true);
}

bool InviteCodeDialog::onClick(engine::Touch* touch) {
    // An unloaded or hidden window leaves the touch to others.
    if (!ui_ || !ui_->isVisible()) return false;
    // A touch outside the window is taken and closes nothing.
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_p", "",
                             [this] {
                                 if (mode == kOwnCode) InputHelper::copyToClipboard(code);
                                 if (mode == kEnterCode) kind.send(inputWidget ? inputWidget->getText() : "");
                                 // The dialog closes right after copying or sending, without
                                 // waiting for a reply. This stays last because the lines above
                                 // still use the dialog's members.
                                 closeLayer();
                             }},
                            {"Button_close", "", [this] { closeLayer(); }}});
}

LimitInviteCodeDialog::LimitInviteCodeDialog() : CodeDialogOf(kInviteCodeKind) {}

RecallBackCodeDialog::RecallBackCodeDialog() : CodeDialogOf(kRecallCodeKind) {}
