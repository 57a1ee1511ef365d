/*
 * Gives a mail screen its shared top bar and sets the bar's title and right-hand button. The
 * caller owns the slot: the first call loads the layout into it, and later calls only refill the
 * same bar.
 */
#include "Classes/View/Mail/Write/MailTopBar.h"

#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/Widget.h"

namespace {
constexpr char kTopBarLayout[] = "new/mail_main_view_03";
constexpr int32_t kTopBarZOrder = 2000;
constexpr const char* kTopBarButtons[] = {"Button_4", "Panel_7", "Button_12", "Button_13", "Button_14", "Button_15"};
}  // namespace

namespace game::mail {

void addTopBar(engine::Node* parent, engine::Widget*& slot, const std::string& title, const char* shownButton) {
    if (!slot) {
        addWidget(parent, slot, kTopBarLayout, {0, game::ui::visibleSize().height - getUIResourceMenuHeight()});
        if (!slot) return;
        slot->setLocalZOrder(kTopBarZOrder);
        slot->setEnabled(false);
        slot->setTouchEnabled(false);
    }
    game::ui::fill(slot, {game::ui::Fill::text("Label_5", title)});
    // Each button of the table is set on every call, so one shown earlier is hidden again. A name
    // outside the table hides them all.
    for (const char* button : kTopBarButtons)
        game::ui::fill(slot, {game::ui::Fill::shown(button, std::string_view(button) == shownButton)});
}

}  // namespace game::mail
