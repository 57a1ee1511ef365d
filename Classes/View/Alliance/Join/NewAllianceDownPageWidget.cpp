/*
 * Runs a page bar that holds no list itself: a tap or a typed number goes out through
 * pageCallback, and the bar changes only when the owner calls setPageNum. The kept page and page
 * count decide which buttons show and what the box reads. The edit box is made and removed while
 * the bar lives, as join windows open and close, so the code that writes to it checks for it
 * first.
 */
#include "Classes/View/Alliance/Join/NewAllianceDownPageWidget.h"

#include <string>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/TextInput.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kPageBarLayout[] = "new/league_new_league07_1";
constexpr char kPageBox[] = "build_new_9patch_03.png";

/// The buttons in the order of their test, with what each asks for.
struct PageButton {
    const char* name;
    NewAllianceDownPageWidget::Action action;
};
constexpr PageButton kPageButtons[] = {{"Button_3", NewAllianceDownPageWidget::kFirst},
                                       {"Button_4", NewAllianceDownPageWidget::kPrevious},
                                       {"Button_5", NewAllianceDownPageWidget::kLast},
                                       {"Button_6", NewAllianceDownPageWidget::kNext}};

}  // namespace

bool NewAllianceDownPageWidget::init() {
    if (!engine::Layer::init()) return false;
    addPoolWidget(this, &poolWidgets_, bar, kPageBarLayout);
    if (!VERIFY(bar)) return false;
    setContentSize(bar->getContentSize());
    bar->setEnabled(true);
    bar->setTouchEnabled(true);
    game::ui::fill(
        bar, {Fill::hidden("Button_3"), Fill::hidden("Button_4"), Fill::hidden("Button_5"), Fill::hidden("Button_6")});
    // The edit box exists only while no join window is open: the opening notice removes it and the
    // closing one builds it again.
    observe(this, note::kUiKeyboardDidHide, [this](engine::Payload) { backToRest(); });
    observe(this, note::kUiJoinAllianceWindowOpen, [this](engine::Payload) { closeEditBox(); });
    observe(this, note::kUiJoinAllianceWindowClose, [this](engine::Payload) { openEditBox(); });
    openEditBox();
    return true;
}

void NewAllianceDownPageWidget::backToRest() { setPositionY(restingY); }

void NewAllianceDownPageWidget::openEditBox() {
    // Init and the closing of a join window both come here, so a second call must not put another
    // box over the first.
    if (editBox) return;
    engine::Widget* panel = game::ui::getWidget(bar, "Panel_text");
    if (!VERIFY(panel)) return;
    game::ui::fill(panel, {Fill::key("Label_page", "135114")});
    engine::TextField* field = ui_get_child_textfield(panel, "TextField_18");
    editBox = createEditBox(field, this, kPageBox);
    if (!VERIFY(editBox)) return;
    editBox->setText(std::to_string(page_));
    editBox->setTextColor(field->getPlaceholderColor());
    editBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox->setReturnKey(engine::EditBox::ReturnKey::Done);
    // In the field's own place: the field stands in a box of its own within the panel.
    engine::Node* place = field->getParent() ? field->getParent() : panel;
    place->addChild(editBox);
    // A page shown while the box was closed is shown now.
    showPage();
}

void NewAllianceDownPageWidget::closeEditBox() {
    if (editBox) {
        editBox->setVisible(false);
        // The keyboard is closed while the box still exists; the pointer is then cleared, which
        // lets openEditBox build a new one.
        editBox->closeKeyboard();
        editBox->removeFromParent();
        editBox = nullptr;
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
}

void NewAllianceDownPageWidget::onExit() {
    // The box and the keyboard go before the base class handles the exit, so neither outlasts the
    // bar on the screen.
    closeEditBox();
    TouchChainMiddleLayer::onExit();
}

void NewAllianceDownPageWidget::setPageNum(int32_t page, int32_t pageCount) {
    // The numbers are kept while a join window has the box closed, so that its reopening shows them.
    page_ = page;
    pageCount_ = pageCount;
    if (editBox) showPage();
}

void NewAllianceDownPageWidget::showPage() {
    // Page 0 means that there is nothing to page through: the whole bar hides until a later page
    // number shows it again.
    if (page_ == 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // A number that the player is typing stays, as the list comes again after a reconnect: its return asks for it.
    if (editBox && engine::TextInput::getFocused() != editBox) editBox->setText(std::to_string(page_));
    const bool first = page_ == 1;
    // Page 1 of 1 shows no button, page 3 of 5 shows all four, and page 5 of 5 hides last and
    // next. The comparison also counts a page beyond the count as the last.
    const bool last = page_ >= pageCount_;
    game::ui::fill(bar, {Fill::shown("Button_3", !first), Fill::shown("Button_4", !first),
                         Fill::shown("Button_5", !last), Fill::shown("Button_6", !last)});
}

bool NewAllianceDownPageWidget::onClick(engine::Touch* touch) {
    for (const PageButton& button : kPageButtons) {
        if (game::ui::getWidget(bar, button.name) && ui_child_button_is_clicked(bar, button.name, touch)) {
            // The buttons send 0 as the page, so the owner works out the target from the action.
            pageCallback(button.action, 0);
            return true;
        }
    }
    return false;
}

void NewAllianceDownPageWidget::editBoxReturn(engine::EditBox* box) {
    backToRest();
    const int32_t typed = Value(box ? box->getText() : "").asInt();
    // With page 2 of 5 showing, a typed 0, 6 or 2 asks for nothing and the box returns to 2, while
    // 4 goes out as kTyped. The kept page stays 2 until the owner answers with setPageNum.
    if (typed < 1 || typed > pageCount_ || typed == page_) {
        if (editBox) editBox->setText(std::to_string(page_));
        return;
    }
    pageCallback(kTyped, typed);
}
