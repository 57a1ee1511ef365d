/*
 * Fills and drives the bar over a mail reader. Each refresh hands the mail to the commands object,
 * sets the title, and dims the step buttons by the neighbours that the commands report. Taps are
 * routed through a table of button names, either to the callback that the owner sets or to the
 * same commands object.
 */
#include "Classes/View/Mail/Reader/MailMenuWidget.h"

#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Mail/Reader/MailKinds.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kMailMenuLayout[] = "new/mail_main_view_03";
constexpr int32_t kMailMenuZOrder = 2000;
/// Shown for a report that another player shared.
constexpr char kSharedReportTitle[] = "132405";
constexpr int32_t kEventReportSubType = 49;
constexpr char kEventRankReportTitle[] = "132203";

}  // namespace

bool MailMenuWidget::init() {
    if (!UIWidget::init()) return false;
    layout = loadLayout(this, kMailMenuLayout);
    if (!layout) return false;
    layout->setLocalZOrder(kMailMenuZOrder);
    setAnchorPoint({0, 0});
    setContentSize(layout->getContentSize());
    UIMenuTopLayer::addUIMenu("", false, false);
    fill({Fill::key("Label_5", ""), Fill::hidden("Button_4"), Fill::hidden("Button_12"), Fill::hidden("Button_13"),
          Fill::hidden("Button_14"), Fill::hidden("Button_15"), Fill::shown("Panel_7")});
    prevButton = child<engine::Button>("Button_9");
    nextButton = child<engine::Button>("Button_10");
    VERIFY(prevButton && nextButton);
    return true;
}

void MailMenuWidget::updateMenu(const MailData::Ptr& mail, MailType type, MailDataPlace place, bool external) {
    // Comes before the brightness below: the neighbours are asked of this same object, so updating
    // it later would dim the buttons for the mail shown before.
    commands.updateCommands(mail, type, place);
    fill({Fill::key("Label_5", getTitle(mail, external))});
    // Dimmed, the buttons still take the tap: with no neighbour it does nothing.
    if (prevButton) prevButton->setBright(commands.getPrevMail() != nullptr);
    if (nextButton) nextButton->setBright(commands.getNextMail() != nullptr);
}

// The first match wins: the shared title, nothing for a null mail, the mail's own `section`, the
// rank title for sub-type 49 with `is_rank`, then the kind's title. An external mail is not read,
// so it may be null.
std::string MailMenuWidget::getTitle(const MailData::Ptr& mail, bool external) {
    if (external) return kSharedReportTitle;
    if (!mail) return "";
    const ValueMap& params = mail->getParam();
    if (params.contains("section")) return try_get_string_value(params, "section");
    if (mail->getSubType() == kEventReportSubType && try_get_bool_value(params, "is_rank"))
        return kEventRankReportTitle;
    // A sub-type outside 1 to 54 gets the empty kind, and so an empty title.
    return mailKind(mail->getSubType()).title;
}

bool MailMenuWidget::onClick(engine::Touch* touch) {
    // A dimmed neighbour button has no mail to open: its tap does nothing.
    return onClicks(touch, {{"Button_3", "mailMenuBackBtn_click", [this] { backCallback(); }},
                            {"Button_9", "prevMailBtn_click", [this] { commands.openPrevMail(); }},
                            {"Button_10", "nextMailBtn_click", [this] { commands.openNextMail(); }}});
}
