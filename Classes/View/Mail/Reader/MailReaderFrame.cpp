/*
 * Lays out a full-screen mail reader and keeps its bars in step with the shown mail. The frame
 * stacks the menu bar and the title block from the top and hangs the body that a reader gives it.
 * The body tracks a running height, measured downwards, from which each next block gets its y, and
 * closes with the command bar.
 */
#include "Classes/View/Mail/Reader/MailReaderFrame.h"

#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/Mail/Reader/MailMenuWidget.h"
#include "Classes/View/Mail/Report/NewMailReportTitleWidget.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {
constexpr int32_t kReaderMenuZOrder = 2000;
constexpr int32_t kReaderTitleZOrder = 500;
constexpr int32_t kReaderBlockZOrder = 500;
/// The title block's room under the menu bar.
constexpr float kReaderTitleRoom = 80;
/// Room kept under the content for the view's bottom edge.
constexpr float kReaderBottomBorder = 80;
}  // namespace

// Reads the content size at once, so the size has to be set before the call. With a height of 1000
// and a menu of 100, the bar sits at y 900 and the title at 820. Only a missing menu bar fails the
// frame; the title block may be null, hence the checks on it elsewhere.
bool MailReaderFrame::initFrame() {
    const engine::Size size = getContentSize();
    const float menuHeight = getUIResourceMenuHeight();
    menuWidget = MailMenuWidget::create();
    if (!menuWidget) return false;
    menuWidget->setLocalZOrder(kReaderMenuZOrder);
    menuWidget->setPosition({0, size.height - menuHeight});
    menuWidget->backCallback = [this] { onBackButtonClicked(); };
    addChild(menuWidget);
    addListPage(this, background, size);
    titleWidget = NewMailReportTitleWidget::create();
    if (titleWidget) {
        titleWidget->setLocalZOrder(kReaderTitleZOrder);
        titleWidget->setPosition({0, size.height - menuHeight - kReaderTitleRoom});
        addChild(titleWidget);
    }
    return true;
}

// A null mail leaves the former mail, its id and both bars as they were.
void MailReaderFrame::showFrame(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    if (!mail) return;
    mailId = mail->getId();
    if (menuWidget) menuWidget->updateMenu(mail, type, place, false);
    if (titleWidget) titleWidget->updateTitle(mailId);
}

void MailReaderFrame::addBody(ScrollLayer* body, int32_t priority) {
    if (!body) return;
    game::ui::hangListLayer(this, body, priority);
    shownBody = body;
}

bool MailReaderFrame::onClick(engine::Touch* touch) {
    // Previous and next may close this reader: nothing touches it after them.
    if (menuWidget && menuWidget->onClick(touch)) return true;
    return titleWidget && titleWidget->onClick(touch);
}

bool MailReaderBody::initBody() {
    bottomBorder = kReaderBottomBorder;
    topBorder = getUIResourceMenuHeight() + kReaderTitleRoom;
    setContentSize({width, height - topBorder - bottomBorder});
    // The area starts above the bottom border and ends under the title block: with a height of
    // 1000 and a menu of 100 it is 740 high from y 80.
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    beginContent();
    commandBar = MailCommandWidget::create();
    if (!commandBar) return false;
    commandBar->setLocalZOrder(kReaderBlockZOrder);
    container->addChild(commandBar);
    return true;
}

void MailReaderBody::beginContent() { actualHeight = topBorder + kReaderTitleRoom; }

// Call it after the last block, since the bar goes wherever the running height stands. The status
// is updated before the height is read, so the position uses the bar's height for this mail.
// Without a bar the content is still resized.
void MailReaderBody::endWithCommandBar(const MailData::Ptr& mail, MailType type, MailDataPlace place, float after) {
    if (commandBar) {
        commandBar->updateShowStatus(mail, type, place);
        const float barHeight = commandBar->getContentSize().height;
        commandBar->setPosition({0, nextY(barHeight)});
        actualHeight += barHeight + after;
    }
    resize();
}

MailType MailReaderBody::barMailType() const {
    return commandBar ? commandBar->getCommands().mailType : MailType::kInbox;
}

MailDataPlace MailReaderBody::barPlace() const {
    return commandBar ? commandBar->getCommands().place : MailDataPlace::kList;
}
