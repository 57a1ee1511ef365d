/*
 * Builds a one-line search box from a layout and reports to a SearchDelegate what the player does
 * with it. A return from the edit box and a touch on the cancel button both go through
 * scheduleCheck(), which stores the action in pendingAction and starts one short timer. When the
 * timer fires, check() measures the text where needed and makes the matching delegate call. The
 * delegate is held as a plain pointer.
 */
#include "Classes/View/Widget/SearchWidget.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include <new>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kLayoutFile[] = "ui/new/league_new_league13_1.csb";
constexpr char kSearchBackground[] = "ui_9patch_05.png";
constexpr char kCheckTimer[] = "search_check";
constexpr float kCheckDelay = 0.05f;
constexpr float kHeightWithoutLayout = 50;

}  // namespace

SearchWidget* SearchWidget::create(SearchDelegate* delegate, const std::string& placeholder, int32_t maxLength,
                                   int32_t minLength) {
    return createNoThrow<SearchWidget>(delegate, placeholder, maxLength, minLength);
}

// A missing layout, text field or edit box fails its check, yet init() still returns true.
// editBox_ is then null, so getCurrentText() gives an empty string; without root_, getHeight()
// gives 50.
bool SearchWidget::init(SearchDelegate* delegate, const std::string& placeholder, int32_t most, int32_t least) {
    delegate_ = delegate;
    placeholder_ = placeholder;
    maxLength = most;
    minLength = least;
    root_ = engine::LayoutReader::getInstance()->read(kLayoutFile);
    if (!VERIFY(root_)) return true;
    game::ui::fill(root_, {game::ui::Fill::key("Button_3", "B100034"), game::ui::Fill::hidden("Label_8"),
                           game::ui::Fill::hidden("Label_9"), game::ui::Fill::hidden("Label_10")});
    addChild(root_);

    textField_ = ui_get_child_textfield(root_, "TextField_5");
    if (!VERIFY(textField_)) return true;
    editBox_ = createEditBox(textField_, this, kSearchBackground);
    if (!VERIFY(editBox_)) return true;
    // The box's own set-up as a one-line input, not something that the widget shows.
    editBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox_->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    editBox_->setReturnKey(engine::EditBox::ReturnKey::Default);
    editBox_->setMaxLength(maxLength);
    editBox_->setPlaceholder(placeholder_);
    editBox_->setText("");
    editBox_->setName("EditBox_search");
    root_->addChild(editBox_);
    return true;
}

void SearchWidget::reset() {
    if (editBox_) editBox_->setText("");
}

std::string SearchWidget::getCurrentText() const { return editBox_ ? editBox_->getText() : std::string(); }

float SearchWidget::getHeight() const { return root_ ? root_->getContentSize().height : kHeightWithoutLayout; }

float SearchWidget::layoutHeight() {
    // The layout is read on the first call alone. The height found then, the fallback of 50
    // included, is kept for the rest of the run.
    static const float height = [] {
        const engine::Ref<engine::Widget> root(engine::LayoutReader::getInstance()->read(kLayoutFile));
        return root ? root->getContentSize().height : kHeightWithoutLayout;
    }();
    return height;
}

void SearchWidget::hideEditorBox() {
    if (!editBox_) return;
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
}

void SearchWidget::showDefaultMinError() { WindowController::getInstance()->showAlertWindow("W10011", "W60024"); }

bool SearchWidget::onClick(engine::Touch* touch) {
    if (!ui_child_is_clicked(root_, "Button_3", touch)) return false;
    scheduleCheck(kCancel);
    return true;
}

void SearchWidget::editBoxReturn(engine::EditBox* /*box*/) { scheduleCheck(kReturn); }

void SearchWidget::scheduleCheck(Action action) {
    pendingAction = action;
    // The timer is stopped first so that the last action wins: a return at 0 s and a cancel at
    // 0.03 s give one check at 0.08 s, which sees kCancel alone.
    unschedule(kCheckTimer);
    scheduleOnce(kCheckTimer, kCheckDelay, [this](float) { check(); });
}

void SearchWidget::check() {
    if (delegate_ && pendingAction == kCancel) delegate_->doWhenClickCancel();
    if (delegate_ && pendingAction == kReturn) {
        std::string text = getCurrentText();
        string_trim(&text);
        // Both bounds are themselves allowed, and count bytes. With minLength 3 and maxLength 10,
        // a trimmed text of 2 bytes is too short, 3 and 10 pass, and 11 is too long; in UTF-8 a
        // letter outside ASCII takes two to four bytes.
        const auto length = static_cast<int32_t>(text.size());
        if (length < minLength) {
            if (delegate_->isUseDefaultErrorTips()) showDefaultMinError();
            delegate_->doWhenLessThanMinLetterNumReturn();
        } else if (length > maxLength) {
            delegate_->isUseDefaultErrorTips();
            delegate_->doWhenMoreThanMaxLetterNumReturn();
        } else {
            // The length is measured trimmed; the owner gets the text as typed, and trims it where it needs to.
            delegate_->doWhenEditBoxReturn(getCurrentText());
        }
    }
    pendingAction = kNone;
}

void SearchWidget::onExit() {
    // Input is closed before the widget leaves, so that the keyboard does not stay up without its
    // box.
    hideEditorBox();
    Widget::onExit();
}
